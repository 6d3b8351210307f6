/*
 * Makes a private folder for a test's files, deletes it on destruction, and finds the test data
 * folder.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace axetest {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "axe-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs the string's own writable
    // buffer.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
    _path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(_path, ec);
}

void TempDir::Write(const std::string& name, const std::string& text) const {
    auto file = _path / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string TempDir::Read(const std::string& name) const {
    std::ifstream in(_path / name, std::ios::binary);
    if (!in) return {};
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::filesystem::path TestAssets() {
    if (const char* dir = std::getenv("AXE_TEST_ASSETS"); dir != nullptr && *dir != '\0') return dir;
    // Two steps up from tests/support/temp_dir.cpp is tests, giving tests/assets.
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
}

}  // namespace axetest
