/*
 * Drives a bot inside a program that owns the frame loop, and records the play, the bot's or a
 * person's, as a replay. BeforeFrame posts the bot's pointer input for the frame to come, and
 * AfterFrame stores that frame's step and state hash, so the two must be called in turn around
 * each frame. _inRound carries the state between frames: entering, playing or leaving a round.
 * Finish writes the recording once the frames are done.
 */
#include "game/bot/bot_driver.h"

#include "framework/ui/game_module_ui.h"

#include "framework/core/game.h"
#include "game/bot/bot_player.h"
#include "game/bot/game_state_hash.h"
#include "game/defences/home.h"
#include "game/round/game.h"
#include "platform/input/input.h"

namespace Sources {
namespace {

// A fallen home stays in view this long before the bot starts the next round.
constexpr float kPauseAfterFall = 3.0f;

}  // namespace

BotDriver::BotDriver(Options options) : _options(std::move(options)) {
    _replay.seed = _options.seed;
    _replay.screenWidth = _options.screenWidth;
    _replay.screenHeight = _options.screenHeight;
    _replay.requestedAttack = _options.requestedAttack;
    // The hook and the bot's callback below both capture `this`. The declared destructor and the
    // unique_ptr member rule out moves and copies, so the pointer stays good.
    _actions.onAction = [this](RoundActions::Action a, bool) {
        if (_options.record) _replay.Action(a);
    };
}

// Defined here because BotPlayer is only declared in the header, and unique_ptr needs the whole
// type to delete it.
BotDriver::~BotDriver() = default;

void BotDriver::BeforeFrame() {
    if (!_options.play || !Quorvel::Game::State().Awakened) return;
    if (!_bot) {
        _bot = std::make_unique<BotPlayer>(BotSkill::FromLevel(_options.skill), _options.seed * 2654435761u, [this](const BotInput& in) {
            if (_options.record) _replay.Input(in);
            // A press or release first brings the pointer to its place, so the button acts there.
            // A move posts its own position in the switch.
            if (in.kind != BotInput::Kind::Move) platform::Input::PostMouseMove(in.position);
            switch (in.kind) {
                case BotInput::Kind::Down: platform::Input::PostMouseButton(0, true); break;
                case BotInput::Kind::Move: platform::Input::PostMouseMove(in.position); break;
                case BotInput::Kind::Up: platform::Input::PostMouseButton(0, false); break;
            }
        });
    }
    // With the game's screens, rounds are entered and left through their buttons like a player.
    if (dynamic_cast<Quorvel::UI::GameModuleUI*>(Game::UI().get()) != nullptr) {
        if (!_inRound) {
            if (BotPlayer::IsUp("ScreenGame")) {
                _inRound = true;
                return;
            }
            // The presses are tried in turn and stop at the first call that returns true.
            if (!_bot->UpdateMenus(_lastDt) && !_bot->PressButton("ScreenMenu", "Play"))
                _bot->PressButton("ScreenRecharge", "Panel/Play");
            return;
        }
        if (BotPlayer::IsUp("ScreenGameOver") || BotPlayer::IsUp("ScreenMenu")) {
            _bot->Reset();
            // The game-over screen alone does not end the round here; _inRound stays true until
            // the menu is up.
            if (BotPlayer::IsUp("ScreenMenu")) _inRound = false;
            else if (!_bot->UpdateMenus(_lastDt) && !BotPlayer::IsUp("WindowRating"))
                _bot->PressButton("ScreenGameOver", "Panel/Menu");
            return;
        }
        _bot->Update(_lastDt);
        return;
    }
    if (!_inRound) {
        _actions.StartRound();
        _inRound = true;
        _sinceFall = 0;
        return;
    }
    auto home = Game::Home();
    if (home && home->HP() <= 0) {
        // This frame's step is not known yet, so the last one is added. At 60 frames a second the
        // pause takes about 180 frames.
        _sinceFall += _lastDt;
        if (_sinceFall < kPauseAfterFall) return;
        _bot->Reset();
        _actions.FinishRound();
        _inRound = false;
        return;
    }
    _bot->Update(_lastDt);
}

void BotDriver::AfterFrame(float dt) {
    _lastDt = dt;
    if (!_options.record) return;
    if (!_options.play) {
        // What the person did this frame, as the frame saw it, given again before the same frame.
        const glm::vec3 mouse = platform::Input::mousePosition();
        const glm::vec2 at(mouse.x, mouse.y);
        // At most one input is kept per frame. A button comes before a move, and nothing is lost
        // by that, since it carries the position too.
        if (platform::Input::GetMouseButtonDown(0))
            _replay.Input({BotInput::Kind::Down, at});
        else if (platform::Input::GetMouseButtonUp(0))
            _replay.Input({BotInput::Kind::Up, at});
        else if (mouse != _lastMouse)
            _replay.Input({BotInput::Kind::Move, at});
        _lastMouse = mouse;
    }
    _replay.steps.push_back(dt);
    // Kept every frame: the program may run a frame of its own (a screenshot's) before Finish.
    _replay.finalHash = GameStateHash::Compute();
    // The step is already stored, so a mark's number counts the frames played, this one included.
    if (_replay.steps.size() % Replay::kHashEvery == 0) _replay.marks.push_back({static_cast<long long>(_replay.steps.size()), _replay.finalHash});
}

bool BotDriver::Finish(std::string& error) {
    if (!_options.record) return true;
    return _replay.Save(*_options.record, error);
}

}  // namespace Sources
