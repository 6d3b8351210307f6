#pragma once
// A scene as scripts see it: a name and a handle.

#include <string>

namespace platform {

struct Scene {
    std::string name;
    int handle = 0;
    bool IsValid() const { return handle != 0; }
    bool operator==(const Scene& other) const { return handle == other.handle; }
};

}  // namespace platform
