// One engine frame of 300 robot objects through the component path: each moves its Rigidbody in
// Update and casts six probe rays and one beam ray through Physics::Raycast in FixedUpdate; the
// frame's physics step syncs the trigger boxes and reports their overlaps.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "platform/core/time.h"
#include "platform/host/headless_host.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/script.h"

namespace {

using namespace platform;

// Measures what a robot crowd costs when it runs as scripts, colliders and rigidbodies instead of
// direct calls on a collision world. The benchmark builds one barricade and a field of kinematic
// trigger robots, then times whole host steps of 0.02 seconds. In those steps a robot's Update
// asks its Rigidbody to move, and its FixedUpdate casts rays from the transform's position. Layers
// tie the parts together: the ray masks find only objects whose layer was set to match.
constexpr int kRobotLayer = 8;
constexpr int kBarricadeLayer = 9;
constexpr int kObstacleMask = 1 << kRobotLayer | 1 << kBarricadeLayer;
constexpr int kBeamMask = 1 << kBarricadeLayer;
const glm::vec3 kProbes[6] = {{0.35f, 0.9f, -0.55f},  {-0.35f, 0.9f, -0.55f}, {0.35f, 0.1f, -0.55f},
                              {-0.35f, 0.1f, -0.55f}, {0.0f, 0.5f, -0.55f},   {0.0f, 0.2f, -0.55f}};
// Robots stand at height 0.5, so the beam runs at 0.5, within the barricade's span of 0 to 2.
const glm::vec3 kBeam{0.0f, 0.0f, -0.55f};

class Robot : public Script {
public:
    // Must be set before the first step, because Update uses it without a null check.
    Rigidbody* body = nullptr;
    float depth = 0;
    long long hits = 0;

protected:
    void Update() override {
        glm::vec3 p = body->position();
        p.z -= 1.5f * Time::deltaTime();
        // Wraps by the field's depth, keeping the spacing between robots: at 300 robots 4.98
        // becomes about 50.01. With depth left at 0 the robot would walk on past the line.
        if (p.z < 5.0f) p.z += depth;
        body->MovePosition(p);
    }
    void FixedUpdate() override {
        const glm::vec3 p = transform()->position();
        const glm::vec3 forward{0, 0, -1};
        for (const glm::vec3& probe : kProbes) hits += Physics::Raycast(p + probe, forward, 0.5f, kObstacleMask);
        hits += Physics::Raycast(p + kBeam, forward, 10.0f, kBeamMask);
    }
};

void BM_ComponentFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    HeadlessHost::Options options;
    options.runBeforeFirstScene = false;
    HeadlessHost host(options);
    host.Start();
    const float width = std::sqrt(static_cast<float>(count) * 4.0f);
    // Both sides grow with the square root of the count, which holds the density at one robot per
    // 5.2 square units.
    const float depth = width * 1.3f;
    GameObject* barricade = GameObject::Create("barricade");
    barricade->SetLayer(kBarricadeLayer);
    barricade->transform().SetPosition({0, 1, 4});
    barricade->AddComponent<BoxCollider>()->SetSize({6, 2, 0.6f});
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> x(-width * 0.5f, width * 0.5f);
    std::uniform_real_distribution<float> z(5.0f, 5.0f + depth);
    for (int i = 0; i < count; ++i) {
        GameObject* obj = GameObject::Create("robot");
        obj->SetLayer(kRobotLayer);
        obj->transform().SetPosition({x(gen), 0.5f, z(gen)});
        auto* box = obj->AddComponent<BoxCollider>();
        // SetSize is given full edge lengths, not half extents.
        box->SetSize({0.8f, 1.0f, 1.2f});
        box->SetIsTrigger(true);
        auto* body = obj->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        auto* robot = obj->AddComponent<Robot>();
        robot->body = body;
        robot->depth = depth;
    }
    host.Step(0.02f);  // Start runs once
    for (auto _ : state) host.Step(0.02f);
    // Counts seven rays per robot per step, which holds as long as each 0.02 step runs FixedUpdate
    // once. Inverting the rate gives frame time per ray, with all other work of the frame
    // included.
    state.counters["rays"] = benchmark::Counter(static_cast<double>(count * 7) * state.iterations(),
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ComponentFrame)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
