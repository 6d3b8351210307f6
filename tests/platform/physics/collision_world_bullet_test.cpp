// Random scenes built both in our collision world and in Bullet's collision module: the same
// nearest ray hits and the same overlapping trigger pairs, also after shapes have moved.

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "platform/physics/collision_world.h"

namespace platform {
namespace {

constexpr float kDistanceTolerance = 2e-3f;
// Bullet's default ray cast against convex shapes ends within 0.01 of the surface.
constexpr float kBulletSurfaceSlack = 0.011f;

struct ShapeDesc {
    bool sphere = false;
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 half{0.5f};
    float radius = 0.5f;
    int layer = 0;
    bool trigger = false;
};

class Rng {
public:
    explicit Rng(unsigned seed) : _gen(seed) {}
    float Range(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(_gen); }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_gen); }
    bool Chance(float p) { return Range(0.0f, 1.0f) < p; }
    glm::quat Rotation() {
        const glm::vec3 axis = glm::normalize(glm::vec3(Range(-1, 1), Range(-1, 1), Range(-1, 1)) + glm::vec3(1e-3f));
        return glm::angleAxis(Range(0.0f, 6.2831853f), axis);
    }
    glm::vec3 Point(float extent) { return {Range(-extent, extent), Range(-extent * 0.5f, extent * 0.5f), Range(-extent, extent)}; }

private:
    std::mt19937 _gen;
};

ShapeDesc RandomShape(Rng& rng, float extent) {
    ShapeDesc s;
    s.sphere = rng.Chance(0.35f);
    s.center = rng.Point(extent);
    s.rotation = rng.Chance(0.2f) ? glm::quat(1, 0, 0, 0) : rng.Rotation();
    s.half = {rng.Range(0.1f, 1.2f), rng.Range(0.1f, 1.2f), rng.Range(0.1f, 1.2f)};
    s.radius = rng.Range(0.1f, 1.0f);
    s.layer = rng.Int(0, 3);
    s.trigger = rng.Chance(0.5f);
    return s;
}

btVector3 Bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }

// The Bullet side of a scene; each object's user index is the shape's position in the scene list.
class BulletScene {
public:
    BulletScene() : _dispatcher(&_config), _world(&_dispatcher, &_broadphase, &_config) {}
    ~BulletScene() {
        for (auto& o : _objects) _world.removeCollisionObject(o.get());
    }

    void Add(const ShapeDesc& s) {
        if (s.sphere) {
            _shapes.push_back(std::make_unique<btSphereShape>(s.radius));
        } else {
            _shapes.push_back(SharpBox(s.half));
        }
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(_shapes.back().get());
        object->setUserIndex(static_cast<int>(_objects.size()));
        _objects.push_back(std::move(object));
        _specs.push_back(s);
        Pose(_objects.size() - 1, s);
        _world.addCollisionObject(_objects.back().get());
    }

    // Nearest hit on an accepted shape that does not contain the origin; -1 when none. Bullet's
    // broadphase picks the candidates; boxes are then cut by Bullet's exact slab test in the box's
    // frame (its convex cast would add a 0.01 slack and, on sharp boxes, some false hits), spheres
    // by its default convex cast.
    int Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, int mask, bool triggers,
                float& distance) {
        struct Nearest : btCollisionWorld::RayResultCallback {
            BulletScene* scene = nullptr;
            btVector3 from, to;
            int mask = 0;
            bool triggers = true;
            mutable int best = -1;
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                const int i = object->getUserIndex();
                const ShapeDesc& s = scene->_specs[i];
                if ((mask >> s.layer & 1) == 0 || (!triggers && s.trigger) || scene->Contains(i, from)) return false;
                if (s.sphere) return true;
                const btTransform& t = object->getWorldTransform();
                btScalar lambda = m_closestHitFraction;
                btVector3 normal;
                const btVector3 half = Bt(s.half);
                if (btRayAabb(t.invXform(from), t.invXform(to), -half, half, lambda, normal) &&
                    lambda < m_closestHitFraction) {
                    const_cast<Nearest*>(this)->m_closestHitFraction = lambda;
                    best = i;
                }
                return false;
            }
            btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
                if (r.m_hitFraction < m_closestHitFraction) {
                    m_closestHitFraction = r.m_hitFraction;
                    best = r.m_collisionObject->getUserIndex();
                }
                return m_closestHitFraction;
            }
        } cb;
        cb.scene = this;
        cb.from = Bt(origin);
        cb.to = Bt(origin + dir * maxDistance);
        cb.mask = mask;
        cb.triggers = triggers;
        _world.rayTest(cb.from, cb.to, cb);
        distance = cb.m_closestHitFraction * maxDistance;
        return cb.best;
    }

    // Deepest signed distance of every pair Bullet's narrowphase reports (negative: penetrating).
    std::map<std::pair<int, int>, float> PairDistances() {
        _world.performDiscreteCollisionDetection();
        std::map<std::pair<int, int>, float> out;
        btDispatcher* d = _world.getDispatcher();
        for (int m = 0; m < d->getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = d->getManifoldByIndexInternal(m);
            if (manifold->getNumContacts() == 0) continue;
            int a = manifold->getBody0()->getUserIndex();
            int b = manifold->getBody1()->getUserIndex();
            if (a > b) std::swap(a, b);
            float deepest = 1e9f;
            for (int c = 0; c < manifold->getNumContacts(); ++c) {
                deepest = std::min(deepest, static_cast<float>(manifold->getContactPoint(c).getDistance()));
            }
            auto [it, inserted] = out.emplace(std::make_pair(a, b), deepest);
            if (!inserted) it->second = std::min(it->second, deepest);
        }
        return out;
    }

    // Containment as Bullet's own shapes see it.
    bool Contains(int i, const btVector3& point) const {
        const btVector3 local = _objects[i]->getWorldTransform().invXform(point);
        if (_specs[i].sphere) return local.length() <= _specs[i].radius;
        return static_cast<const btBoxShape*>(_shapes[i].get())->isInside(local, 0.0f);
    }

private:
    // Bullet's GJK-based tests round a box's edges by its collision margin; without one the box
    // is the same sharp box as ours.
    static std::unique_ptr<btCollisionShape> SharpBox(const glm::vec3& half) {
        auto box = std::make_unique<btBoxShape>(Bt(half));
        box->setMargin(0.0f);
        return box;
    }

    void Pose(std::size_t i, const ShapeDesc& s) {
        btTransform t;
        t.setOrigin(Bt(s.center));
        t.setRotation(btQuaternion(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w));
        _objects[i]->setWorldTransform(t);
    }

    btDefaultCollisionConfiguration _config;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btCollisionWorld _world;
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    std::vector<std::unique_ptr<btCollisionObject>> _objects;
    std::vector<ShapeDesc> _specs;
};

// Grows (by > 0) or shrinks a shape by a margin on every side.
ShapeDesc Inflated(ShapeDesc s, float by) {
    s.half = glm::max(s.half + glm::vec3(by), glm::vec3(0.0f));
    s.radius = std::max(0.0f, s.radius + by);
    return s;
}

bool OurOverlap(const ShapeDesc& a, const ShapeDesc& b) {
    CollisionWorld w;
    const auto add = [&](const ShapeDesc& s) {
        ShapeSettings settings;
        settings.isTrigger = true;
        return s.sphere ? w.AddSphere(s.center, s.radius, settings) : w.AddBox(s.center, s.rotation, s.half, settings);
    };
    add(a);
    add(b);
    return !w.Step().empty();
}

class OurScene {
public:
    explicit OurScene(float cellSize) : world(cellSize) {}
    void Add(const ShapeDesc& s, std::uint64_t id) {
        ShapeSettings settings;
        settings.layer = s.layer;
        settings.isTrigger = s.trigger;
        settings.userId = id;
        handles.push_back(s.sphere ? world.AddSphere(s.center, s.radius, settings)
                                   : world.AddBox(s.center, s.rotation, s.half, settings));
    }
    void Move(std::size_t i, const ShapeDesc& s) {
        if (s.sphere) {
            world.SetSphere(handles[i], s.center, s.radius);
        } else {
            world.SetBox(handles[i], s.center, s.rotation, s.half);
        }
    }
    CollisionWorld world;
    std::vector<ShapeHandle> handles;
};

struct Tally {
    int rays = 0;
    int rayHits = 0;
    int grazes = 0;
    int pairs = 0;
    int separatedPairs = 0;
};

// Our answer for the ray with every shape grown (or shrunk) by the slack of Bullet's ray cast.
int NearestInflated(const std::vector<ShapeDesc>& shapes, float by, const glm::vec3& origin, const glm::vec3& dir,
                    float maxDistance, int mask, QueryTriggerInteraction qti) {
    OurScene scene(2.0f);
    for (std::size_t i = 0; i < shapes.size(); ++i) scene.Add(Inflated(shapes[i], by), i);
    WorldRaycastHit hit;
    return scene.world.Raycast(origin, dir, hit, maxDistance, mask, qti) ? static_cast<int>(hit.userId) : -1;
}

void CompareRays(Rng& rng, OurScene& ours, BulletScene& bullet, const std::vector<ShapeDesc>& shapes, float extent,
                 Tally& tally) {
    for (int r = 0; r < 150; ++r) {
        const glm::vec3 origin = rng.Point(extent * 1.3f);
        const glm::vec3 dir = glm::normalize(glm::vec3(rng.Range(-1, 1), rng.Range(-0.6f, 0.6f), rng.Range(-1, 1)) +
                                             glm::vec3(1e-4f));
        const float maxDistance = rng.Range(0.5f, 25.0f);
        const int mask = rng.Chance(0.3f) ? rng.Int(1, 15) : LayerMask::AllLayers;
        const bool triggers = rng.Chance(0.6f);
        const auto qti = triggers ? QueryTriggerInteraction::Collide : QueryTriggerInteraction::Ignore;

        WorldRaycastHit hit;
        const int ourIndex = ours.world.Raycast(origin, dir, hit, maxDistance, mask, qti) ? static_cast<int>(hit.userId) : -1;
        float btDistance = 0.0f;
        const int btIndex = bullet.Raycast(origin, dir, maxDistance, mask, triggers, btDistance);
        EXPECT_EQ(ours.world.RaycastAny(origin, dir, maxDistance, mask, qti), ourIndex >= 0)
            << "the first hit found and the nearest one agree on whether there is one";
        ++tally.rays;
        if (ourIndex >= 0) ++tally.rayHits;
        SCOPED_TRACE(testing::Message() << "ray " << r << " from " << origin.x << "," << origin.y << "," << origin.z
                                        << " dir " << dir.x << "," << dir.y << "," << dir.z << " len " << maxDistance
                                        << ": we hit " << ourIndex << " at " << hit.distance << ", Bullet hit "
                                        << btIndex << " at " << btDistance);
        if (ourIndex == btIndex) {
            if (ourIndex < 0) continue;
            if (!shapes[ourIndex].sphere) {
                EXPECT_NEAR(hit.distance, btDistance, kDistanceTolerance);
            } else {
                // Bullet's sphere cast ends once the ray point is within its slack of the surface.
                EXPECT_LE(std::abs(hit.distance - btDistance) * std::abs(glm::dot(dir, hit.normal)), kBulletSurfaceSlack);
            }
            continue;
        }
        // Two surfaces at about the same distance, or a graze within Bullet's slack, may go either
        // way; anything else is a real disagreement.
        const bool tie = ourIndex >= 0 && btIndex >= 0 && std::abs(hit.distance - btDistance) <= kBulletSurfaceSlack;
        const bool graze = NearestInflated(shapes, kBulletSurfaceSlack, origin, dir, maxDistance, mask, qti) == btIndex ||
                           NearestInflated(shapes, -kBulletSurfaceSlack, origin, dir, maxDistance, mask, qti) == btIndex;
        EXPECT_TRUE(tie || graze);
        ++tally.grazes;
    }
}

void ComparePairs(OurScene& ours, BulletScene& bullet, const std::vector<ShapeDesc>& shapes, Tally& tally) {
    ours.world.Step();
    std::map<std::pair<int, int>, bool> ourPairs;
    for (const auto& [a, b] : ours.world.Overlaps()) {
        const auto ia = static_cast<int>(ours.world.Settings(a).userId);
        const auto ib = static_cast<int>(ours.world.Settings(b).userId);
        ourPairs[{std::min(ia, ib), std::max(ia, ib)}] = true;
    }
    const auto distances = bullet.PairDistances();
    for (int a = 0; a < static_cast<int>(shapes.size()); ++a) {
        for (int b = a + 1; b < static_cast<int>(shapes.size()); ++b) {
            if (!shapes[a].trigger && !shapes[b].trigger) continue;
            const bool ourOverlap = ourPairs.count({a, b}) != 0;
            const auto it = distances.find({a, b});
            const float btDistance = it == distances.end() ? 1.0f : it->second;
            SCOPED_TRACE(testing::Message() << "pair " << a << "," << b << " Bullet distance " << btDistance);
            if (btDistance < -kDistanceTolerance) {
                EXPECT_TRUE(ourOverlap);
                ++tally.pairs;
            } else if (btDistance > kDistanceTolerance) {
                // Bullet keeps no point for separated shapes; shrinking ours shows a real disagreement.
                EXPECT_FALSE(ourOverlap && OurOverlap(Inflated(shapes[a], -kDistanceTolerance),
                                                      Inflated(shapes[b], -kDistanceTolerance)));
                ++tally.separatedPairs;
            }
        }
    }
}

class CollisionWorldBullet : public testing::TestWithParam<float> {};

TEST_P(CollisionWorldBullet, RandomScenesAgreeOnRayHitsAndTriggerPairsBeforeAndAfterMoving) {
    const float cellSize = GetParam();
    Tally tally;
    for (unsigned seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Rng rng(seed);
        const float extent = 6.0f;
        std::vector<ShapeDesc> shapes;
        const int count = rng.Int(20, 60);
        for (int i = 0; i < count; ++i) shapes.push_back(RandomShape(rng, extent));
        // A floor too large for the grid's cells takes the path of oversized shapes.
        ShapeDesc floor;
        floor.center = {0.0f, -extent * 0.5f, 0.0f};
        floor.half = {40.0f, 0.3f, 40.0f};
        floor.trigger = seed % 2 == 0;
        shapes.push_back(floor);

        OurScene ours(cellSize);
        BulletScene bullet;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            ours.Add(shapes[i], i);
            bullet.Add(shapes[i]);
        }
        CompareRays(rng, ours, bullet, shapes, extent, tally);
        ComparePairs(ours, bullet, shapes, tally);

        // Move most shapes a little and some far, then ask again without rebuilding anything.
        for (std::size_t i = 0; i + 1 < shapes.size(); ++i) {
            if (rng.Chance(0.25f)) continue;
            ShapeDesc s = shapes[i];
            if (rng.Chance(0.2f)) {
                s = RandomShape(rng, extent);
                s.layer = shapes[i].layer;
                s.trigger = shapes[i].trigger;
                s.sphere = shapes[i].sphere;
            } else {
                s.center += glm::vec3(rng.Range(-0.7f, 0.7f), rng.Range(-0.3f, 0.3f), rng.Range(-0.7f, 0.7f));
                s.rotation = glm::normalize(s.rotation * glm::angleAxis(rng.Range(-0.5f, 0.5f), glm::vec3(0, 1, 0)));
            }
            shapes[i] = s;
            ours.Move(i, s);
        }
        // Bullet's side is rebuilt: only ours is under test for following moves.
        BulletScene moved;
        for (const ShapeDesc& s : shapes) moved.Add(s);
        CompareRays(rng, ours, moved, shapes, extent, tally);
        ComparePairs(ours, moved, shapes, tally);
    }
    // The scenes must have exercised both answers, or agreement means nothing.
    EXPECT_GT(tally.rayHits, tally.rays / 4);
    EXPECT_LT(tally.grazes, tally.rays / 50);
    EXPECT_LT(tally.rayHits, tally.rays);
    EXPECT_GT(tally.pairs, 200);
    EXPECT_GT(tally.separatedPairs, 200);
}

// Small cells push shapes over the per-shape cell limit; large ones put many shapes in a cell.
INSTANTIATE_TEST_SUITE_P(CellSizes, CollisionWorldBullet, testing::Values(0.5f, 2.0f, 8.0f));

}  // namespace
}  // namespace platform
