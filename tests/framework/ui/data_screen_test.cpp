// The main camera's view in world units.

#include <gtest/gtest.h>

#include "framework/ui/data_screen.h"
#include "platform/app/random.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "tests/support/headless_test.h"

namespace {

class DataScreenTest : public axe_test::HeadlessTest {};

TEST_F(DataScreenTest, TheViewOfAnOrthographicCameraAndRandomPointsInsideIt) {
    Quorvel::DataScreen none;  // no camera yet: nothing is read
    EXPECT_EQ(none.width(), 0.0f);

    host->SetScreenSize(1080, 1920);
    auto* go = platform::GameObject::Create("Main Camera");
    // The main camera is looked up by this tag, so it must be set before the view is read.
    go->SetTag("MainCamera");
    auto* camera = go->AddComponent<platform::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 8;
    ASSERT_EQ(platform::Camera::main(), camera);

    Quorvel::DataScreen screen;
    // 1080 / 1920 gives 0.5625; twice the size of 8 gives a height of 16, and 16 × 0.5625 a width
    // of 9, centred on the camera.
    EXPECT_FLOAT_EQ(screen.aspect(), 0.5625f);
    EXPECT_FLOAT_EQ(screen.height(), 16);
    EXPECT_FLOAT_EQ(screen.width(), 9);
    EXPECT_FLOAT_EQ(screen.xMin(), -4.5f);
    EXPECT_FLOAT_EQ(screen.yMax(), 8);
    EXPECT_FLOAT_EQ(screen.halfWidth(), 4.5f);
    for (int i = 0; i < 200; ++i) {
        // The argument is a margin from the edges: 4.5 - 0.5 leaves ±4, and 8 - 1 leaves ±7. Many
        // draws make a stray point likely to show.
        const float x = screen.GetRandomX(0.5f), y = screen.GetRandomY(1);
        EXPECT_GE(x, -4.0f);
        EXPECT_LE(x, 4.0f);
        EXPECT_GE(y, -7.0f);
        EXPECT_LE(y, 7.0f);
    }
}

}  // namespace
