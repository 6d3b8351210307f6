/*
 * Folds the live round into one 64-bit number by feeding its values, one after another, to a small
 * FNV-1a accumulator. The result depends on the order of the feeds as well as on the values, so
 * moving, adding or dropping one changes the fingerprints and marks recorded earlier no longer
 * match.
 */
#include "game/bot/game_state_hash.h"

#include <cstring>

#include "game/defences/home.h"
#include "game/bot/robot_census.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_spawner.h"
#include "game/hud_model/counter_scores.h"
#include "game/round/game.h"
#include "game/session/session.h"
#include "platform/scene/game_object.h"

namespace Sources {
namespace {

class Fnv {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            _h ^= p[i];
            _h *= 1099511628211ull;
        }
    }
    // Widens the value to eight bytes first, so an int and a long long of equal value hash alike.
    void Int(long long v) { Bytes(&v, sizeof v); }
    // The exact bits: a difference in the last place is a difference.
    void Float(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        Int(bits);
    }
    std::uint64_t value() const { return _h; }

private:
    std::uint64_t _h = 14695981039346656037ull;
};

}  // namespace

std::uint64_t GameStateHash::Compute() {
    Fnv h;
    int robots = 0;
    // Take and not Robots: the list kept for the frame could miss a robot that came or went since
    // it was made.
    for (const Enemy* robot : RobotCensus::Take()) {
        const glm::vec3 p = robot->transform()->position();
        h.Float(p.x);
        h.Float(p.y);
        h.Float(p.z);
        h.Int(robot->HP());
        h.Int(static_cast<int>(robot->State()));
        h.Int(static_cast<int>(robot->RobotType()));
        ++robots;
    }
    h.Int(robots);
    // From here on, a part the scene lacks adds nothing, not even a zero.
    if (auto scores = Game::CounterScores()) h.Int(scores->Scores());
    if (auto session = Game::Session()) {
        h.Int(session->AmountBarricade());
        h.Int(session->AmountAnnigilation());
    }
    if (auto home = Game::Home()) h.Int(home->HP());
    if (auto spawner = Game::EnemySpawner()) {
        h.Int(spawner->CurrentAttack());
        h.Int(spawner->CurrentWave());
        h.Int(spawner->CurrentLanding());
        h.Int(spawner->CountWaves);
    }
    return h.value();
}

}  // namespace Sources
