/*
 * Formats floating-point request values with std::to_chars, so the text ignores the locale: 0.5f
 * becomes "0.5".
 */
#include "framework/remote/request_value.h"

#include <charconv>

namespace Quorvel::RemoteService {
namespace {

template <class F>
std::string Shortest(F value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    // A failed conversion gives the empty text, just as no value does.
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

}  // namespace

RequestValue::RequestValue(float value) : _text(Shortest(value)) {}
RequestValue::RequestValue(double value) : _text(Shortest(value)) {}

}  // namespace Quorvel::RemoteService
