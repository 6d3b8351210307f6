/*
 * Sends log text to the console and to registered sinks, with one process-wide mutex guarding the
 * sink list and the console switch. The three Log calls funnel into Write, which prints first and
 * then calls the sinks in the order they were added. LogCapture is itself a sink: it registers in
 * its constructor, gathers entries under its own mutex and unregisters in its destructor. A sink
 * must not call back into Debug, because the log mutex is held and is not recursive.
 */
#include "platform/app/debug.h"

#include <cstdio>
#include <utility>

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<std::uint64_t, Debug::Sink>> sinks;
    std::uint64_t nextToken = 1;
    bool console = true;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Debug::Log(std::string_view text) { Write(LogChannel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogChannel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogChannel::Error, text); }

void Debug::Write(LogChannel channel, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.console) {
        FILE* out = channel == LogChannel::Info ? stdout : stderr;
        const char* tag = channel == LogChannel::Info ? "" : channel == LogChannel::Warning ? "[warning] " : "[error] ";
        // The length is passed explicitly because a string_view need not end in a null character.
        std::fprintf(out, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
        std::fflush(out);
    }
    if (!s.sinks.empty()) {
        LogEntry entry{channel, std::string(text)};
        for (auto& [token, sink] : s.sinks) sink(entry);
    }
}

std::uint64_t Debug::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Tokens count up from 1, so a removed sink's token is not handed out again and 0 matches no
    // sink.
    std::uint64_t token = s.nextToken++;
    s.sinks.emplace_back(token, std::move(sink));
    return token;
}

void Debug::RemoveSink(std::uint64_t token) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [token](const auto& p) { return p.first == token; });
}

void Debug::SetConsoleEnabled(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

bool Debug::ConsoleEnabled() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.console;
}

LogCapture::LogCapture(bool silenceConsole) {
    // Remembers the switch only if this capture turned it off, so a nested capture leaves the
    // console silent for the outer one.
    if (silenceConsole && Debug::ConsoleEnabled()) {
        Debug::SetConsoleEnabled(false);
        _restoreConsole = true;
    }
    _token = Debug::AddSink([this](const LogEntry& e) {
        std::lock_guard lock(_mutex);
        _entries.push_back(e);
    });
}

LogCapture::~LogCapture() {
    // Taking the log lock here waits out a Write in progress, so no callback can touch the members
    // once they start to be destroyed.
    Debug::RemoveSink(_token);
    if (_restoreConsole) Debug::SetConsoleEnabled(true);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

std::vector<std::string> LogCapture::Lines(LogChannel channel) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    for (const auto& e : _entries)
        if (e.channel == channel) out.push_back(e.text);
    return out;
}

bool LogCapture::Contains(LogChannel channel, std::string_view fragment) const {
    return Count(channel, fragment) > 0;
}

int LogCapture::Count(LogChannel channel, std::string_view fragment) const {
    std::lock_guard lock(_mutex);
    int n = 0;
    for (const auto& e : _entries)
        if (e.channel == channel && e.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

}  // namespace platform
