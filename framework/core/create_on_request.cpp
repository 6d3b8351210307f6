/*
 * Keeps one set of types for the whole process, filled by Mark and queried by IsMarked under the
 * same mutex.
 */
#include "framework/core/create_on_request.h"

#include <mutex>
#include <unordered_set>

namespace Quorvel {
namespace {

struct Marks {
    std::mutex mutex;
    std::unordered_set<platform::Type> types;
};

// Built on the first call, so marking works even during static initialisation.
Marks& GetMarks() {
    static Marks marks;
    return marks;
}

}  // namespace

bool CreateOnRequest::IsMarked(platform::Type t) {
    Marks& m = GetMarks();
    std::lock_guard lock(m.mutex);
    return m.types.count(t) != 0;
}

void CreateOnRequest::Mark(platform::Type t) {
    Marks& m = GetMarks();
    std::lock_guard lock(m.mutex);
    m.types.insert(t);
}

}  // namespace Quorvel
