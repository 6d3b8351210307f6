/*
 * Replaces files in a temporary folder and looks at what is left there: the text, the permission
 * bits and any stray temporary. Failures are injected through the Options passed to a write, so
 * both a cut write and a failed flush can be checked against the old content. The last test plants
 * leftovers named after process ids and checks that the cleanup goes by whether that process still
 * exists.
 */
#include "platform/io/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/log_expectations.h"
#include "tests/support/temp_dir.h"

using platform::AtomicFile;

namespace {

// Returns just the nine permission bits. A file that cannot be examined gives 0, which matches
// none of the modes expected below.
unsigned ModeOf(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// The wanted name adds 1 and any other entry adds 100, so the sum is 1 exactly when the file is
// there and alone: one stray temporary beside it gives 101.
bool OnlyFileIn(const std::filesystem::path& dir, const std::string& name) {
    int count = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) count += e.path().filename() == name ? 1 : 100;
    return count == 1;
}

TEST(AtomicFileTest, AFailedStepKeepsTheOldFileWholeAndLeavesNoTemporary) {
    axetest::TempDir dir;
    const std::string file = (dir / "save.json").string();
    ASSERT_TRUE(AtomicFile::Write(file, "old"));

    struct Case {
        AtomicFile::Options options;
        const char* says;
    };
    // One case fails after 2 bytes of the new text, the other after writing, at the flush. Each
    // must name its own step in the error.
    AtomicFile::Options cut, unsynced;
    cut.failWritesAfter = 2;
    unsynced.failSync = true;
    for (const Case& c : {Case{cut, "write: Input/output error"}, Case{unsynced, "fsync: Input/output error"}}) {
        std::string error;
        EXPECT_FALSE(AtomicFile::Write(file, "new and longer", &error, c.options));
        EXPECT_EQ(error, c.says);
        EXPECT_EQ(dir.Read("save.json"), "old");
        EXPECT_TRUE(OnlyFileIn(dir.path(), "save.json"));
    }
    // The injected failures belong to the options of one call, so a plain write afterwards
    // succeeds.
    EXPECT_TRUE(AtomicFile::Write(file, "new"));
    EXPECT_EQ(dir.Read("save.json"), "new");
    EXPECT_TRUE(OnlyFileIn(dir.path(), "save.json"));
}

TEST(AtomicFileTest, OwnFilesArePrivateAndWhatTheUserAskedForIsAsAnyFileTheyMake) {
    axetest::TempDir dir;
    // The umask belongs to the whole process, so the old one is put back before the checks.
    const mode_t old = ::umask(022);
    AtomicFile::Options shared;
    shared.mode = 0666;
    EXPECT_TRUE(AtomicFile::Write((dir / "prefs.json").string(), "{}"));
    EXPECT_TRUE(AtomicFile::Write((dir / "shot.png").string(), "png", nullptr, shared));
    ::umask(077);
    EXPECT_TRUE(AtomicFile::Write((dir / "private.png").string(), "png", nullptr, shared));
    ::umask(old);
    // The default mode is private whatever the umask allows. The shared mode is cut by it: 0666
    // under 022 gives 0644, and under 077 gives 0600.
    EXPECT_EQ(ModeOf(dir / "prefs.json"), 0600u);
    EXPECT_EQ(ModeOf(dir / "shot.png"), 0644u);
    EXPECT_EQ(ModeOf(dir / "private.png"), 0600u);
}

TEST(AtomicFileTest, OnlyWhatADeadWriterLeftIsRemoved) {
    axetest::TempDir dir;
    // A pid far above any the kernel hands out (pid_max is at most 2^22) has no process.
    const std::string dead = "save.json.tmp-99999999";
    dir.Write(dead, "torn");
    dir.Write(".write-check-99999999", "");
    // The probe named for this running process has a live owner and must stay, as must the
    // temporary of pid 1. A suffix that is no number names no process at all.
    dir.Write(AtomicFile::ProbeName(), "");
    dir.Write("save.json.tmp-1", "init is alive");
    dir.Write("notes.tmp-x", "not ours");
    platform::LogCapture log;
    AtomicFile::RemoveLeftovers(dir.path());
    EXPECT_FALSE(std::filesystem::exists(dir / dead));
    EXPECT_FALSE(std::filesystem::exists(dir / ".write-check-99999999"));
    EXPECT_TRUE(std::filesystem::exists(dir / AtomicFile::ProbeName()));
    EXPECT_TRUE(std::filesystem::exists(dir / "save.json.tmp-1"));
    EXPECT_TRUE(std::filesystem::exists(dir / "notes.tmp-x"));
    EXPECT_TRUE(log.Contains(platform::LogChannel::Info, "removed " + (dir / dead).string()));
}

}  // namespace
