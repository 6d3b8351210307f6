/*
 * Checks how layer names map to numbers and how names combine into a bit mask. The name table is
 * static state shared by the whole process, so a rename made in one test would be seen by the next
 * unless the fixture resets it. Lookups report failure by value: -1 for a name that is not found,
 * an empty string for a number outside 0-31.
 */
#include "platform/physics/layer_mask.h"

#include <gtest/gtest.h>

#include "platform/app/debug.h"
#include "tests/support/log_expectations.h"

namespace platform {
namespace {

class LayerMaskTest : public testing::Test {
protected:
    // Runs after a failed test too, so names such as "Robot" on layer 8 cannot reach a later test.
    void TearDown() override { LayerMask::ResetLayerNames(); }
};

TEST_F(LayerMaskTest, EngineLayersHaveTheirNames) {
    const struct {
        int layer;
        const char* name;
    } names[] = {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {3, ""}, {4, "Water"}, {5, "UI"}, {6, ""}};
    for (const auto& n : names) {
        EXPECT_EQ(LayerMask::LayerToName(n.layer), n.name) << n.layer;
        if (*n.name) {
            EXPECT_EQ(LayerMask::NameToLayer(n.name), n.layer);
        }
    }
    EXPECT_EQ(LayerMask::NameToLayer("Robot"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "an unnamed layer is not found by the empty name";
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
}

TEST_F(LayerMaskTest, GetMaskJoinsNamedLayersAndWarnsOfUnknownOnes) {
    axe_test::ExpectWarning("LayerMask: unknown layer name");
    LayerMask::SetLayerName(8, "Robot");
    LayerMask::SetLayerName(31, "Axe");
    EXPECT_EQ(LayerMask::NameToLayer("Robot"), 8);
    LogCapture log;
    const LayerMask mask = LayerMask::GetMask("Robot", "Axe", std::string("Water"), "Barricad");
    // Layers 8, 31 and 4 give 256, 2^31 and 16; the misspelt name adds no bit. The comparison is
    // unsigned because bit 31 is the sign bit of a 32-bit int.
    EXPECT_EQ(static_cast<unsigned>(mask.value), (1u << 8) | (1u << 31) | (1u << 4));
    EXPECT_TRUE(mask.Contains(31));
    EXPECT_FALSE(mask.Contains(0));
    EXPECT_FALSE(mask.Contains(32));
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "unknown layer name \"Barricad\""));
    EXPECT_EQ(LayerMask::GetMask(), 0);
}

TEST_F(LayerMaskTest, RenamingAndBadLayers) {
    axe_test::ExpectError("LayerMask: layer");
    LogCapture log;
    LayerMask::SetLayerName(40, "Nope");
    EXPECT_TRUE(log.Contains(LogChannel::Error, "layer 40 is outside 0-31"));
    LayerMask::SetLayerName(9, "UI");  // a duplicate name resolves to the lowest layer
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    // With layer 5 unnamed, layer 9 is the lowest one still called "UI", so the lookup moves
    // there.
    LayerMask::SetLayerName(5, "");
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 9);
    LayerMask::ResetLayerNames();
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::LayerToName(9), "");
}

}  // namespace
}  // namespace platform
