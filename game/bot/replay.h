#pragma once
// A recorded run: the seed, the balance values, every frame's time step and every input with the
// frame it was given before, plus the state's fingerprint every 60 frames and at the end, so a
// playback can tell where it first parted from the original.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/bot/bot_input.h"
#include "game/bot/round_actions.h"

namespace Sources {

class Replay {
public:
    struct Event {
        /// Given before this frame (0: before the first).
        long long frame = 0;
        bool isAction = false;
        BotInput input;
        RoundActions::Action action = RoundActions::Action::StartRound;
    };
    struct Mark {
        long long frame;
        std::uint64_t hash;
    };

    /// How often a fingerprint is kept, in frames.
    static constexpr int kHashEvery = 60;
    /// The most frames a replay holds: 46 hours at 60 frames a second, 40 MB of time steps.
    static constexpr long long kMostFrames = 10'000'000;
    /// The largest window a replay can name, as the game's --width and --height allow.
    static constexpr long long kMostScreen = 100'000'000;

    std::uint32_t seed = 0;
    int screenWidth = 1080;
    int screenHeight = 1920;
    int startAttack = 1;
    /// The attack the program's start-up round was asked for (--start-attack), or 0 for none.
    int requestedAttack = 0;
    /// Balance values as applied over the shipped ones, key and value.
    std::vector<std::pair<std::string, std::string>> config;
    /// Each frame's time step, in order.
    std::vector<float> steps;
    std::vector<Event> events;
    std::vector<Mark> marks;
    /// The fingerprint after the last frame.
    std::uint64_t finalHash = 0;

    void Input(const BotInput& input) { events.push_back({static_cast<long long>(steps.size()), false, input, {}}); }
    void Action(RoundActions::Action action) { events.push_back({static_cast<long long>(steps.size()), true, {}, action}); }

    /// Written whole to a temporary file, then renamed over `path` (whose folder must exist);
    /// false with `error` otherwise, also for a run longer than kMostFrames.
    [[nodiscard]] bool Save(const std::filesystem::path& path, std::string& error) const;
    /// False with `error` naming the line when the file is not a replay this program wrote: not
    /// a regular file or too large, a number out of the bounds the programs' options have, more
    /// than kMostFrames, a balance value the game does not read, or cut short (also inside its
    /// last line). Lines may end in CRLF.
    [[nodiscard]] bool Load(const std::filesystem::path& path, std::string& error);
    /// The same over a replay's text; `name` stands for the file in messages.
    [[nodiscard]] bool Parse(std::string_view text, const std::string& name, std::string& error);
};

}  // namespace Sources
