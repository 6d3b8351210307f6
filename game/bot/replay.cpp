/*
 * Turns a recorded run into line-based text and back. Save walks the steps, events and marks
 * together and writes them in frame order, folding equal neighbouring steps into one line. Load
 * rebuilds the three lists line by line and uses the number of steps read so far as the current
 * frame, which every event, mark and end line must match. Both sides share the header and the
 * keywords, so a change to one needs the same change in the other.
 */
#include "game/bot/replay.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/io/atomic_file.h"

namespace Sources {
namespace {

constexpr const char* kHeader = "axe-defence-replay 1";

// Hexadecimal notation keeps every bit of the float. A rounded decimal could read back as a
// slightly different time step or position, and the playback would then drift from the recording.
std::string HexFloat(float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%a", static_cast<double>(v));
    return buf;
}

// Reads a whole word and parses it with strtod, which accepts the hexadecimal form that HexFloat
// writes. Trailing characters make it fail, so "1.5x" is refused instead of being read as 1.5, and
// `out` is left as it was.
bool ReadFloat(std::istream& in, float& out) {
    std::string text;
    if (!(in >> text)) return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return false;
    out = static_cast<float>(v);
    return true;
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
    std::ostringstream out;
    out << kHeader << "\n";
    out << "seed " << seed << "\n";
    out << "screen " << screenWidth << " " << screenHeight << "\n";
    out << "start-attack " << startAttack << "\n";
    // Zero means no such round was asked for, so the line is left out. Load refuses values below 1
    // and gets the zero back from the field's default.
    if (requestedAttack > 0) out << "round-starter " << requestedAttack << "\n";
    for (const auto& [key, value] : config) out << "config " << key << " " << value << "\n";
    // Steps as runs of equal time steps; events and marks where they fall between them.
    std::size_t e = 0, m = 0;
    // The cursors e and m only move forward, so each entry is written once, provided both lists
    // are in ascending frame order. At the same frame, events go out before marks.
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
            char buf[32];
            std::snprintf(buf, sizeof buf, "%016" PRIx64, marks[m].hash);
            out << "hash " << marks[m].frame << " " << buf << "\n";
        }
    };
    std::size_t i = 0;
    while (i < steps.size()) {
        flushUpTo(static_cast<long long>(i));
        // With ten equal steps and an event at frame 4, the first run stops at 4 and is written as
        // "steps 4". The next pass flushes the event and then writes "steps 6". On loading, four
        // steps have been read when the event's line comes up, which is the frame it names.
        std::size_t run = 1;
        // A run stops where an event or mark falls inside it, so the file reads in frame order.
        while (i + run < steps.size() && steps[i + run] == steps[i] &&
               !(e < events.size() && events[e].frame <= static_cast<long long>(i + run)) &&
               !(m < marks.size() && marks[m].frame <= static_cast<long long>(i + run)))
            ++run;
        out << "steps " << run << " " << HexFloat(steps[i]) << "\n";
        i += run;
    }
    // Entries at the frame just past the last step have no later pass of the loop to write them,
    // for example a finish action given after the last frame or a mark taken on it.
    flushUpTo(static_cast<long long>(steps.size()));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, finalHash);
    out << "end " << steps.size() << " " << buf << "\n";
    return platform::AtomicFile::Write(path.string(), out.str(), &error);
}

// Old contents are dropped before anything is read. A failure part-way leaves the lines read so
// far in the object, so callers must not use it after false.
bool Replay::Load(const std::filesystem::path& path, std::string& error) {
    *this = {};
    std::ifstream in(path);
    if (!in) {
        error = path.string() + ": cannot be read";
        return false;
    }
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        error = path.string() + ":" + std::to_string(number) + ": " + why;
        return false;
    };
    if (!std::getline(in, line) || line != kHeader) {
        number = 1;
        return fail("not an Axe Defence replay");
    }
    number = 1;
    bool ended = false;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        if (ended) return fail("text after the end line");
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "seed") {
            if (!(words >> seed)) return fail("a seed needs a number");
        } else if (word == "screen") {
            if (!(words >> screenWidth >> screenHeight) || screenWidth < 16 || screenHeight < 16) return fail("a screen needs a width and a height");
        } else if (word == "start-attack") {
            if (!(words >> startAttack) || startAttack < 1) return fail("start-attack needs a whole number from 1");
        } else if (word == "round-starter") {
            if (!(words >> requestedAttack) || requestedAttack < 1) return fail("round-starter needs a whole number from 1");
        } else if (word == "config") {
            std::string key, value;
            if (!(words >> key >> value)) return fail("config needs a key and a value");
            config.emplace_back(key, value);
        } else if (word == "steps") {
            long long run = 0;
            float dt = 0;
            // Writing the test as !(dt >= 0) also turns away NaN, which would slip through dt < 0.
            // The limit on the count applies to each line, not to the whole recording.
            if (!(words >> run) || run < 1 || run > 100000000 || !ReadFloat(words, dt) || !(dt >= 0) || dt > 3600)
                return fail("steps need a count and a time step from 0 to 3600 s");
            steps.insert(steps.end(), static_cast<std::size_t>(run), dt);
        } else if (word == "down" || word == "move" || word == "up") {
            Event ev;
            ev.input.kind = word == "down" ? BotInput::Kind::Down : word == "up" ? BotInput::Kind::Up : BotInput::Kind::Move;
            if (!(words >> ev.frame) || !ReadFloat(words, ev.input.position.x) || !ReadFloat(words, ev.input.position.y))
                return fail(word + " needs a frame and a position");
            // An input belongs before the step that comes next, so its frame has to equal the
            // number of steps already read.
            if (ev.frame != static_cast<long long>(steps.size())) return fail("an input out of frame order");
            events.push_back(ev);
        } else if (word == "action") {
            Event ev;
            ev.isAction = true;
            std::string name;
            if (!(words >> ev.frame >> name) || !RoundActions::FromName(name, ev.action)) return fail("action needs a frame and a known name");
            if (ev.frame != static_cast<long long>(steps.size())) return fail("an action out of frame order");
            events.push_back(ev);
        } else if (word == "hash" || word == "end") {
            long long frame = 0;
            std::string hex;
            // For the end line this also checks the total: a lost or altered steps line changes
            // the count and the file is refused.
            if (!(words >> frame >> hex) || frame != static_cast<long long>(steps.size())) return fail(word + " needs its frame and a fingerprint");
            char* endp = nullptr;
            const std::uint64_t h = std::strtoull(hex.c_str(), &endp, 16);
            if (hex.empty() || endp != hex.c_str() + hex.size()) return fail("a fingerprint is 16 hex digits");
            if (word == "hash") {
                marks.push_back({frame, h});
            } else {
                finalHash = h;
                ended = true;
            }
        } else {
            return fail("unknown line '" + word + "'");
        }
    }
    // The end line is the last thing Save writes, so a file without one has lost its tail and its
    // final fingerprint.
    if (!ended) return fail("the recording is cut short (no end line)");
    return true;
}

}  // namespace Sources
