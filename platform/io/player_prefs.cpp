#include "platform/io/player_prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/io/json.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

struct PrefsState {
    bool open = false;
    fs::path dir;
    JsonValue values = JsonValue::object();
    std::optional<std::size_t> failAfter;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

constexpr const char* kFileName = "prefs.json";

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
    for (int n = 1; fs::exists(aside, ec); ++n) {
        aside = file;
        aside += ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
    }
    fs::rename(file, aside, ec);
    if (ec) {
        std::error_code copyEc;
        fs::copy_file(file, aside, copyEc);
        if (copyEc) {
            Debug::LogError("PlayerPrefs: could not parse " + file.string() + " (" + reason +
                            ") and could not keep it as " + aside.string() + " (" + ec.message() +
                            "); the next save replaces it");
            return;
        }
    }
    Debug::LogWarning("PlayerPrefs: could not parse " + file.string() + " (" + reason + "); kept it as " +
                      aside.string() + " and starting with empty preferences");
}

// Empty when the text is a JSON object of strings; otherwise what is wrong with it.
std::string ParsePrefs(const std::string& text, JsonValue& out) {
    JsonValue parsed;
    try {
        parsed = JsonValue::parse(text);
    } catch (const JsonValue::exception& e) {
        return e.what();
    }
    if (!parsed.is_object()) return std::string("expected an object, found ") + parsed.type_name();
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
    if (!fs::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        MoveAside(file, "cannot be opened");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string problem = ParsePrefs(text.str(), s.values);
    if (!problem.empty()) {
        s.values = JsonValue::object();
        MoveAside(file, problem);
    }
}

PrefsState& Opened() {
    PrefsState& s = State();
    if (!s.open) PlayerPrefs::Open();
    return s;
}

// Writes all of `data`, unless the test seam cuts it short; false with errno set on failure.
bool WriteAll(int fd, const std::string& data, std::optional<std::size_t> failAfter) {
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

void PlayerPrefs::Open(const std::string& dataDir) {
    PrefsState& s = State();
    s.dir = dataDir.empty() ? fs::path(Application::persistentDataPath()) : fs::path(dataDir);
    s.open = true;
    Load(s);
}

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
    tmp += ".tmp-" + std::to_string(::getpid());
    const std::string text = Json::Dump(s.values);

    auto fail = [&](const char* step, int err) {
        std::error_code exists;
        const char* kept = fs::exists(file, exists) ? "; the previous file is kept" : "";
        Debug::LogError("PlayerPrefs: could not save " + file.string() + " (" + step + ": " + std::strerror(err) + ")" + kept);
        return false;
    };

    std::error_code ec;
    fs::create_directories(s.dir, ec);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("open", errno);
    if (!WriteAll(fd, text, s.failAfter) || ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("write", err);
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
    // The new file is in place either way; only its survival of a power cut is in doubt.
    if (!SyncDir(s.dir))
        Debug::LogWarning("PlayerPrefs: saved " + file.string() + " but could not flush its folder: " +
                          std::strerror(errno));
    return true;
}

void PlayerPrefs::FailWritesAfterForTests(std::optional<std::size_t> bytes) { State().failAfter = bytes; }

}  // namespace platform
