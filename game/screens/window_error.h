#pragma once
// The error window: a message and a button to close it.

#include <string>

namespace Sources {

class WindowError {
public:
    /// Opens the window with `message` over whatever is shown.
    static void Open(const std::string& message);
};

}  // namespace Sources
