/*
 * Turns a recording into line-based text and back. Save walks the steps once and merges events and
 * marks in by frame; Parse reads the lines in that order, with the number of steps read so far as
 * its clock, and refuses an input, action or fingerprint whose frame differs from it. The two must
 * change together: a line that Save writes and Parse does not know makes the whole recording
 * unreadable. Load only adds the reading of the file.
 */
#include "game/bot/replay.h"

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "game/bot/balance_sheet.h"
#include "game/scene/round_starter.h"
#include "platform/io/atomic_file.h"
#include "platform/io/file_text.h"

namespace Sources {
namespace {

constexpr const char* kHeader = "axe-defence-replay 1";

// Hexadecimal notation carries the float's exact value through the text, which a playback needs to
// reach the same fingerprints: 1/60 as a float is written 0x1.111112p-6, with no decimal rounding.
std::string HexFloat(float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%a", static_cast<double>(v));
    return buf;
}

// Far above any recording of a real run: a human's pointer moves every frame at most.
constexpr platform::FileCap kCap{256u << 20, "a replay"};

// strtod needs a terminated string, hence the copy. The whole word must be consumed, so 0.5x is
// refused, as are infinities and NaN; `out` stays untouched on failure.
bool ReadFloat(std::string_view word, float& out) {
    const std::string text(word);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    out = static_cast<float>(v);
    return true;
}

// Both bounds are inclusive. from_chars reports a number too large for long long as an error, and
// a leading plus or trailing characters fail too.
bool Whole(std::string_view word, long long least, long long most, long long& out) {
    long long v = 0;
    auto [last, err] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (err != std::errc() || last != word.data() + word.size() || v < least || v > most) return false;
    out = v;
    return true;
}

// Exactly 16 hex digits fit 64 bits, so the value cannot overflow; a 0x prefix fails because
// parsing stops at the x.
bool Fingerprint(std::string_view word, std::uint64_t& out) {
    if (word.size() != 16) return false;
    auto [last, err] = std::from_chars(word.data(), word.data() + word.size(), out, 16);
    return err == std::errc() && last == word.data() + word.size();
}

// The words are views into `line`, valid only as long as the text behind it. Runs of blanks give
// no empty words.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

const char* KindName(BotInput::Kind kind) {
    switch (kind) {
        case BotInput::Kind::Down: return "down";
        case BotInput::Kind::Move: return "move";
        case BotInput::Kind::Up: return "up";
    }
    return "move";
}

}  // namespace

bool Replay::Save(const std::filesystem::path& path, std::string& error) const {
    // The same limit Parse enforces, so a file that gets written is not refused for its length on
    // loading.
    if (static_cast<long long>(steps.size()) > kMostFrames) {
        error = std::to_string(steps.size()) + " frames are more than the " + std::to_string(kMostFrames) + " a replay holds";
        return false;
    }
    std::ostringstream out;
    out << kHeader << "\n";
    out << "seed " << seed << "\n";
    out << "screen " << screenWidth << " " << screenHeight << "\n";
    out << "start-attack " << startAttack << "\n";
    // Left out when 0, since Parse takes numbers from 1 here; without the line the default 0
    // stands.
    if (requestedAttack > 0) out << "round-starter " << requestedAttack << "\n";
    // Parse splits on blanks and wants exactly one key and one value, so neither may contain a
    // space.
    for (const auto& [key, value] : config) out << "config " << key << " " << value << "\n";
    // Steps as runs of equal time steps; events and marks where they fall between them.
    std::size_t e = 0, m = 0;
    // `e` and `m` only move forward, so an event or mark is written once. On the same frame,
    // events come before marks.
    auto flushUpTo = [&](long long frame) {
        for (; e < events.size() && events[e].frame <= frame; ++e) {
            const Event& ev = events[e];
            if (ev.isAction)
                out << "action " << ev.frame << " " << RoundActions::Name(ev.action) << "\n";
            else
                out << KindName(ev.input.kind) << " " << ev.frame << " " << HexFloat(ev.input.position.x) << " "
                    << HexFloat(ev.input.position.y) << "\n";
        }
        for (; m < marks.size() && marks[m].frame <= frame; ++m) {
            // Zero-padded because Fingerprint accepts 16 digits only: 0x1f becomes
            // 000000000000001f.
            char buf[32];
            std::snprintf(buf, sizeof buf, "%016" PRIx64, marks[m].hash);
            out << "hash " << marks[m].frame << " " << buf << "\n";
        }
    };
    std::size_t i = 0;
    // With 150 equal steps, marks at 60 and 120 and a press at 70, this gives steps 60, hash 60,
    // steps 10, down 70, steps 50, hash 120, steps 30. The flush at the top leaves only later
    // frames pending, so a run has at least one step and the loop advances.
    while (i < steps.size()) {
        flushUpTo(static_cast<long long>(i));
        std::size_t run = 1;
        // A run stops where an event or mark falls inside it, so the file reads in frame order.
        while (i + run < steps.size() && steps[i + run] == steps[i] &&
               !(e < events.size() && events[e].frame <= static_cast<long long>(i + run)) &&
               !(m < marks.size() && marks[m].frame <= static_cast<long long>(i + run)))
            ++run;
        out << "steps " << run << " " << HexFloat(steps[i]) << "\n";
        i += run;
    }
    // Events given after the last frame, and a mark on it, carry the frame steps.size(), which the
    // loop above never flushes.
    flushUpTo(static_cast<long long>(steps.size()));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, finalHash);
    // The step count lets Parse notice when steps lines are missing from the middle.
    out << "end " << steps.size() << " " << buf << "\n";
    platform::AtomicFile::Options options;
    options.createFolders = false;
    options.mode = 0666;
    return platform::AtomicFile::Write(path.string(), out.str(), &error, options);
}

// Clears the object before reading, so a failed read leaves an empty replay and not the previous
// recording.
bool Replay::Load(const std::filesystem::path& path, std::string& error) {
    *this = {};
    std::string text, problem;
    if (platform::FileText::Read(path, kCap, text, problem) != platform::FileText::Result::Read) {
        error = path.string() + ": " + problem;
        return false;
    }
    return Parse(text, path.string(), error);
}

bool Replay::Parse(std::string_view text, const std::string& name, std::string& error) {
    *this = {};
    long long number = 0;
    // Clears whatever was read so far, so the caller never sees half a recording. The result is
    // false, ready to be returned straight on.
    auto fail = [&](const std::string& why) {
        error = name + ":" + std::to_string(number) + ": " + why;
        *this = {};
        return false;
    };
    bool ended = false;
    while (!text.empty()) {
        ++number;
        const std::size_t eol = text.find('\n');
        // Every line the recorder writes ends in a newline: one without was cut off mid-write.
        if (eol == std::string_view::npos) return fail("the recording is truncated inside this line");
        std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        const std::vector<std::string_view> words = Words(line);
        if (number == 1) {
            if (line != kHeader) return fail("not an Axe Defence replay");
            continue;
        }
        // Blank lines are accepted after the header, even behind the end line.
        if (words.empty()) continue;
        if (ended) return fail("text after the end line");
        const std::string_view word = words[0];
        // `n` counts the words after the keyword. This check must stand first in the conditions
        // below: the || then keeps words[1] from being read on a short line. Where the caller
        // fails again, its message replaces this one.
        auto count = [&](std::size_t n, const std::string& usage) {
            if (words.size() == n + 1) return true;
            fail(usage);
            return false;
        };
        long long n = 0;
        if (word == "seed") {
            if (!count(1, "a seed needs a number") || !Whole(words[1], 0, 0xFFFFFFFFll, n)) return fail("a seed needs a whole number from 0 to 4294967295");
            seed = static_cast<std::uint32_t>(n);
        } else if (word == "screen") {
            long long w = 0, h = 0;
            if (!count(2, "a screen needs a width and a height") || !Whole(words[1], 16, kMostScreen, w) || !Whole(words[2], 16, kMostScreen, h))
                return fail("a screen needs a width and a height from 16 to " + std::to_string(kMostScreen));
            screenWidth = static_cast<int>(w);
            screenHeight = static_cast<int>(h);
        } else if (word == "start-attack" || word == "round-starter") {
            if (!count(1, std::string(word) + " needs a number") || !Whole(words[1], 1, RoundStarter::kMostAttack, n))
                return fail(std::string(word) + " needs a whole number from 1 to " + std::to_string(RoundStarter::kMostAttack));
            (word == "start-attack" ? startAttack : requestedAttack) = static_cast<int>(n);
        } else if (word == "config") {
            if (!count(2, "config needs a key and a value")) return false;
            std::string why;
            if (!BalanceSheet::Check(words[1], words[2], why)) return fail("config '" + std::string(words[1]) + "': " + why);
            config.emplace_back(words[1], words[2]);
        } else if (word == "steps") {
            float dt = 0;
            if (!count(2, "steps need a count and a time step")) return false;
            // The limit holds for the sum of all steps lines, not just for one: with 9,999,990
            // frames read, room is 10 and a count of 11 is refused before the vector grows.
            const long long room = kMostFrames - static_cast<long long>(steps.size());
            if (!Whole(words[1], 1, kMostFrames, n) || !ReadFloat(words[2], dt) || !(dt >= 0) || dt > 3600)
                return fail("steps need a count from 1 to " + std::to_string(kMostFrames) + " and a time step from 0 to 3600 s");
            if (n > room) return fail("more than " + std::to_string(kMostFrames) + " frames, the most a replay holds");
            steps.insert(steps.end(), static_cast<std::size_t>(n), dt);
        } else if (word == "down" || word == "move" || word == "up") {
            Event ev;
            ev.input.kind = word == "down" ? BotInput::Kind::Down : word == "up" ? BotInput::Kind::Up : BotInput::Kind::Move;
            if (!count(3, std::string(word) + " needs a frame and a position") || !Whole(words[1], 0, kMostFrames, ev.frame) ||
                !ReadFloat(words[2], ev.input.position.x) || !ReadFloat(words[3], ev.input.position.y))
                return fail(std::string(word) + " needs a frame and a position");
            // steps.size() is the number of the next frame, so an input for frame 70 must follow
            // steps lines that add up to exactly 70.
            if (ev.frame != static_cast<long long>(steps.size())) return fail("an input out of frame order");
            events.push_back(ev);
        } else if (word == "action") {
            Event ev;
            ev.isAction = true;
            if (!count(2, "action needs a frame and a known name") || !Whole(words[1], 0, kMostFrames, ev.frame) ||
                !RoundActions::FromName(std::string(words[2]), ev.action))
                return fail("action needs a frame and a known name");
            if (ev.frame != static_cast<long long>(steps.size())) return fail("an action out of frame order");
            events.push_back(ev);
        } else if (word == "hash" || word == "end") {
            long long frame = 0;
            std::uint64_t h = 0;
            if (!count(2, std::string(word) + " needs its frame and a fingerprint") || !Whole(words[1], 0, kMostFrames, frame) ||
                frame != static_cast<long long>(steps.size()))
                return fail(std::string(word) + " needs its frame and a fingerprint");
            if (!Fingerprint(words[2], h)) return fail("a fingerprint is 16 hex digits");
            if (word == "hash") {
                marks.push_back({frame, h});
            } else {
                finalHash = h;
                ended = true;
            }
        } else {
            return fail("unknown line '" + std::string(word) + "'");
        }
    }
    if (number == 0) {
        number = 1;
        return fail("not an Axe Defence replay");
    }
    // A file cut exactly between two lines passes the newline check above, and only the missing
    // end line gives it away.
    if (!ended) return fail("the recording is truncated (no end line)");
    return true;
}

}  // namespace Sources
