/*
 * Checks the transform arithmetic and the child lists with poses small enough to work out by hand.
 * Positions set on one transform are read back through its parent, in world and in local space.
 * Vectors are compared with a tolerance because they pass through quaternions and float rounding;
 * child order and parent links are compared exactly.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/game_object.h"
#include "tests/support/headless_test.h"
#include "tests/support/log_expectations.h"

using namespace platform;

namespace {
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
    child.SetParent(&parent, false);
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});  // turns +Z toward +X
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});

    // The child's local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by 10 to
    // (12, 0, 0).
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(child.InverseTransformPoint(child.position()), {0, 0, 0});

    child.SetPosition({10, 4, 0});  // a world position lands back in parent space
    // Backwards: (10, 4, 0) less the parent's position is (0, 4, 0), the turn about Y leaves it
    // alone, and half of it is (0, 2, 0).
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
    // With true the local position absorbs the parent's offset, 1 - 5 = -4. With false the local
    // (1, 1, 1) stays and the world x becomes 6.
    a.SetParent(&parent, true);
    b.SetParent(&parent, false);
    ExpectNear(a.position(), {1, 1, 1});
    ExpectNear(a.localPosition(), {-4, 1, 1});
    ExpectNear(b.position(), {6, 1, 1});
    EXPECT_EQ(parent.childCount(), 2);
    EXPECT_EQ(parent.Find("B"), &b);

    // Accepting this would close a loop in the hierarchy. The call logs an error and the parent
    // stays a root.
    parent.SetParent(&a);  // a parent under its own child is refused
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_TRUE(log->Contains(LogChannel::Error, "descendant"));
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 200, 300}, {350, 10, 20}, {45, 90, 0}};
    for (const glm::vec3& e : cases) {
        const glm::quat q = EulerToQuat(e);
        const glm::quat back = EulerToQuat(QuatToEuler(q));
        // A quaternion and its negative describe the same rotation, so the dot product may be 1 or
        // -1. Comparing rotations also allows different angles for the same pose.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(QuatToEuler(EulerToQuat({30, 0, 0})), {30, 0, 0});
    // Negative angles come back as their positive equivalent, -90 as 270.
    ExpectNear(QuatToEuler(EulerToQuat({0, -90, 0})), {0, 270, 0});
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    Transform& t = GameObject::Create("Eye")->transform();
    t.SetPosition({0, 10, -10});
    t.LookAt({0, 0, 0});
    // From (0, 10, -10) to the origin the direction is (0, -10, 10), normalised. The check on up
    // rules out a solution rolled upside down.
    ExpectNear(t.forward(), glm::normalize(glm::vec3(0, -1, 1)));
    EXPECT_GT(t.up().y, 0.0f);
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    Transform& p = GameObject::Create("P")->transform();
    Transform* kids[3];
    for (int i = 0; i < 3; ++i) {
        kids[i] = &GameObject::Create("K" + std::to_string(i))->transform();
        kids[i]->SetParent(&p);
    }
    // The order goes from K0 K1 K2 to K2 K0 K1, and after the next call to K2 K1 K0.
    kids[2]->SetAsFirstSibling();
    kids[0]->SetAsLastSibling();
    EXPECT_EQ(p.GetChild(0), kids[2]);
    EXPECT_EQ(p.GetChild(1), kids[1]);
    EXPECT_EQ(p.GetChild(2), kids[0]);
    EXPECT_EQ(kids[0]->GetSiblingIndex(), 2);
}
