// Cost of one drag movement through the aiming on the real game scene (ray to the ground, the
// checks, a dot from the pool, the point kept), beside the bare ground ray cast it is built on.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "framework/core/game.h"
#include "game/player/player.h"
#include "game/player/trajectory_builder.h"
#include "game/round/game.h"
#include "game/scene/field_layout.h"
#include "game/scene/game_content.h"
#include "platform/app/debug.h"
#include "platform/host/headless_host.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "platform/ui/pointer_event_data.h"

namespace {

// Times pointer movements through the aiming code and, separately, the ground ray casts for the
// same kind of line, so the two rates can be set side by side. Each benchmark starts its own
// headless game scene, takes the main camera and the player from it, and builds its screen points
// before the timed loop. Both count 200 items per iteration, which makes their items-per-second
// figures comparable.
constexpr int kMovesPerDrag = 200;

// Screen points along a line up the field, each a little more than a step from the last, so
// every movement is kept.
std::vector<glm::vec2> DragLine(const platform::Camera& camera, glm::vec3 player) {
    // The line zigzags: x swings between -0.5 and 0.5 while z grows by 0.06, from 0.5 to 12.44 for
    // i = 199. Neighbours are thus about 1.002 apart in the world, nearly all of it sideways. The
    // points are projected here so that the projection is not timed.
    std::vector<glm::vec2> points;
    for (int i = 0; i < kMovesPerDrag; ++i)
        points.emplace_back(camera.WorldToScreenPoint(player + glm::vec3(0.5f * ((i % 2) ? 1.0f : -1.0f), 0, 0.5f + 0.06f * float(i))));
    return points;
}

// Owns the running host, so it must stay alive for as long as a benchmark uses the camera, player
// or builder found through it.
struct GameScene {
    GameScene() {
        platform::Debug::SetConsoleEnabled(false);
        Sources::RegisterGameContent();
        platform::HeadlessHost::Options options;
        options.dataDir = std::filesystem::temp_directory_path() / "axe-aiming-bench";
        host = std::make_unique<platform::HeadlessHost>(options);
        host->Start();
        // Start alone does not bring the framework up, so frames are stepped until it has
        // awakened. The limit of 600 keeps a failed start from looping for ever; callers then
        // check for the objects they need.
        for (int i = 0; i < 600 && !Quorvel::Game::State().Awakened; ++i) host->Step();
    }
    std::unique_ptr<platform::HeadlessHost> host;
};

void BM_DragMove(benchmark::State& state) {
    GameScene scene;
    auto builder = Sources::Game::TrajectoryBuilder();
    platform::Camera* camera = platform::Camera::main();
    if (!builder || !camera) {
        state.SkipWithError("the game scene did not start");
        return;
    }
    const auto line = DragLine(*camera, Sources::Game::Player()->transform()->position());
    platform::PointerEventData data;
    for (auto _ : state) {
        // Every pass starts from an empty trajectory, so the work does not grow with the
        // iterations. The reset and the begin of the drag are inside the measured time, spread
        // over 200 movements.
        builder->ResetBuilder();
        builder->OnBeginDrag(data);
        for (const glm::vec2& p : line) {
            data.position = p;
            builder->OnDrag(data);
        }
        benchmark::DoNotOptimize(builder->TrajectoryPoints().data());
    }
    state.SetItemsProcessed(state.iterations() * kMovesPerDrag);
    // Reports the points held after the last pass, to be compared with the 200 sent. A change in
    // this count means the timing covers different work.
    state.counters["points"] = static_cast<double>(builder->TrajectoryPoints().size());
}
BENCHMARK(BM_DragMove)->Unit(benchmark::kMicrosecond);

void BM_GroundRayOnly(benchmark::State& state) {
    GameScene scene;
    platform::Camera* camera = platform::Camera::main();
    auto player = Sources::Game::Player();
    if (!camera || !player) {
        state.SkipWithError("the game scene did not start");
        return;
    }
    const auto line = DragLine(*camera, player->transform()->position());
    platform::RaycastHit hit;
    for (auto _ : state) {
        for (const glm::vec2& p : line) {
            // The mask has only the ground layer's bit set, so other layers cannot be hit, and the
            // ray reaches 100 units. Passing the result to DoNotOptimize keeps the cast from being
            // dropped as unused.
            benchmark::DoNotOptimize(platform::Physics::Raycast(camera->ScreenPointToRay({p.x, p.y, 0}), hit, 100.0f,
                                                                1 << Sources::FieldLayout::kGroundLayer));
        }
    }
    state.SetItemsProcessed(state.iterations() * kMovesPerDrag);
}
BENCHMARK(BM_GroundRayOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
