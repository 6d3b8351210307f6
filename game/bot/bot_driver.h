#pragma once
// The bot, or a recording of a person, inside a program that runs its own frames (the desktop
// window): called before and after each frame. Playing, it starts a round once the game is up,
// plays it through the pointer, and starts the next a moment after the home falls. Recording,
// it keeps every frame's step and pointer input (the bot's, or what the person did) as a replay.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "game/bot/replay.h"
#include "game/bot/round_actions.h"

namespace Sources {

class BotPlayer;

class BotDriver {
public:
    struct Options {
        /// False: only record what a person does.
        bool play = false;
        float skill = 0.8f;
        std::uint32_t seed = 0;
        /// Kept as a replay when set.
        std::optional<std::filesystem::path> record;
        int screenWidth = 0;
        int screenHeight = 0;
        /// The program's start-up round (--start-attack), for the recording; 0 for none.
        int requestedAttack = 0;
    };
    explicit BotDriver(Options options);
    ~BotDriver();

    void BeforeFrame();
    /// `dt`: the frame's real time step as the engine took it.
    void AfterFrame(float dt);
    /// Writes the recording (when asked for); false with `error` when it cannot be written.
    bool Finish(std::string& error);

private:
    Options _options;
    Replay _replay;
    RoundActions _actions;
    std::unique_ptr<BotPlayer> _bot;
    bool _inRound = false;
    float _sinceFall = 0;
    float _lastDt = 1.0f / 60.0f;
    glm::vec3 _lastMouse{-1.0f};
};

}  // namespace Sources
