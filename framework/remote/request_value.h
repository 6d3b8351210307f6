#pragma once
// One value of a request to the remote service, held as the text the form sends.

#include <concepts>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quorvel::RemoteService {

class RequestValue {
public:
    /// No value: sent as the empty text.
    RequestValue() = default;
    RequestValue(std::nullptr_t) {}
    RequestValue(std::string text) : _text(std::move(text)) {}
    RequestValue(std::string_view text) : _text(text) {}
    RequestValue(const char* text) : _text(text ? text : "") {}
    /// "true" or "false".
    RequestValue(bool value) : _text(value ? "true" : "false") {}
    template <std::integral I>
        requires(!std::same_as<I, bool> && !std::same_as<I, char>)
    RequestValue(I value) : _text(std::to_string(value)) {}
    /// The shortest text that reads back as the same number.
    RequestValue(float value);
    RequestValue(double value);

    const std::string& Text() const { return _text; }

    friend std::ostream& operator<<(std::ostream& out, const RequestValue& value) { return out << value._text; }

private:
    std::string _text;
};

/// Named values of one request, sent in this order.
using RequestData = std::vector<std::pair<std::string, RequestValue>>;

}  // namespace Quorvel::RemoteService
