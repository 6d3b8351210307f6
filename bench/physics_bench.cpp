// One physics step of robot-like trigger boxes walking toward the home, each casting six short
// probe rays and one long beam ray, measured for our collision world, Bullet's collision world
// (btCollisionWorld::rayTest and its pair detection) and a brute-force loop, in the same run.

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/collision_world.h"

namespace {

using platform::CollisionWorld;
using platform::OrientedBox;
using platform::ShapeHandle;
using platform::ShapeSettings;

// Runs the same crowd through three collision back ends, so their times can be compared row by
// row. SpawnRobots and SceneStatics give each back end identical starting boxes; every timed pass
// then walks the robots, copies their positions into the back end, casts seven rays per robot and
// finally looks for overlapping pairs. That order matters, since rays and pairs must see the
// positions of the current pass. A fourth benchmark repeats the pass on a world that has already
// gone through many removals and additions.
constexpr int kRobotLayer = 8;
constexpr int kBarricadeLayer = 9;
constexpr int kGroundLayer = 10;
// Shifts bind tighter than the bitwise or, so this is 256 | 512 = 768: probes see other robots and
// the barricade, but neither ground nor home.
constexpr int kObstacleMask = 1 << kRobotLayer | 1 << kBarricadeLayer;
// Only bit 9 is set (512), so beams pass through the robots in front and stop at nothing but the
// barricade.
constexpr int kBeamMask = 1 << kBarricadeLayer;
constexpr float kStep = 0.02f;
constexpr float kSpeed = 1.5f;
// Half extents: the full robot box is 0.8 wide, 1.0 high and 1.2 long.
const glm::vec3 kRobotHalf{0.4f, 0.5f, 0.6f};
// The w part comes first in this constructor, so this is the rotation that turns nothing.
const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};
// Probe and beam origins on the robot's front, just inside its own box; rays run along -z.
const glm::vec3 kProbes[6] = {{0.35f, 0.9f, -0.55f},  {-0.35f, 0.9f, -0.55f}, {0.35f, 0.1f, -0.55f},
                              {-0.35f, 0.1f, -0.55f}, {0.0f, 0.5f, -0.55f},   {0.0f, 0.2f, -0.55f}};
// Added to a robot centre at height 0.5 this gives height 1.0, the middle of the barricade, which
// spans 0 to 2. Its front face is at z = 4.3, so with a reach of 10 only robots nearer than z =
// 14.85 can hit it.
const glm::vec3 kBeam{0.0f, 0.5f, -0.55f};
const glm::vec3 kForward{0.0f, 0.0f, -1.0f};

// Field area grows with the robot count so the crowd stays as dense as a real wave.
struct Field {
    // The area is 1.3 * 4 * robots, or 5.2 square units per robot at any count; 300 robots get
    // about 34.6 by 45.0. Since depth is computed from width, width must stay declared first:
    // members are initialised in declaration order.
    explicit Field(int robots) : width(std::sqrt(static_cast<float>(robots) * 4.0f)), depth(width * 1.3f) {}
    float width, depth;
};

struct Robot {
    glm::vec3 position;
};

// The same count and seed give the same crowd, which is what lets the benchmarks share one input.
// A centre height of 0.5 with a half height of 0.5 rests each box on the ground's top face at 0.
std::vector<Robot> SpawnRobots(int count, unsigned seed) {
    std::mt19937 gen(seed);
    const Field f(count);
    std::uniform_real_distribution<float> x(-f.width * 0.5f, f.width * 0.5f);
    std::uniform_real_distribution<float> z(5.0f, 5.0f + f.depth);
    std::vector<Robot> robots(count);
    for (auto& r : robots) r.position = {x(gen), 0.5f, z(gen)};
    return robots;
}

// Moves each robot 1.5 * 0.02 = 0.03 units toward -z. One that passes z = 5 is shifted back by the
// whole depth rather than reset, so spacing survives the wrap: with 300 robots, 4.98 becomes about
// 50.01. A single shift is enough because a step is far shorter than the field.
void Walk(std::vector<Robot>& robots, const Field& f) {
    for (auto& r : robots) {
        r.position.z -= kSpeed * kStep;
        if (r.position.z < 5.0f) r.position.z += f.depth;  // back to the spawn line
    }
}

struct Statics {
    glm::vec3 center, half;
    int layer;
};

// The boxes are given as centre and half extents. The ground reaches from -depth / 2 to 1.5 *
// depth, which covers the farthest spawn at 5 + depth as long as depth is at least 10; the
// smallest crowd here, 30, has about 14.2. The home is on layer 0, which is in neither ray mask,
// so it takes part only in the overlap work.
std::vector<Statics> SceneStatics(const Field& f) {
    return {{{0, -0.5f, f.depth * 0.5f}, {f.width, 0.5f, f.depth}, kGroundLayer},  // ground
            {{0, 1.0f, 4.0f}, {3.0f, 1.0f, 0.3f}, kBarricadeLayer},                  // barricade
            {{0, 1.5f, 0.0f}, {2.0f, 1.5f, 1.0f}, 0}};                               // home
}

void BM_CollisionWorld(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Field f(count);
    auto robots = SpawnRobots(count, 7);
    CollisionWorld world(static_cast<float>(state.range(1)) * 0.5f);
    for (const auto& s : SceneStatics(f)) {
        ShapeSettings settings;
        settings.layer = s.layer;
        world.AddBox(s.center, kIdentity, s.half, settings);
    }
    // Filled in robot order, so handles[i] always belongs to robots[i]; the pose update below
    // depends on that.
    std::vector<ShapeHandle> handles;
    for (const auto& r : robots) {
        ShapeSettings settings;
        settings.layer = kRobotLayer;
        settings.isTrigger = true;
        handles.push_back(world.AddBox(r.position, kIdentity, kRobotHalf, settings));
    }
    platform::WorldRaycastHit hit;
    std::int64_t hits = 0;
    for (auto _ : state) {
        Walk(robots, f);
        // All poses are set before the first ray, so a probe meets its neighbours where they stand
        // in this pass, not a mix of old and new places.
        for (std::size_t i = 0; i < robots.size(); ++i) world.SetPose(handles[i], robots[i].position, kIdentity);
        for (const auto& r : robots) {
            // The returned bool is added as 0 or 1; the sum is handed to DoNotOptimize after the
            // loop so the ray results count as used.
            for (const auto& p : kProbes) hits += world.Raycast(r.position + p, kForward, hit, 0.5f, kObstacleMask);
            hits += world.Raycast(r.position + kBeam, kForward, hit, 10.0f, kBeamMask);
        }
        benchmark::DoNotOptimize(world.Step().size());
    }
    benchmark::DoNotOptimize(hits);
    // kIsRate divides the ray count by elapsed time and kInvert turns that over, giving seconds
    // per ray. The time is that of the whole pass, so walking, pose updates and pair finding are
    // spread over the rays too: 300 robots share it among 2100.
    state.counters["rays"] = benchmark::Counter(static_cast<double>(count * 7) * state.iterations(),
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BruteForce(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Field f(count);
    auto robots = SpawnRobots(count, 7);
    std::vector<OrientedBox> boxes;
    std::vector<int> layers;
    for (const auto& s : SceneStatics(f)) {
        boxes.push_back(OrientedBox::FromPose(s.center, kIdentity, s.half));
        layers.push_back(s.layer);
    }
    // The statics come first, so with three of them the robots start at index 3. The position
    // update and the pair loop both use this offset.
    const std::size_t firstRobot = boxes.size();
    for (const auto& r : robots) {
        boxes.push_back(OrientedBox::FromPose(r.position, kIdentity, kRobotHalf));
        layers.push_back(kRobotLayer);
    }
    std::vector<platform::Aabb> bounds(boxes.size());
    std::int64_t hits = 0;
    // Looks for the closest hit in a linear scan. best.distance starts at the ray's full reach and
    // is passed on as the limit for the next box, so it shrinks with each hit: after one at 0.4 on
    // a 0.5 probe, later boxes are tested only up to 0.4.
    const auto ray = [&](const glm::vec3& o, float maxDistance, int mask) {
        platform::RayContact best{maxDistance, {}};
        bool found = false;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            platform::RayContact c;
            // The layer is checked first to spare the box test. For a beam, 512 >> 9 & 1 is 1 for
            // the barricade, while 512 >> 8 & 1 is 0 for a robot.
            if ((mask >> layers[i] & 1) && boxes[i].Raycast(o, kForward, best.distance, c)) {
                best = c;
                found = true;
            }
        }
        return found;
    };
    for (auto _ : state) {
        Walk(robots, f);
        // Only the centre changes, since rotation and half extents stay as built.
        for (std::size_t i = 0; i < robots.size(); ++i) boxes[firstRobot + i].center = robots[i].position;
        for (const auto& r : robots) {
            for (const auto& p : kProbes) hits += ray(r.position + p, 0.5f, kObstacleMask);
            hits += ray(r.position + kBeam, 10.0f, kBeamMask);
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) bounds[i] = boxes[i].Bounds();
        std::int64_t pairs = 0;
        for (std::size_t i = firstRobot; i < boxes.size(); ++i) {
            for (std::size_t j = 0; j < boxes.size(); ++j) {
                // Takes every static but only the robots after i. With firstRobot = 3 and i = 4, j
                // runs over 0, 1, 2 and then 5 onward, which also leaves out the robot itself. Two
                // statics are never paired, because i starts at the first robot.
                if (j >= firstRobot && j <= i) continue;  // trigger pairs once
                // The bounds test goes first, so the dearer oriented-box test runs only for pairs
                // that are already close.
                if (bounds[i].Overlaps(bounds[j]) && boxes[i].Overlaps(boxes[j])) ++pairs;
            }
        }
        benchmark::DoNotOptimize(pairs);
    }
    benchmark::DoNotOptimize(hits);
    state.counters["rays"] = benchmark::Counter(static_cast<double>(count * 7) * state.iterations(),
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Bullet(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Field f(count);
    auto robots = SpawnRobots(count, 7);
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    const auto add = [&](const glm::vec3& c, const glm::vec3& half, int layer, bool trigger) {
        // btBoxShape takes half extents as well, so the same values describe the same box as in
        // the other two worlds.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
        // Marks the robot as a trigger: Bullet still detects its contacts but is told not to
        // respond to them.
        if (trigger) o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // The layer bit is the object's group and -1 lets it meet every group. With the ray's own
        // group also set to -1 below, the ray's mask alone decides what it can hit.
        world.addCollisionObject(o.get(), 1 << layer, -1);
        objects.push_back(std::move(o));
    };
    for (const auto& s : SceneStatics(f)) add(s.center, s.half, s.layer, false);
    const std::size_t firstRobot = objects.size();
    for (const auto& r : robots) add(r.position, kRobotHalf, kRobotLayer, true);
    std::int64_t hits = 0;
    const auto ray = [&](const glm::vec3& o, float maxDistance, int mask) {
        const btVector3 from(o.x, o.y, o.z);
        // Bullet takes end points, not a direction and length: from z = 10 with a reach of 0.5 the
        // ray ends at 9.5. The -z direction is written out here, so a change to kForward must be
        // repeated on this line.
        const btVector3 to = from + btVector3(0, 0, -maxDistance);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_collisionFilterMask = mask;
        cb.m_collisionFilterGroup = -1;
        world.rayTest(from, to, cb);
        return cb.hasHit();
    };
    for (auto _ : state) {
        Walk(robots, f);
        for (std::size_t i = 0; i < robots.size(); ++i) {
            const glm::vec3& p = robots[i].position;
            objects[firstRobot + i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        }
        // rayTest searches the broadphase by bounding box, so the boxes must be brought up to the
        // new transforms before any ray is cast.
        world.updateAabbs();
        for (const auto& r : robots) {
            for (const auto& p : kProbes) hits += ray(r.position + p, 0.5f, kObstacleMask);
            hits += ray(r.position + kBeam, 10.0f, kBeamMask);
        }
        world.performDiscreteCollisionDetection();
        benchmark::DoNotOptimize(dispatcher.getNumManifolds());
    }
    benchmark::DoNotOptimize(hits);
    state.counters["rays"] = benchmark::Counter(static_cast<double>(count * 7) * state.iterations(),
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The same step at 300 robots after a number of spawn and despawn cycles: the cost per ray must
// not grow with the world's history.
void BM_CollisionWorldAfterChurn(benchmark::State& state) {
    const int count = 300;
    const int cycles = static_cast<int>(state.range(0));
    const Field f(count);
    auto robots = SpawnRobots(count, 7);
    CollisionWorld world;
    for (const auto& s : SceneStatics(f)) {
        ShapeSettings settings;
        settings.layer = s.layer;
        world.AddBox(s.center, kIdentity, s.half, settings);
    }
    ShapeSettings robotSettings;
    robotSettings.layer = kRobotLayer;
    robotSettings.isTrigger = true;
    std::vector<ShapeHandle> handles;
    for (const auto& r : robots) handles.push_back(world.AddBox(r.position, kIdentity, kRobotHalf, robotSettings));
    // A separate generator with a fixed seed, so the churn repeats exactly from run to run and the
    // starting crowd is left as it was.
    std::mt19937 gen(3);
    std::uniform_int_distribution<int> pick(0, count - 1);
    std::uniform_real_distribution<float> x(-f.width * 0.5f, f.width * 0.5f);
    std::uniform_real_distribution<float> z(5.0f, 5.0f + f.depth);
    // Runs before the timed loop, so only its after-effects are measured. With the argument 0 it
    // is skipped, and that row is the fresh world to compare with.
    for (int c = 0; c < cycles; ++c) {
        // A robot goes and a new one comes; one physics step between. The newcomer lands anywhere on
        // the field so the crowd keeps the density of the fresh scene and only history differs.
        const int i = pick(gen);
        world.Remove(handles[i]);
        robots[i].position = {x(gen), 0.5f, z(gen)};
        // The new handle must replace the old one at the same index, because the next SetPose loop
        // uses every entry and the old box has been removed.
        handles[i] = world.AddBox(robots[i].position, kIdentity, kRobotHalf, robotSettings);
        Walk(robots, f);
        for (int k = 0; k < count; ++k) world.SetPose(handles[k], robots[k].position, kIdentity);
        world.Step();
    }
    platform::WorldRaycastHit hit;
    std::int64_t hits = 0;
    for (auto _ : state) {
        Walk(robots, f);
        for (int k = 0; k < count; ++k) world.SetPose(handles[k], robots[k].position, kIdentity);
        for (const auto& r : robots) {
            for (const auto& p : kProbes) hits += world.Raycast(r.position + p, kForward, hit, 0.5f, kObstacleMask);
            hits += world.Raycast(r.position + kBeam, kForward, hit, 10.0f, kBeamMask);
        }
        benchmark::DoNotOptimize(world.Step().size());
    }
    benchmark::DoNotOptimize(hits);
    state.counters["rays"] = benchmark::Counter(static_cast<double>(count * 7) * state.iterations(),
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Second argument: the grid's cell edge in half units (4 = the default 2 units). The sweep at 300
// robots is what the default was chosen from.
BENCHMARK(BM_CollisionWorld)
    ->Args({30, 4})->Args({300, 4})->Args({3000, 4})
    ->Args({300, 2})->Args({300, 8})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bullet)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);
// Work grows with the square of the crowd: 3000 robots mean about 4.5 million robot pairs and
// 21,000 rays over 3003 boxes in each pass.
BENCHMARK(BM_BruteForce)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollisionWorldAfterChurn)->Arg(0)->Arg(10000)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
