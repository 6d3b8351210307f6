/*
 * Builds small hierarchies of game objects and checks what their transforms report: world and
 * local poses, Euler conversion, look direction, child order and pose versions. Objects are linked
 * with SetParent and then moved, often an ancestor after its descendant, so a world value read
 * later has to take in what changed above it in the meantime. Vectors are compared within a
 * tolerance, nodes by their address, and versions only for having changed or grown, so the tests
 * don't depend on the step by which a version counts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/game_object.h"
#include "tests/support/headless_test.h"
#include "tests/support/log_expectations.h"

using namespace platform;

namespace {
// The tolerance is absolute and per axis: 1e-4 leaves room for float rounding in composed
// rotations at the small coordinates used here.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

class TransformTest : public axe_test::HeadlessTest {};

TEST_F(TransformTest, WorldPoseComposesParentTranslationRotationAndScale) {
    Transform& parent = GameObject::Create("P")->transform();
    Transform& child = GameObject::Create("C")->transform();
    // Linked before the parent is moved, so the child's world pose has to follow changes made to
    // the parent afterwards.
    child.SetParent(&parent, false);
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});  // turns +Z toward +X
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});

    // Scale comes first, then rotation, then translation: local (0, 0, 1) doubles to (0, 0, 2),
    // turns to (2, 0, 0) and moves by 10 to (12, 0, 0).
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(child.InverseTransformPoint(child.position()), {0, 0, 0});

    child.SetPosition({10, 4, 0});  // a world position lands back in parent space
    // The same steps undone: (10, 4, 0) less the parent's position is (0, 4, 0), the turn about Y
    // leaves that alone, and halving gives (0, 2, 0).
    ExpectNear(child.localPosition(), {0, 2, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseOnlyWhenAsked) {
    axe_test::ExpectError("Cannot make");
    Transform& parent = GameObject::Create("P")->transform();
    parent.SetPosition({5, 0, 0});
    Transform& a = GameObject::Create("A")->transform();
    Transform& b = GameObject::Create("B")->transform();
    a.SetPosition({1, 1, 1});
    b.SetPosition({1, 1, 1});
    a.SetParent(&parent, true);
    b.SetParent(&parent, false);
    // Keeping the world pose rewrites the local one, 1 - 5 = -4 on X. Keeping the local pose moves
    // the node in the world instead, 1 + 5 = 6.
    ExpectNear(a.position(), {1, 1, 1});
    ExpectNear(a.localPosition(), {-4, 1, 1});
    ExpectNear(b.position(), {6, 1, 1});
    EXPECT_EQ(parent.childCount(), 2);
    EXPECT_EQ(parent.Find("B"), &b);

    // Accepting this would close a loop between the two nodes, and a walk up the parents would
    // never end. The refusal leaves the parent a root and logs an error.
    parent.SetParent(&a);  // a parent under its own child is refused
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_TRUE(log->Contains(LogChannel::Error, "descendant"));
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 200, 300}, {350, 10, 20}, {45, 90, 0}};
    for (const glm::vec3& e : cases) {
        const glm::quat q = EulerToQuat(e);
        // The rotations are compared, not the angles, since different triples can describe one
        // rotation. Likewise q and -q are the same rotation, hence the absolute value. A dot
        // product within 1e-4 of 1 allows about 1.6 degrees.
        const glm::quat back = EulerToQuat(QuatToEuler(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(QuatToEuler(EulerToQuat({30, 0, 0})), {30, 0, 0});
    // Angles come back counted upwards from 0, so -90 is reported as 270.
    ExpectNear(QuatToEuler(EulerToQuat({0, -90, 0})), {0, 270, 0});
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    Transform& t = GameObject::Create("Eye")->transform();
    t.SetPosition({0, 10, -10});
    t.LookAt({0, 0, 0});
    ExpectNear(t.forward(), glm::normalize(glm::vec3(0, -1, 1)));
    // The forward check says nothing about roll: an eye turned upside down would pass it, but not
    // this one.
    EXPECT_GT(t.up().y, 0.0f);
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    Transform& p = GameObject::Create("P")->transform();
    Transform* kids[3];
    for (int i = 0; i < 3; ++i) {
        kids[i] = &GameObject::Create("K" + std::to_string(i))->transform();
        kids[i]->SetParent(&p);
    }
    kids[2]->SetAsFirstSibling();
    kids[0]->SetAsLastSibling();
    // From K0 K1 K2, the first call gives K2 K0 K1 and the second K2 K1 K0.
    EXPECT_EQ(p.GetChild(0), kids[2]);
    EXPECT_EQ(p.GetChild(1), kids[1]);
    EXPECT_EQ(p.GetChild(2), kids[0]);
    EXPECT_EQ(kids[0]->GetSiblingIndex(), 2);
}

// Caches (the physics scene's colliders) compare a node's pose version with the one they synced
// at: it must move whenever the node or anything above it moves or is reparented, and only then.
TEST_F(TransformTest, APoseVersionMovesWithTheNodeAndItsAncestorsOnly) {
    Transform& root = GameObject::Create("Root")->transform();
    Transform& bone = GameObject::Create("Bone")->transform();
    Transform& tip = GameObject::Create("Tip")->transform();
    Transform& sibling = GameObject::Create("Sibling")->transform();
    // The links are made before the first snapshot, so the version changes they cause aren't
    // counted against a case.
    bone.SetParent(&root, false);
    tip.SetParent(&bone, false);
    sibling.SetParent(&root, false);

    struct Seen {
        std::uint64_t root, bone, tip, sibling;
    };
    auto seen = [&] { return Seen{root.poseVersion(), bone.poseVersion(), tip.poseVersion(), sibling.poseVersion()}; };
    struct Case {
        const char* change;
        std::function<void()> apply;
        // Whether each node's version must change. False matters as much as true: it catches a
        // change that spreads to a parent or a sibling.
        bool root, bone, tip, sibling;
    };
    // The cases run in order on the same nodes. Between them only versions are read, not world
    // poses, so the second turn of the bone meets a node whose pose this test hasn't asked for
    // since the first.
    const Case cases[] = {
        {"the root moves", [&] { root.SetPosition({1, 0, 0}); }, true, true, true, true},
        {"a bone turns", [&] { bone.SetLocalRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0))); }, false, true, true, false},
        {"the tip scales", [&] { tip.SetLocalScale({2, 2, 2}); }, false, false, true, false},
        {"the same bone turns again, still dirty", [&] { bone.SetLocalRotation(glm::angleAxis(0.7f, glm::vec3(0, 1, 0))); }, false, true, true, false},
        {"the sibling moves", [&] { sibling.SetLocalPosition({0, 1, 0}); }, false, false, false, true},
    };
    for (const Case& c : cases) {
        const Seen before = seen();
        c.apply();
        const Seen after = seen();
        EXPECT_EQ(after.root != before.root, c.root) << c.change;
        EXPECT_EQ(after.bone != before.bone, c.bone) << c.change;
        EXPECT_EQ(after.tip != before.tip, c.tip) << c.change;
        EXPECT_EQ(after.sibling != before.sibling, c.sibling) << c.change;
    }

    // Moved under a fresh parent that has counted little, a busy node's version still grows, and
    // so does its child's.
    for (int i = 0; i < 50; ++i) bone.SetLocalPosition({0, 0, float(i)});
    Transform& fresh = GameObject::Create("Fresh")->transform();
    const Seen before = seen();
    bone.SetParent(&fresh, true);
    // Growth is required, not mere difference: a version that fell back could later reach a number
    // a cache already holds, and the cache would take its old pose for current.
    EXPECT_GT(bone.poseVersion(), before.bone);
    EXPECT_GT(tip.poseVersion(), before.tip);
    bone.SetParent(nullptr, true);
    EXPECT_GT(tip.poseVersion(), before.tip);
}

TEST_F(TransformTest, TurningBoneAfterBoneKeepsEveryWorldPoseRight) {
    // A chain of unit arms, each turned a quarter about Y one after the other, read only at the end.
    std::vector<Transform*> chain;
    for (int i = 0; i < 4; ++i) {
        chain.push_back(&GameObject::Create("Arm" + std::to_string(i))->transform());
        if (i > 0) {
            chain[i]->SetParent(chain[i - 1], false);
            chain[i]->SetLocalPosition({1, 0, 0});
        }
    }
    // Reading the straight chain first means that any pose remembered here is out of date after
    // the turns below.
    ExpectNear(chain[3]->position(), {3, 0, 0});
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    chain[2]->SetLocalRotation(quarter);
    chain[1]->SetLocalRotation(quarter);
    chain[0]->SetLocalPosition({0, 5, 0});
    // A quarter turn about Y takes +X to -Z. Arm 2 therefore sits at (1, 5, -1), and after its own
    // turn, half a circle in all, arm 3 lies one unit back along X at (0, 5, -1).
    ExpectNear(chain[1]->position(), {1, 5, 0});
    ExpectNear(chain[2]->position(), {1, 5, -1});
    ExpectNear(chain[3]->position(), {0, 5, -1});
    // Read in the middle, then turned below and above: nothing stale is kept.
    chain[3]->SetLocalRotation(quarter);
    chain[0]->SetLocalRotation(quarter);
    // Arm 3's own turn doesn't move its origin. The root's turn takes its offset from the root,
    // (0, 0, -1), to (-1, 0, 0).
    ExpectNear(chain[3]->position(), {-1, 5, 0});
}
