/*
 * Keeps preferences as an in-memory JSON object whose values are all strings, and writes it to
 * disk only when Save is called. One process-wide state holds the folder, the values and the
 * outcome of the last save; the accessors reach it through Opened, which loads the file on first
 * use. Loading answers a damaged file by setting it aside and starting empty. Saving writes a
 * temporary named after the process and renames it over the real file, and opening clears such
 * temporaries left by dead processes.
 */
#include "platform/io/player_prefs.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/io/file_text.h"
#include "platform/io/json.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Everything Close throws away at once, test switches included. Each entry of values is a JSON
// string, numbers too, which lets the getters take a string reference without a type check.
struct PrefsState {
    bool open = false;
    fs::path dir;
    JsonValue values = JsonValue::object();
    std::optional<std::size_t> failAfter;
    bool failSync = false;
    bool lastSaveFailed = false;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

constexpr const char* kFileName = "prefs.json";
constexpr const char* kTemporaryInfix = ".tmp-";
// Far above what any player's records need; a larger file is damage, not preferences.
constexpr std::size_t kMaxFileBytes = 8u << 20;

fs::path FileIn(const fs::path& dir) { return dir / kFileName; }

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
    // rename would silently replace an existing file, so a free name is sought first: the bare
    // stamp, then the stamp with -1, -2 and so on.
    for (int n = 1; fs::exists(aside, ec); ++n) {
        aside = file;
        aside += ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
    }
    fs::rename(file, aside, ec);
    if (ec) {
        // Where the rename is refused, a copy can still keep the data; the original then stays in
        // place until the next save replaces it.
        std::error_code copyEc;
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
    // Rejecting non-strings here keeps get_ref in GetInt and GetFloat from throwing. {"a":"1"}
    // passes, while {"a":1} makes the whole file count as damaged, and Load sets it aside.
    for (const auto& [key, value] : parsed.items())
        if (!value.is_string()) return "value of '" + key + "' is " + value.type_name() + ", not a string";
    out = std::move(parsed);
    return {};
}

void Load(PrefsState& s) {
    s.values = JsonValue::object();
    std::error_code ec;
    fs::create_directories(s.dir, ec);
    if (ec) Debug::LogError("PlayerPrefs: cannot create " + s.dir.string() + ": " + ec.message());
    fs::path file = FileIn(s.dir);
    // A missing file is no error: values stay empty and nothing is logged.
    if (!fs::exists(file, ec)) return;
    if (fs::is_directory(file, ec)) {
        // Not ours to move: whatever it holds stays where it is, and saves fail until it is gone.
        Debug::LogError("PlayerPrefs: " + file.string() +
                        " is a directory, not a preferences file; starting with empty preferences, which "
                        "cannot be saved while it is there");
        return;
    }
    std::string text;
    std::string problem;
    if (!FileText::Read(file, kMaxFileBytes, text, problem)) {
        MoveAside(file, problem);
        return;
    }
    problem = ParsePrefs(text, s.values);
    if (!problem.empty()) {
        s.values = JsonValue::object();
        MoveAside(file, problem);
    }
}

// Signal 0 sends nothing and only tests the pid. ESRCH means no such process; EPERM means one
// exists that may not be signalled, so it counts as alive.
bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// A save cut off by a kill leaves its temporary behind. Only a dead process's one is removed:
// a live process (this one included) may be writing its own right now.
void RemoveStaleTemporaries(const fs::path& dir) {
    const std::string prefix = std::string(kFileName) + kTemporaryInfix;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string_view digits = std::string_view(name).substr(prefix.size());
        pid_t pid = 0;
        auto [last, err] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
        // The suffix must be a positive number and nothing else: "prefs.json.tmp-4242" gives 4242,
        // "prefs.json.tmp-4242x" is skipped. Zero and negatives must not reach kill, which takes
        // them as groups of processes.
        if (err != std::errc() || last != digits.data() + digits.size() || pid <= 0) continue;
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc) || !ProcessIsGone(pid)) continue;
        std::error_code removeEc;
        if (fs::remove(it->path(), removeEc))
            Debug::Log("PlayerPrefs: removed " + it->path().string() + ", left by a save that was cut off");
    }
}

// Calls Open with its default argument when nothing has opened the preferences yet. The reference
// stays valid because Open refills the same static object.
PrefsState& Opened() {
    PrefsState& s = State();
    if (!s.open) PlayerPrefs::Open();
    return s;
}

// Writes all of `data`, unless the test seam cuts it short; false with errno set on failure.
bool WriteAll(int fd, const std::string& data, std::optional<std::size_t> failAfter) {
    // With 10 bytes of data, failAfter 4 writes 4 and then fails, 10 writes everything and still
    // fails, and 11 succeeds.
    std::size_t limit = failAfter ? std::min(*failAfter, data.size()) : data.size();
    std::size_t done = 0;
    while (done < limit) {
        ssize_t n = ::write(fd, data.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (failAfter && *failAfter <= data.size()) {
        errno = EIO;
        return false;
    }
    return true;
}

bool SyncDir(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

// Also works on preferences already open, to switch folders or reload: values not yet saved are
// dropped, while the test switches stay set. Load runs before the cleanup because it creates the
// folder that is then listed.
void PlayerPrefs::Open(const std::string& dataDir) {
    PrefsState& s = State();
    s.dir = dataDir.empty() ? fs::path(Application::persistentDataPath()) : fs::path(dataDir);
    s.open = true;
    s.lastSaveFailed = false;
    Load(s);
    RemoveStaleTemporaries(s.dir);
}

// Drops unsaved values without writing them; the next get, set or Save opens afresh through
// Opened.
void PlayerPrefs::Close() { State() = PrefsState{}; }

std::string PlayerPrefs::FilePath() {
    const PrefsState& s = State();
    return s.open ? FileIn(s.dir).string() : std::string();
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const JsonValue& values = Opened().values;
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->get<std::string>();
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    // dump throws on invalid UTF-8, so this trial run exists only to detect it. The raw bytes are
    // stored regardless and replaced when Save dumps them.
    try {
        (void)JsonValue::array({key, value}).dump();
    } catch (const JsonValue::exception&) {
        Debug::LogWarning("PlayerPrefs: key or value of '" + Json::Dump(key) +
                          "' is not valid UTF-8; the invalid bytes are saved as U+FFFD");
    }
    Opened().values[key] = value;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const JsonValue& values = Opened().values;
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const std::string& text = it->get_ref<const std::string&>();
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one int in range, so "42" gives 42 while "1.5", "42 " and
    // "99999999999" give the default.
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
    // Without a precision, to_chars writes the shortest text that reads back as the same float:
    // 0.1f is stored as "0.1" and GetFloat returns exactly 0.1f.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    SetString(key, ec == std::errc() ? std::string(buf, end) : std::to_string(value));
}

bool PlayerPrefs::HasKey(const std::string& key) { return Opened().values.contains(key); }

void PlayerPrefs::DeleteKey(const std::string& key) { Opened().values.erase(key); }

void PlayerPrefs::DeleteAll() { Opened().values = JsonValue::object(); }

bool PlayerPrefs::Save() {
    PrefsState& s = Opened();
    const fs::path file = FileIn(s.dir);
    // One temporary name per process: two runs saving into one folder must not share it.
    fs::path tmp = file;
    tmp += kTemporaryInfix + std::to_string(::getpid());
    const std::string text = Json::Dump(s.values);

    // Set first and cleared only after the rename, so each early return leaves it true.
    s.lastSaveFailed = true;
    auto fail = [&](const char* step, int err) {
        std::error_code exists;
        const char* kept = fs::exists(file, exists) ? "; the previous file is kept" : "";
        Debug::LogError("PlayerPrefs: could not save " + file.string() + " (" + step + ": " + std::strerror(err) + ")" + kept);
        return false;
    };

    std::error_code ec;
    // The error code is not looked at here: if the folder is still missing, open fails and reports
    // it.
    fs::create_directories(s.dir, ec);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("open", errno);
    if (!WriteAll(fd, text, s.failAfter)) {
        int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("write", err);
    }
    // Flushing before the rename matters: otherwise a power cut could leave the final name
    // pointing at contents that never reached the disk.
    if (s.failSync || ::fsync(fd) != 0) {
        int err = s.failSync ? EIO : errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("fsync", err);
    }
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return fail("close", err);
    }
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return fail("rename", err);
    }
    s.lastSaveFailed = false;
    // The new file is in place either way; only its survival of a power cut is in doubt.
    if (!SyncDir(s.dir))
        Debug::LogWarning("PlayerPrefs: saved " + file.string() + " but could not flush its folder: " +
                          std::strerror(errno));
    return true;
}

// Reads the state directly, so asking does not open anything; false before the first save and
// after Open or Close.
bool PlayerPrefs::LastSaveFailed() { return State().lastSaveFailed; }

void PlayerPrefs::FailWritesAfterForTests(std::optional<std::size_t> bytes) { State().failAfter = bytes; }

void PlayerPrefs::FailSyncForTests(bool fail) { State().failSync = fail; }

}  // namespace platform
