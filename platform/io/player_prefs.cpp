/*
 * Keeps string preferences by key in one process-wide state, filled from a JSON file or from given
 * text and written back whole by Save. A call that goes through Opened loads the default folder
 * first if nothing is open yet; setters then change memory alone, so what is not saved is lost at
 * Close. Numbers travel as text: SetInt and SetFloat format and hand over to SetString, and their
 * getters parse on each read. Nothing here takes a lock, so callers on several threads must
 * serialise their calls.
 */
#include "platform/io/player_prefs.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/io/atomic_file.h"
#include "platform/io/file_text.h"
#include "platform/io/json.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Close and OpenInMemory reset everything by assigning a fresh `PrefsState{}`, so a new member
// needs a default that means "closed".
struct PrefsState {
    bool open = false;
    fs::path dir;
    // An object holding strings only: ParsePrefs lets nothing else in and the setters store text,
    // which is why the getters read values without a type check.
    JsonValue values = JsonValue::object();
    // Test settings that each disk save passes to AtomicFile::Write. Open leaves them as they are,
    // so a test may set them before it; Close clears them.
    std::optional<std::size_t> failAfter;
    bool failSync = false;
    bool lastSaveFailed = false;
    bool inMemory = false;
    std::string savedText;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

constexpr const char* kFileName = "prefs.json";
// Far above what any player's records need; a larger file is damage, not preferences.
constexpr FileCap kCap{8u << 20, "a preferences file"};

fs::path FileIn(const fs::path& dir) { return dir / kFileName; }

// Gives 16 characters in the form `YYYYMMDDTHHMMSSZ`, which fit the buffer and hold no colon or
// slash, so the stamp can be part of a file name.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// A file that cannot be read is the player's data all the same: keep it beside, never overwrite it.
void MoveAside(const fs::path& file, const std::string& reason) {
    fs::path aside = file;
    aside += ".corrupt-" + UtcStamp();
    std::error_code ec;
    // The stamp is only as fine as a second, so two bad files within one second would get the same
    // name and the rename could replace the first. The tries go `.corrupt-<stamp>`,
    // `.corrupt-<stamp>-1`, `.corrupt-<stamp>-2`. An error from exists counts as "not there" and
    // ends the loop.
    for (int n = 1; fs::exists(aside, ec); ++n) {
        aside = file;
        aside += ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
    }
    fs::rename(file, aside, ec);
    if (ec) {
        std::error_code copyEc;
        // When the rename fails, a copy still preserves the content; the original then stays in
        // place until a save replaces it.
        fs::copy_file(file, aside, copyEc);
        if (copyEc) {
            Debug::LogError("PlayerPrefs: could not read " + file.string() + " (" + reason +
                            ") and could not keep it as " + aside.string() + " (" + ec.message() +
                            "); the next save replaces it");
            return;
        }
    }
    Debug::LogWarning("PlayerPrefs: could not read " + file.string() + " (" + reason + "); kept it as " +
                      aside.string() + " and starting with empty preferences");
}

// Empty when the text is a JSON object of strings; otherwise what is wrong with it.
std::string ParsePrefs(const std::string& text, JsonValue& out) {
    JsonValue parsed;
    std::string problem;
    if (!Json::Parse(text, parsed, problem)) return problem;
    if (!parsed.is_object()) return std::string("expected an object, found ") + parsed.type_name();
    // All or nothing: a single number or nested object among a hundred good strings rejects the
    // whole text, since dropping just that entry would lose it silently at the next save.
    for (const auto& [key, value] : parsed.items())
        if (!value.is_string()) return "value of '" + key + "' is " + value.type_name() + ", not a string";
    // `out` is touched only on success, so a caller sees either the full new set or what it had
    // before.
    out = std::move(parsed);
    return {};
}

// A text that is not preferences is kept aside (a file) or only reported (memory); the store starts empty.
void LoadText(PrefsState& s, const std::string& text, const fs::path& file) {
    const std::string problem = ParsePrefs(text, s.values);
    if (problem.empty()) return;
    s.values = JsonValue::object();
    if (s.inMemory)
        Debug::LogWarning("PlayerPrefs: could not read the preferences (" + problem + "); starting with empty preferences");
    else
        MoveAside(file, problem);
}

// Empties the values before reading, so a path that reads no text, such as the missing file of a
// first run, ends with an empty store. A folder that cannot be created is logged and the read is
// still tried.
void Load(PrefsState& s) {
    s.values = JsonValue::object();
    std::error_code ec;
    fs::create_directories(s.dir, ec);
    if (ec) Debug::LogError("PlayerPrefs: cannot create " + s.dir.string() + ": " + ec.message());
    const fs::path file = FileIn(s.dir);
    std::string text;
    std::string problem;
    switch (FileText::Read(file, kCap, text, problem)) {
        case FileText::Result::Read: LoadText(s, text, file); return;
        case FileText::Result::Missing: return;
        case FileText::Result::NotAFile:
            // Not ours to move: whatever it is stays where it is, and saves fail until it is gone.
            Debug::LogError("PlayerPrefs: " + file.string() + " " + problem +
                            "; starting with empty preferences, which cannot be saved while it is there");
            return;
        case FileText::Result::TooLarge:
        case FileText::Result::Failed: MoveAside(file, problem); return;
    }
}

// The reference is taken before Open runs but names the one static state, so it shows the values
// Open has just loaded.
PrefsState& Opened() {
    PrefsState& s = State();
    if (!s.open) PlayerPrefs::Open();
    return s;
}

}  // namespace

void PlayerPrefs::Open(const std::string& dataDir) {
    PrefsState& s = State();
    s.dir = dataDir.empty() ? fs::path(Application::persistentDataPath()) : fs::path(dataDir);
    s.open = true;
    s.lastSaveFailed = false;
    Load(s);
    // Comes after Load, which creates the folder when it is missing.
    AtomicFile::RemoveLeftovers(s.dir);
}

// `fileText` is taken by value, so a caller may pass SavedText() itself: the reset below clears
// the saved text but not this copy.
void PlayerPrefs::OpenInMemory(std::string fileText) {
    PrefsState& s = State();
    s = PrefsState{};
    s.open = true;
    s.inMemory = true;
    s.values = JsonValue::object();
    LoadText(s, fileText, {});
}

const std::string& PlayerPrefs::SavedText() { return State().savedText; }

void PlayerPrefs::Close() { State() = PrefsState{}; }

std::string PlayerPrefs::FilePath() {
    // Looks at State instead of Opened, so asking for the path does not open the store.
    const PrefsState& s = State();
    return s.open && !s.inMemory ? FileIn(s.dir).string() : std::string();
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const JsonValue& values = Opened().values;
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->get<std::string>();
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    if (!Json::IsUtf8(key) || !Json::IsUtf8(value)) {
        Debug::LogWarning("PlayerPrefs: key or value of '" + Json::Dump(key) +
                          "' is not valid UTF-8; the invalid bytes are saved as U+FFFD");
    }
    // The bytes go into memory unchanged even after the warning, so GetString returns them as
    // given until the store is loaded again from saved text.
    Opened().values[key] = value;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const JsonValue& values = Opened().values;
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const std::string& text = it->get_ref<const std::string&>();
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12" gives 12, while "12abc" stops early, "" has no
    // digits and "99999999999" overflows int, so all three give the default.
    return ec == std::errc() && end == text.data() + text.size() ? value : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) { SetString(key, std::to_string(value)); }

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const JsonValue& values = Opened().values;
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const std::string& text = it->get_ref<const std::string&>();
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    char buf[32];
    // Shortest form: 0.1f is stored as "0.1". Neither to_chars nor from_chars looks at the locale,
    // so a system with a decimal comma reads the same file.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    SetString(key, ec == std::errc() ? std::string(buf, end) : std::to_string(value));
}

bool PlayerPrefs::HasKey(const std::string& key) { return Opened().values.contains(key); }

void PlayerPrefs::DeleteKey(const std::string& key) { Opened().values.erase(key); }

void PlayerPrefs::DeleteAll() { Opened().values = JsonValue::object(); }

bool PlayerPrefs::Save() {
    PrefsState& s = Opened();
    const std::string text = Json::Dump(s.values);
    // An in-memory save cannot fail and ignores the test settings above; it replaces SavedText
    // with the full dump.
    if (s.inMemory) {
        s.savedText = text;
        s.lastSaveFailed = false;
        return true;
    }
    const fs::path file = FileIn(s.dir);
    AtomicFile::Options options;
    bool folderNotFlushed = false;
    options.folderNotFlushed = &folderNotFlushed;
    options.failWritesAfter = s.failAfter;
    options.failSync = s.failSync;
    std::string error;
    s.lastSaveFailed = !AtomicFile::Write(file.string(), text, &error, options);
    if (s.lastSaveFailed) {
        std::error_code ec;
        // On a first save there is no previous file, so the message promises one only when a
        // regular file is really there.
        const char* kept = fs::is_regular_file(file, ec) ? "; the previous file is kept" : "";
        Debug::LogError("PlayerPrefs: could not save " + file.string() + " (" + error + ")" + kept);
        return false;
    }
    // The new file is in place either way; only its survival of a power cut is in doubt.
    if (folderNotFlushed) Debug::LogWarning("PlayerPrefs: saved " + file.string() + " but could not flush its folder");
    return true;
}

// Does not open the store either; before any save, and right after Open, the answer is false.
bool PlayerPrefs::LastSaveFailed() { return State().lastSaveFailed; }

void PlayerPrefs::FailWritesAfterForTests(std::optional<std::size_t> bytes) { State().failAfter = bytes; }

void PlayerPrefs::FailSyncForTests(bool fail) { State().failSync = fail; }

}  // namespace platform
