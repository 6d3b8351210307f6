/*
 * Drives the static preferences store against a real folder: values live in memory, Save writes
 * them as one JSON object of strings, and closing and opening again shows what reached the disk.
 * Because the store is shared by the process, the fixture opens it on a new folder for each test
 * and closes it afterwards. The tests follow a save that fails at various points, a file that
 * cannot be read and is moved aside, and the removal of temporaries whose writer is gone. Log
 * lines are checked along with the files, since they tell the user what was kept and where.
 */
#include "platform/io/player_prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>


#include <filesystem>
#include <regex>

#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/log_expectations.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The folder and the log capture are members, so both exist before SetUp opens the store and
// remain until TearDown has closed it.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Open(dir.path().string()); }
    // Application is reset too, because one test changes its persistent data path, which would
    // otherwise carry over to the next test.
    void TearDown() override {
        PlayerPrefs::Close();
        Application::ResetForTests();
    }

    // Drops the values in memory and loads them from the file, so what is read afterwards has been
    // on disk.
    void Reopen() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(dir.path().string());
    }

    // The temporary file a save of this process writes before renaming it over the old one.
    fs::path OwnTemporary() const { return dir.path() / ("prefs.json.tmp-" + std::to_string(::getpid())); }

    // Lists the files set aside after a failed read. Directory order is unspecified, hence the
    // sort.
    std::vector<fs::path> CorruptFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().starts_with("prefs.json.corrupt-")) out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }

    axetest::TempDir dir;
    LogCapture log;
};

}  // namespace

TEST_F(PlayerPrefsTest, ValuesSurviveSaveAndReopenAsOneObjectOfStringsInInsertionOrder) {
    PlayerPrefs::SetString("zeta", "last-alphabetically");
    PlayerPrefs::SetInt("lives", -3);
    PlayerPrefs::SetFloat("volume", 0.18f);
    PlayerPrefs::SetString("gone", "x");
    // "zeta" keeps the first place in the saved text although it was set again after the others
    // and sorts last, so the order is that of first insertion.
    PlayerPrefs::SetString("zeta", "first");  // a rewrite keeps its place
    PlayerPrefs::DeleteKey("gone");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(dir.Read("prefs.json"), R"({"zeta":"first","lives":"-3","volume":"0.18"})");

    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("zeta"), "first");
    EXPECT_EQ(PlayerPrefs::GetInt("lives"), -3);
    // Saved as the text "0.18", which is enough to restore exactly the same float.
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.18f);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetString("gone", "fallback"), "fallback");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PlayerPrefsTest, NumbersThatDoNotParseGiveTheDefault) {
    PlayerPrefs::SetString("a", "12abc");
    PlayerPrefs::SetString("b", "");
    // Above the range of an int. The four texts fail for different reasons: trailing letters,
    // nothing at all, overflow and a fraction. None yields a partial number such as 12.
    PlayerPrefs::SetString("c", "99999999999");
    PlayerPrefs::SetString("d", "1.5");
    EXPECT_EQ(PlayerPrefs::GetInt("a", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("b", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("c", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("d", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("a", 2.5f), 2.5f);
    // The same stored text can serve one type and not the other: "1.5" is no int but a valid
    // float.
    EXPECT_EQ(PlayerPrefs::GetFloat("d", 2.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
}

TEST_F(PlayerPrefsTest, DeleteAllIsSavedToo) {
    PlayerPrefs::SetString("k", "v");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteAll();
    // Without this second save the file would still hold the old value, as deleting only touches
    // memory.
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_EQ(dir.Read("prefs.json"), "{}");
}

TEST_F(PlayerPrefsTest, SaveCutShortAtAnyPointLeavesTheOldFileWhole) {
    axe_test::ExpectError("PlayerPrefs: could not save");
    PlayerPrefs::SetString("best", "10");
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string oldText = dir.Read("prefs.json");

    PlayerPrefs::SetString("best", "25");
    PlayerPrefs::SetString("session", std::string(300, 's'));
    // The exact length of the text to be saved: 26 characters of frame and the 300 of the session,
    // 326 in all. The cuts therefore fall at 0, 1, 163, 325 and 326 bytes, the last after the
    // complete text.
    const std::size_t newSize = std::string(R"({"best":"25","session":""})").size() + 300;
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, newSize / 2, newSize - 1, newSize}) {
        SCOPED_TRACE(cut);
        // Cleared in each round so that the count of one error below belongs to this save alone.
        log.Clear();
        PlayerPrefs::FailWritesAfterForTests(cut);
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_EQ(dir.Read("prefs.json"), oldText);
        EXPECT_FALSE(fs::exists(OwnTemporary()));
        EXPECT_EQ(log.Count(LogChannel::Error, "could not save"), 1);
        EXPECT_TRUE(log.Contains(LogChannel::Error, "the previous file is kept"));
        EXPECT_EQ(PlayerPrefs::GetString("best"), "25");  // nothing lost from memory either
    }

    // nullopt ends the injected failure. The values still in memory are then saved without being
    // set again.
    PlayerPrefs::FailWritesAfterForTests(std::nullopt);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("best"), "25");
    EXPECT_EQ(PlayerPrefs::GetString("session").size(), 300u);
}

TEST_F(PlayerPrefsTest, LeftoverTemporaryFileOfAKilledSaveIsIgnored) {
    dir.Write("prefs.json", R"({"best":"10"})");
    // Broken JSON on purpose: if the store ever read a temporary, "best" would be lost or the file
    // reported as corrupt.
    dir.Write("prefs.json.tmp-1", R"({"best":"2)");  // another run's, cut off mid-write
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("best"), "10");
    EXPECT_TRUE(CorruptFiles().empty());
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(dir.Read("prefs.json"), R"({"best":"10"})");
    EXPECT_FALSE(fs::exists(OwnTemporary()));
}

TEST_F(PlayerPrefsTest, UnparseableFileIsKeptAsideAndTheRunGoesOnEmpty) {
    axe_test::ExpectWarning("PlayerPrefs: could not read");
    // The name carries a UTC time down to the second, such as prefs.json.corrupt-20300102T030405Z.
    const std::regex asideName(R"(prefs\.json\.corrupt-\d{8}T\d{6}Z)");
    // Cut off, empty, not an object, an object whose value is a number instead of a string, and no
    // JSON at all. The fourth is valid JSON and is refused all the same, as values have to be
    // strings.
    for (const char* content : {"{\"best\":\"1", "", "[\"best\"]", "{\"best\":10}", "\x89PNG garbage"}) {
        SCOPED_TRACE(content);
        // A folder of its own for each text, so that exactly one file can be expected in it
        // afterwards.
        axetest::TempDir local;
        local.Write("prefs.json", content);
        LogCapture capture;
        PlayerPrefs::Close();
        PlayerPrefs::Open(local.path().string());

        EXPECT_FALSE(PlayerPrefs::HasKey("best"));
        EXPECT_FALSE(fs::exists(local / "prefs.json"));
        std::vector<fs::path> aside;
        for (const auto& e : fs::directory_iterator(local.path())) aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(std::regex_match(aside[0].filename().string(), asideName)) << aside[0];
        // Byte for byte the original, so whatever can be rescued by hand is still there.
        EXPECT_EQ(local.Read(aside[0].filename().string()), content);

        auto warnings = capture.Lines(LogChannel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        // The single warning names both the file that failed and the place it was moved to.
        EXPECT_NE(warnings[0].find((local / "prefs.json").string()), std::string::npos);
        EXPECT_NE(warnings[0].find(aside[0].string()), std::string::npos);

        PlayerPrefs::SetString("best", "3");
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(local.Read(aside[0].filename().string()), content);  // the new save does not touch it
    }
}

TEST_F(PlayerPrefsTest, TwoCorruptFilesInTheSameSecondAreBothKept) {
    axe_test::ExpectWarning("PlayerPrefs: could not read");
    dir.Write("prefs.json", "first broken");
    Reopen();
    dir.Write("prefs.json", "second broken");
    Reopen();
    auto aside = CorruptFiles();
    ASSERT_EQ(aside.size(), 2u);
    // The time in the name is only good to a second, so two quick failures can ask for the same
    // name and the second must not replace the first. The contents are compared as a set because
    // the order of the names is not what matters.
    std::set<std::string> contents{dir.Read(aside[0].filename().string()), dir.Read(aside[1].filename().string())};
    EXPECT_EQ(contents, (std::set<std::string>{"first broken", "second broken"}));
}

TEST_F(PlayerPrefsTest, OpenCreatesTheFolderAndUnsetFolderMeansTheApplicationDataPath) {
    PlayerPrefs::Close();
    // Neither folder level exists yet, so both have to be created.
    PlayerPrefs::Open((dir / "nested/deeper").string());
    PlayerPrefs::SetString("k", "v");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(dir.Read("nested/deeper/prefs.json"), R"({"k":"v"})");

    PlayerPrefs::Close();
    Application::SetPersistentDataPath((dir / "appdata").string());
    // Close has made the store forget the earlier folder, so the path set on Application just
    // above decides where this goes.
    PlayerPrefs::SetString("lazy", "1");  // no Open: the first use opens the application's folder
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::FilePath(), (dir / "appdata/prefs.json").string());
    EXPECT_EQ(dir.Read("appdata/prefs.json"), R"({"lazy":"1"})");
}

TEST_F(PlayerPrefsTest, SaveIntoAnUnwritablePlaceFailsLoudly) {
    axe_test::ExpectError("PlayerPrefs: cannot create");
    axe_test::ExpectError("PlayerPrefs: could not save");
    // A regular file cannot contain a folder, so creating "blocker/sub" fails whatever the
    // permissions, even for root.
    dir.Write("blocker", "a file where the folder should be");
    PlayerPrefs::Close();
    PlayerPrefs::Open((dir / "blocker/sub").string());
    PlayerPrefs::SetString("k", "v");
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains(LogChannel::Error, "could not save"));
    // The message must not promise that an older file was kept when none existed.
    EXPECT_FALSE(log.Contains(LogChannel::Error, "previous file")) << "there never was one";
    EXPECT_EQ(PlayerPrefs::GetString("k"), "v");
}

TEST_F(PlayerPrefsTest, TextThatIsNotUtf8IsSavedRepairedWithAWarning) {
    axe_test::ExpectWarning("PlayerPrefs: key or value of");
    PlayerPrefs::SetString("name", "a\xff" "b");
    // Checked before Save: the warning comes when the value is set, close to the caller that
    // passed it.
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "not valid UTF-8"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("name"), "a\xEF\xBF\xBD" "b");
}

TEST_F(PlayerPrefsTest, TooDeepOrTooLargeFileIsKeptAsideWithTheReason) {
    axe_test::ExpectWarning("PlayerPrefs: could not read");
    struct Case {
        const char* name;
        std::string content;
        const char* reason;
    };
    const Case cases[] = {
        {"75,000 nested arrays", std::string(75'000, '['), "nested deeper than 256 levels"},
        {"a record nested in a value", "{\"k\":" + std::string(300, '[') + "}", "nested deeper than 256 levels"},
        {"one byte over the cap", "{\"k\":\"" + std::string((8u << 20) - 7, 'x') + "\"}", "above the cap of 8388608 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        axetest::TempDir local;
        local.Write("prefs.json", c.content);
        LogCapture capture;
        PlayerPrefs::Close();
        PlayerPrefs::Open(local.path().string());
        EXPECT_FALSE(PlayerPrefs::HasKey("k"));
        EXPECT_FALSE(fs::exists(local / "prefs.json"));
        EXPECT_TRUE(capture.Contains(LogChannel::Warning, c.reason));
        EXPECT_TRUE(capture.Contains(LogChannel::Warning, "kept it as"));
        std::size_t aside = 0;
        // Adds up everything in the folder. A sum equal to the original length means that the
        // oversized file was moved whole, with nothing written beside it.
        for (const auto& e : fs::directory_iterator(local.path())) aside += fs::file_size(e.path());
        EXPECT_EQ(aside, c.content.size());
    }
}

TEST_F(PlayerPrefsTest, SomethingElseNamedLikeTheFileIsReportedAsWhatItIsAndLeftAlone) {
    axe_test::ExpectError("which cannot be saved while it is there");
    axe_test::ExpectError("could not save");
    // Each entry supplies a function that creates the special file and the reason expected in the
    // log.
    for (const axetest::SpecialFile& c : axetest::SpecialFiles()) {
        SCOPED_TRACE(c.kind);
        axetest::TempDir local;
        ASSERT_TRUE(c.make(local / "prefs.json"));
        LogCapture capture;
        PlayerPrefs::Close();
        PlayerPrefs::Open(local.path().string());  // returns at once: nothing is read from it
        // Reported on opening as an error with its kind, not as a corrupt file, which would have
        // been moved aside.
        EXPECT_TRUE(capture.Contains(LogChannel::Error, c.reason));
        EXPECT_FALSE(capture.Contains(LogChannel::Warning, "could not read"));
        EXPECT_EQ(std::distance(fs::directory_iterator(local.path()), fs::directory_iterator()), 1);  // nothing moved aside

        PlayerPrefs::SetString("k", "v");
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(PlayerPrefs::LastSaveFailed());
        EXPECT_TRUE(capture.Contains(LogChannel::Error, "(" + std::string(c.reason) + ")"));
        // symlink_status looks at the entry itself and does not follow a link, so a link to a
        // regular file would not be mistaken for one. The failed save must not have put a regular
        // file in its place.
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(local / "prefs.json")));
        EXPECT_FALSE(fs::exists(local / ("prefs.json.tmp-" + std::to_string(::getpid()))));
    }
}

TEST_F(PlayerPrefsTest, AFailedFlushIsReportedAsOneAndAFailedSaveIsRemembered) {
    axe_test::ExpectError("(fsync: ");
    PlayerPrefs::SetString("best", "10");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::LastSaveFailed());

    PlayerPrefs::SetString("best", "25");
    // Every byte gets written and only the flush fails. The save has to count as failed, since the
    // data might not survive a power cut.
    PlayerPrefs::FailSyncForTests(true);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains(LogChannel::Error, "(fsync: "));
    // Naming the wrong step would send the reader of the log after the wrong cause.
    EXPECT_FALSE(log.Contains(LogChannel::Error, "(write: "));
    EXPECT_TRUE(PlayerPrefs::LastSaveFailed());
    EXPECT_EQ(dir.Read("prefs.json"), R"({"best":"10"})");
    EXPECT_FALSE(fs::exists(OwnTemporary()));

    PlayerPrefs::FailSyncForTests(false);
    ASSERT_TRUE(PlayerPrefs::Save());
    // The flag describes the latest save, so a success clears it.
    EXPECT_FALSE(PlayerPrefs::LastSaveFailed());
    EXPECT_EQ(dir.Read("prefs.json"), R"({"best":"25"})");
}

TEST_F(PlayerPrefsTest, OpenRemovesWhatWritesOfDeadProcessesLeftAndOnlyThat) {
    // A child that has exited and been reaped: its pid names no process.
    const pid_t dead = ::fork();
    ASSERT_GE(dead, 0);
    // _exit skips the exit handlers and buffered output the child inherited, which belong to the
    // parent's test run.
    if (dead == 0) ::_exit(0);
    // Until it is waited for, an exited child remains as a zombie and its pid still counts as
    // existing.
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    // A child still running, as another run in the middle of its save would be.
    const pid_t live = ::fork();
    ASSERT_GE(live, 0);
    // The child sleeps until it is killed, so its pid stays valid throughout the cleanup.
    if (live == 0) {
        ::pause();
        ::_exit(0);
    }
    const std::string deadName = "prefs.json.tmp-" + std::to_string(dead);
    const std::string liveName = "prefs.json.tmp-" + std::to_string(live);
    const std::string ownName = OwnTemporary().filename().string();
    // Any file's temporary and the empty probe of a folder check are the same kind of leftover.
    const std::string deadReceipts = "sandbox-store.json.tmp-" + std::to_string(dead);
    const std::string deadProbe = ".write-check-" + std::to_string(dead);
    const std::string liveProbe = ".write-check-" + std::to_string(live);
    // Seven names: three belong to the dead process, two to the live child, one to this process,
    // and one has no number for a pid.
    for (const auto& name : {deadName, liveName, ownName, std::string("prefs.json.tmp-notapid"), deadReceipts, deadProbe, liveProbe})
        dir.Write(name, "{\"cut");
    dir.Write("prefs.json", R"({"best":"10"})");

    log.Clear();
    // The cleanup runs inside Open, and the live child is killed only afterwards. Killed earlier,
    // its files would count as leftovers as well.
    Reopen();
    ::kill(live, SIGKILL);
    ::waitpid(live, nullptr, 0);

    EXPECT_FALSE(fs::exists(dir / deadName));
    EXPECT_TRUE(fs::exists(dir / liveName));
    EXPECT_TRUE(fs::exists(dir / ownName));
    EXPECT_TRUE(fs::exists(dir / "prefs.json.tmp-notapid"));
    EXPECT_FALSE(fs::exists(dir / deadReceipts));
    EXPECT_FALSE(fs::exists(dir / deadProbe));
    EXPECT_TRUE(fs::exists(dir / liveProbe));
    // The temporary, the other file's temporary and the probe of the dead process, one line each.
    EXPECT_EQ(log.Count(LogChannel::Info, "removed"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("best"), "10");
}
