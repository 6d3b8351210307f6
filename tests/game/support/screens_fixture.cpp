/*
 * Drives the game's interface from a test. Set-up installs a scripted store before the scene
 * exists, and StartOnMenu then starts the game and waits for its menu. Text, visibility and press
 * checks go through the same lookup, so they agree that an element switched off, itself or by a
 * parent, is not there. Input goes to the host and is followed by frame steps, since the game
 * reacts only as frames run.
 */
#include "tests/game/support/screens_fixture.h"

#include <gtest/gtest.h>

#include "platform/input/key_code.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace axe_test {

namespace {
const char* const kProducts[] = {"annihilation", "barricades", "no_ads", "no_ads_and_pack", "starter_pack", "mega_pack"};
}

ScreensTest::ScreensTest() {
    // StartOnMenu starts the scene instead, once SetUp has put the screen size and the store in
    // place.
    startInSetUp = false;
    leaveStartScreen = false;
}

void ScreensTest::SetUp() {
    RoundTest::SetUp();
    options.screenWidth = 540;
    options.screenHeight = 960;
    sdk = std::make_shared<platform::sdk::ScriptedPurchasing>();
    for (const char* name : kProducts)
        sdk->Offer(std::string("com.quorvel.axedefence.") + name, {name, "", "USD", 1.99, "$1.99"});
    platform::sdk::Purchasing::Install(sdk);
}

void ScreensTest::TearDown() {
    // Taken out before the base tears down, the reverse of the order in SetUp.
    platform::sdk::Purchasing::Install(nullptr);
    RoundTest::TearDown();
}

void ScreensTest::StartOnMenu() {
    StartGameScene();
    Settle();
    ASSERT_TRUE(Shown("ScreenMenu"));
}

void ScreensTest::InitializeStore() {
    // A failed ASSERT returns from this helper only; the test that called it carries on.
    ASSERT_TRUE(sdk->initializeCalled());
    sdk->SucceedInitialization();
    Step();
}

platform::GameObject* ScreensTest::Find(const std::string& path) {
    // "Root/Child/Text" splits into "Root" and "Child/Text". Without a slash the position is npos,
    // so substr gives the whole path and the root itself is the answer.
    const std::size_t slash = path.find('/');
    platform::GameObject* root = platform::GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    platform::Transform* t = root->transform().Find(path.substr(slash + 1));
    return t && t->gameObject()->activeInHierarchy() ? t->gameObject() : nullptr;
}

std::string ScreensTest::TextOf(const std::string& path) {
    platform::GameObject* go = Find(path);
    auto* text = go ? go->GetComponent<platform::Text>() : nullptr;
    if (!text) {
        ADD_FAILURE() << "no text shown at " << path;
        return {};
    }
    return text->text;
}

bool ScreensTest::Shown(const std::string& name) { return Find(name) != nullptr; }

bool ScreensTest::Pressable(const std::string& path) {
    platform::GameObject* go = Find(path);
    auto* selectable = go ? go->GetComponent<platform::Selectable>() : nullptr;
    return selectable && selectable->IsInteractable();
}

void ScreensTest::Click(const std::string& path) {
    platform::GameObject* go = Find(path);
    ASSERT_TRUE(go) << "nothing shown at " << path;
    // Corners 0 and 2 lie on a diagonal, so their mean is the centre: (100, 200) and (300, 260)
    // give (200, 230).
    const auto corners = static_cast<platform::RectTransform&>(go->transform()).worldCorners();
    host->Click(glm::vec2((corners[0] + corners[2]) * 0.5f));
    Step();
}

void ScreensTest::Press(const std::string& path) {
    Click(path);
    Step();
    Settle();
}

void ScreensTest::Back() {
    host->PressKey(platform::KeyCode::Escape);
    StepFrames(2);
    Settle();
}

}  // namespace axe_test
