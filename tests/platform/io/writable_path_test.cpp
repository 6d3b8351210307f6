/*
 * Checks two probes that answer with a text, empty when the path can be written and otherwise the
 * reason it cannot. The file probe must leave the disk as it found it, so its test looks at the
 * disk once the cases have run. The folder probe may leave a mark: it makes missing folders.
 */
#include "platform/io/writable_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

using namespace platform;
namespace fs = std::filesystem;

TEST(WritablePath, FilesThatCannotBeWrittenSayWhyAndNothingIsLeftBehind) {
    axetest::TempDir dir;
    dir.Write("old.png", "kept");
    dir.Write("plain", "a file");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);  // would block an open for writing
    // The expected text names a character device, so the probe must judge the link's target and
    // not the link.
    fs::create_symlink("/dev/null", dir / "device");
    struct Case {
        const char* path;
        const char* problem;  // empty: writable
    } cases[] = {
        {"new.png", ""},
        {"old.png", ""},
        {"missing/dir/a.png", "No such file or directory"},
        {"plain/a.png", "Not a directory"},
        {".", "is a directory, not a regular file"},
        {"fifo", "is a FIFO, not a regular file"},
        {"device", "is a character device, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(WritablePath::FileProblem(dir / c.path), c.problem);
    }
    // new.png was reported writable and still must not exist; old.png must keep its content, so a
    // probe that truncates on opening fails here.
    EXPECT_FALSE(fs::exists(dir / "new.png"));
    EXPECT_EQ(fs::status(dir / "fifo").type(), fs::file_type::fifo);
    EXPECT_EQ(dir.Read("old.png"), "kept");
}

TEST(WritablePath, FoldersAreMadeWhenMissingAndRefusedWhenTheyCannotHoldAFile) {
    axetest::TempDir dir;
    dir.Write("plain", "a file");
    EXPECT_EQ(WritablePath::FolderProblem(dir / "new/deeper"), "");
    EXPECT_TRUE(fs::is_directory(dir / "new/deeper"));
    EXPECT_TRUE(fs::is_empty(dir / "new/deeper"));
    EXPECT_EQ(WritablePath::FolderProblem(dir / "plain"), "Not a directory");
    EXPECT_EQ(WritablePath::FolderProblem(dir / "plain/sub"), "Not a directory");
    if (::geteuid() != 0) {  // root writes anywhere
        fs::create_directory(dir / "locked");
        fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(WritablePath::FolderProblem(dir / "locked"), "Permission denied");
        fs::permissions(dir / "locked", fs::perms::owner_all);
    }
}
