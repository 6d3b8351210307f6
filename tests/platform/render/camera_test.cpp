/*
 * Checks that a camera converts between screen and world consistently, in perspective and
 * orthographic projection. Screen points carry pixels in x and y and depth in z, with y growing
 * upward. The tagged camera is also the one looked up as main, so losing the tag must lose the
 * lookup.
 */
#include <gtest/gtest.h>

#include "platform/app/screen.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "tests/support/headless_test.h"

using namespace platform;

class CameraTest : public axe_test::HeadlessTest {
protected:
    // Placed off the origin and turned about two axes, so a mistake in position or rotation is not
    // hidden by zeros.
    Camera* MakeCamera(bool ortho) {
        GameObject* obj = GameObject::Create("Main Camera");
        obj->SetTag("MainCamera");
        obj->transform().SetPosition({0, 8, -6});
        obj->transform().SetEulerAngles({50, 10, 0});
        auto* cam = obj->AddComponent<Camera>();
        cam->orthographic = ortho;
        return cam;
    }
};

TEST_F(CameraTest, ScreenAndWorldRoundTripInBothProjections) {
    host->SetScreenSize(540, 960);
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera(ortho);
        // Includes the lower-left pixel and the last one of a 540x960 screen, at several depths.
        const glm::vec3 screenPoints[] = {{270, 480, 10}, {0, 0, 3}, {539, 959, 25}, {100, 800, 1}};
        for (const glm::vec3& sp : screenPoints) {
            const glm::vec3 world = cam->ScreenToWorldPoint(sp);
            const glm::vec3 back = cam->WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, sp.x, 0.05f) << ortho;
            EXPECT_NEAR(back.y, sp.y, 0.05f) << ortho;
            EXPECT_NEAR(back.z, sp.z, 1e-3f) << ortho;
            const Ray ray = cam->ScreenPointToRay(sp);
            const glm::vec3 toWorld = world - ray.origin;  // the world point lies on the ray
            // The cross product vanishes when the offset from the ray's origin is parallel to its
            // direction.
            EXPECT_NEAR(glm::length(glm::cross(toWorld, ray.direction)), 0.0f, 1e-3f) << ortho;
        }
        Destroy(cam->gameObject());
        // Lets the destruction take effect before the next camera is made.
        Step();
    }
}

TEST_F(CameraTest, CentreRayLooksForwardAndMainNeedsTheTag) {
    Camera* cam = MakeCamera(false);
    EXPECT_EQ(Camera::main(), cam);
    const Ray ray = cam->ScreenPointToRay({Screen::width() / 2.0f, Screen::height() / 2.0f, 0});
    const glm::vec3 f = cam->transform()->forward();
    EXPECT_NEAR(glm::dot(ray.direction, f), 1.0f, 1e-4f);
    // Points above the centre of the screen are above the forward axis.
    const glm::vec3 high = cam->ScreenToWorldPoint({Screen::width() / 2.0f, Screen::height() * 0.9f, 10});
    // A point at 0.9 of the height lies above the middle, so its offset has a positive part along
    // the camera's up.
    EXPECT_GT(glm::dot(high - cam->transform()->position(), cam->transform()->up()), 0.0f);
    cam->gameObject()->SetTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
}
