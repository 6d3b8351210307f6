/*
 * Checks VexaExtension::SetActive, which takes a component and switches the GameObject that
 * carries it, either for one component or for a whole collection. The two forms treat a missing
 * component differently: alone it logs a warning, within a collection it is passed over silently.
 */
#include "framework/common/vexa_extension.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/script.h"
#include "tests/support/headless_test.h"
#include "tests/support/log_expectations.h"

using namespace platform;

namespace {
struct Panel : Script {};
}  // namespace

class VexaExtensionTest : public axe_test::HeadlessTest {};

TEST_F(VexaExtensionTest, SetActiveShowsAndHidesTheCarryingObjectWithItsChildren) {
    axe_test::ExpectWarning("SetActive: no component to show or hide");
    GameObject* screen = GameObject::Create("Screen");
    GameObject* child = GameObject::Create("Child");
    child->transform().SetParent(&screen->transform(), false);
    auto* panel = screen->AddComponent<Panel>();

    VexaExtension::SetActive(panel, false);
    EXPECT_FALSE(screen->activeSelf());
    // Only the screen's own flag was changed. The child is hidden through its parent, so it shows
    // again as soon as the screen does.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(panel->isActiveAndEnabled());
    VexaExtension::SetActive(panel, true);
    EXPECT_TRUE(child->activeInHierarchy());

    // The cast gives the null pointer a component type, which a bare nullptr lacks.
    VexaExtension::SetActive(static_cast<Panel*>(nullptr), false);
    EXPECT_TRUE(log->Contains(LogChannel::Warning, "SetActive"));
}

TEST_F(VexaExtensionTest, ArrayFormsSkipMissingElements) {
    auto* a = GameObject::Create("A")->AddComponent<Panel>();
    auto* b = GameObject::Create("B")->AddComponent<Panel>();
    auto* gone = GameObject::Create("Gone")->AddComponent<Panel>();
    // Taken while the object is alive, so that after the Step it is a reference to something
    // destroyed and not merely an empty one.
    Ref<Panel> goneRef(gone);
    Destroy(gone->gameObject());
    Step();

    VexaExtension::SetActive(std::vector<Panel*>{a, nullptr, b}, false);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // Covers a live, a destroyed and an empty reference in one call; `b` is left out and must stay
    // hidden.
    VexaExtension::SetActive(std::array<Ref<Panel>, 3>{Ref<Panel>(a), goneRef, Ref<Panel>()}, true);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_TRUE(log->Lines(LogChannel::Warning).empty());
}
