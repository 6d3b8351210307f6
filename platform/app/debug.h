#pragma once
// The log console: info, warning and error channels that tests can capture.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogChannel { Info, Warning, Error };

struct LogEntry {
    LogChannel channel;
    std::string text;
};

class Debug {
public:
    using Sink = std::function<void(const LogEntry&)>;

    /// Writes one line to the info channel. Safe from any thread.
    static void Log(std::string_view text);
    /// Writes one line to the warning channel.
    static void LogWarning(std::string_view text);
    /// Writes one line to the error channel.
    static void LogError(std::string_view text);
    static void Write(LogChannel channel, std::string_view text);

    /// Adds a receiver of every line; returns a token for RemoveSink. Sinks run under the log lock.
    static std::uint64_t AddSink(Sink sink);
    static void RemoveSink(std::uint64_t token);

    /// Console echo (stdout for info, stderr for warnings and errors). On by default.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
};

/// Collects every log line written while it lives; for tests.
class LogCapture {
public:
    explicit LogCapture(bool silenceConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    /// Lines of one channel, in order.
    std::vector<std::string> Lines(LogChannel channel) const;
    /// True when some line of the channel contains the fragment.
    bool Contains(LogChannel channel, std::string_view fragment) const;
    /// Number of lines of the channel that contain the fragment.
    int Count(LogChannel channel, std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
    std::uint64_t _token = 0;
    bool _restoreConsole = false;
};

}  // namespace platform
