#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it at the end.

#include <filesystem>
#include <string>

namespace axetest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

    /// Writes `text` to `name` (a path inside the folder; parents are created).
    void Write(const std::string& name, const std::string& text) const;
    /// The whole file, or empty when it cannot be read.
    std::string Read(const std::string& name) const;

private:
    std::filesystem::path _path;
};

/// Root of the checked-in test data (AXE_TEST_ASSETS, else the source tree's tests/assets).
std::filesystem::path TestAssets();

}  // namespace axetest
