#pragma once
// Rounds played by the bot on the headless host, one frame at a time, from a fresh start of the
// game: the balance values applied, each round started, played until the home falls (or a time
// cap), and finished. Every frame's step and input can be kept as a replay (only when asked: a
// long run would otherwise grow by every frame), and a replay played back frame for frame.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/bot/balance_sheet.h"
#include "game/bot/replay.h"
#include "game/bot/round_stats.h"

namespace Sources {

class BotRun {
public:
    struct Progress {
        int roundsDone = 0;
        int rounds = 0;
        double gameSeconds = 0;
        double realSeconds = 0;
        /// Robots on the field as the line is made.
        int robots = 0;
    };
    struct Options {
        int rounds = 1;
        std::uint32_t seed = 1;
        /// BotSkill::FromLevel.
        float skill = 0.8f;
        float dt = 1.0f / 60.0f;
        std::optional<BalanceSheet> config;
        /// Rounds start at this attack, as if played up to there.
        int startAttack = 1;
        /// A round still going after this much game time is ended there; 0: no cap.
        double roundSeconds = 0;
        /// Empty: a fresh temporary folder, so every run starts from a new player's stocks.
        std::filesystem::path dataDir;
        /// Called every few hundred frames and after each round.
        std::function<void(const Progress&)> progress;
        /// Hears every block of sound the run plays (interleaved stereo), as the mixer made it;
        /// empty: the run plays no sound at all.
        std::function<void(std::span<const float>)> audioTap;
        /// Keep every frame's step and input in Outcome::replay. Off, a run keeps nothing per
        /// frame, so its memory stays flat however long it plays.
        bool record = false;
        /// Called after every frame with its number (from 1) and the state's fingerprint.
        std::function<void(long long, std::uint64_t)> onFrame;
    };
    struct Outcome {
        std::vector<RoundResult> rounds;
        double gameSeconds = 0;
        double realSeconds = 0;
        long long frames = 0;
        std::uint64_t finalHash = 0;
        /// The run as a replay when Options::record was set; else only its seed and balance values.
        Replay replay;
        /// Empty when the game came up; else why no round was played.
        std::string error;
    };
    struct Playback {
        long long frames = 0;
        std::uint64_t finalHash = 0;
        /// The first frame whose fingerprint differs from the recording's, or -1.
        long long firstMismatch = -1;
        int score = 0;
        std::string error;
    };

    static Outcome Play(const Options& options);
    /// The recording's steps, inputs and actions, fingerprints compared at each kept mark.
    static Playback PlayBack(const Replay& replay, const std::filesystem::path& dataDir = {});
};

}  // namespace Sources
