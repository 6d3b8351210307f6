/*
 * Carries out the actions on the game's manager and spawner, and translates them to and from the
 * names that replays store. Perform does the work for all of them: act if the needed object
 * exists, drop the kept robot list, then tell the listener.
 */
#include "game/bot/round_actions.h"

#include <array>

#include "game/bot/robot_census.h"
#include "game/enemies/enemy_spawner.h"
#include "game/round/game.h"
#include "game/round_manager/game_manager.h"
#include "platform/scene/game_object.h"

namespace Sources {
namespace {

// Indexed by the Action's number, so the order must follow the enum. Recordings hold these words:
// after a renaming, Parse refuses those with the old one.
constexpr std::array<std::string_view, 3> kNames{"start-round", "finish-round", "start-attack"};

}  // namespace

std::string_view RoundActions::Name(Action action) { return kNames[static_cast<std::size_t>(action)]; }

bool RoundActions::FromName(std::string_view name, Action& out) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) {
            out = static_cast<Action>(i);
            return true;
        }
    return false;
}

bool RoundActions::Perform(Action action) {
    bool done = false;
    switch (action) {
        case Action::StartRound:
            if (auto manager = Game::GameManager()) {
                manager->StartGame();
                // Attack 1 needs no step. A missing spawner does not turn the start into a
                // refusal: the round has been started all the same.
                if (startAttack > 1)
                    if (auto spawner = Game::EnemySpawner()) spawner->StartSpawnAt(startAttack);
                done = true;
            }
            break;
        case Action::FinishRound:
            if (auto manager = Game::GameManager()) {
                manager->StopGame();
                done = true;
            }
            break;
        case Action::SkipToAttack:
            if (auto spawner = Game::EnemySpawner()) {
                spawner->StartSpawnAt(startAttack);
                done = true;
            }
            break;
    }
    // A start or an end changes who is on the field between frames.
    RobotCensus::Forget();
    // Announced even when refused: a replay must make the same attempt at the same frame.
    if (onAction) onAction(action, done);
    return done;
}

}  // namespace Sources
