#include "platform/ui/ui_tree.h"

namespace platform {
namespace {

// Starts above 0 so a cache stamped 0 is stale from the beginning.
std::uint64_t g_version = 1;

}  // namespace

std::uint64_t UiTree::version() { return g_version; }

void UiTree::Changed() { ++g_version; }

}  // namespace platform
