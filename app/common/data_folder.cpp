/*
 * Turns the platform's verdict on a folder into a step of main(): an empty reason lets the run go
 * on, any other is printed and becomes exit code 2.
 */
#include "app/common/data_folder.h"

#include <iostream>
#include <string>

#include "platform/io/writable_path.h"

namespace app {

ExitStep DataFolder::Check(std::string_view program, const std::filesystem::path& dir) {
    if (dir.empty()) return std::nullopt;
    const std::string why = platform::WritablePath::FolderProblem(dir);
    if (why.empty()) return std::nullopt;
    std::cerr << program << ": cannot keep saved preferences in '" << dir.string() << "': " << why << "\n";
    return 2;
}

}  // namespace app
