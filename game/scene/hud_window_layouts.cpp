/*
 * Four interface trees are assembled under a given canvas, and the root of each gets the script
 * that runs it. A builder fills the canvas with a root, has Frame make the panel, adds the script,
 * then adds texts for the script to write and buttons that call back into it. The roots are left
 * inactive, so nothing shows until other code activates one. SetHudScreenTargets works on scripts
 * found in the scene, so it has an effect only after BuildHudWindowLayouts has run.
 */
#include "game/scene/screen_layouts.h"
#include "game/scene/ui_kit.h"
#include "game/screens/screen_game.h"
#include "game/screens/screen_game_over.h"
#include "game/screens/window_offer_continue.h"
#include "game/screens/window_pause.h"
#include "game/screens/window_rating.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

// The windows over the game (pause, continue offer, rating) and the game-over screen: a dimmed
// field behind one centred panel, buttons stacked at the bottom of it.

namespace Sources {
namespace {

using namespace platform;
using namespace UiKit;

// A dimmed full-screen root with a centred panel of `height`; returns the panel.
GameObject* Frame(GameObject* root, float height) {
    Dimmer(root);
    // The width is the same for all four layouts: at 900, the 780-wide titles leave 60 units on
    // either side and the 680-wide buttons 110.
    GameObject* panel = At("Panel", &root->transform(), {0.5f, 0.5f}, {0, 0}, {900, height});
    Panel(panel);
    return panel;
}

// `y` counts from the panel's top edge, so a negative value moves the title down into the panel.
Text* Title(GameObject* panel, const char* key, float y) {
    return Label(At("Title", &panel->transform(), {0.5f, 1}, {0, y}, {780, 130}), key, 84);
}

// Value takes no text key, so the line has no wording of its own; callers hand the returned Text
// to a script field that is meant to fill it.
Text* Line(GameObject* panel, const char* name, float y, glm::vec4 color = kText, int size = 54) {
    return Value(At(name, &panel->transform(), {0.5f, 1}, {0, y}, {780, 80}), size, color);
}

// `y` counts up from the panel's bottom edge. Callers use 130, 300 and 470: a step of 170 leaves a
// gap of 30 between buttons 140 high.
template <class Fn>
platform::Button* Action(GameObject* panel, const char* name, const char* key, float y, Fn fn, glm::vec4 color = kAccent,
                         glm::vec4 ink = kAccentInk) {
    platform::Button* button =
        Button(At(name, &panel->transform(), {0.5f, 0}, {0, y}, {680, 140}), key, 58, color, ink);
    // The button keeps the handler, so what it captures must live as long as the button. The
    // lambdas here hold a raw pointer to the script on the root of the same tree.
    button->onClick.AddListener(std::move(fn));
    return button;
}

void BuildPause(Transform* canvas) {
    GameObject* root = UiKit::Fill("WindowPause", canvas);
    GameObject* panel = Frame(root, 960);
    // The script has to exist before the buttons, because their handlers capture this pointer.
    auto* window = root->AddComponent<WindowPause>();
    Title(panel, "pause_title", -110);
    window->m_currentScoreInfo = Ref<Text>(Line(panel, "CurrentScore", -240));
    window->m_bestScoreInfo = Ref<Text>(Line(panel, "BestScore", -320, kTextDim, 46));
    Action(panel, "Continue", "pause_resume", 470, [window] { window->OnContinue(); });
    Action(panel, "Restart", "pause_restart", 300, [window] { window->OnRestart(); }, kPanelLight, kText);
    Action(panel, "Menu", "pause_menu", 130, [window] { window->OnMenu(); }, kPanelLight, kText);
    // Until the menu's content names the recharge screen, a restart starts the round again here.
    window->m_restartScreen = Type::Of<ScreenGame>();
    root->SetActive(false);
}

void BuildOfferContinue(Transform* canvas) {
    GameObject* root = UiKit::Fill("WindowOfferContinue", canvas);
    GameObject* panel = Frame(root, 900);
    auto* window = root->AddComponent<WindowOfferContinue>();
    Title(panel, "continue_title", -110);
    Text* text = Label(At("Text", &panel->transform(), {0.5f, 1}, {0, -300}, {760, 220}), "continue_text", 50, kTextDim,
                       TextAnchor::MiddleCenter, FontStyle::Normal);
    text->wrap = true;
    window->m_continueBtn =
        Ref<platform::Button>(Action(panel, "Continue", "continue_watch_video", 300, [window] { window->OnRestartForADS(); }));
    Action(panel, "NoThanks", "continue_no_thanks", 130, [window] { window->OnNoThanks(); }, kPanelLight, kText);
    // SetHudScreenTargets does not touch this target, so this is the place to change it.
    window->m_gameOverScreen = Type::Of<ScreenGameOver>();
    root->SetActive(false);
}

void BuildGameOver(Transform* canvas) {
    GameObject* root = UiKit::Fill("ScreenGameOver", canvas);
    GameObject* panel = Frame(root, 900);
    auto* screen = root->AddComponent<ScreenGameOver>();
    Title(panel, "game_over_title", -110);
    screen->m_currentScoreInfo = Ref<Text>(Line(panel, "CurrentScore", -250, kText, 70));
    screen->m_bestScoreInfo = Ref<Text>(Line(panel, "BestScore", -350, kTextDim, 50));
    Action(panel, "Restart", "game_over_restart", 300, [screen] { screen->OnRestart(); });
    Action(panel, "Menu", "game_over_menu", 130, [screen] { screen->OnMenu(); }, kPanelLight, kText);
    // A starting value that SetHudScreenTargets overwrites; m_menuScreen gets no value here and
    // depends on that call.
    screen->m_restartScreen = Type::Of<ScreenGame>();
    root->SetActive(false);
}

void BuildRating(Transform* canvas) {
    GameObject* root = UiKit::Fill("WindowRating", canvas);
    GameObject* panel = Frame(root, 960);
    auto* window = root->AddComponent<WindowRating>();
    Title(panel, "rating_title", -110);
    Label(At("Text", &panel->transform(), {0.5f, 1}, {0, -290}, {760, 200}), "rating_text", 50, kTextDim,
          TextAnchor::MiddleCenter, FontStyle::Normal)
        ->wrap = true;
    Action(panel, "Rate", "rating_rate", 470, [window] { window->OnRateUs(); });
    Action(panel, "Later", "rating_later", 300, [window] { window->OnLater(); }, kPanelLight, kText);
    // Shares its text key with the continue offer, so rewording one changes both.
    Action(panel, "NoThanks", "continue_no_thanks", 130, [window] { window->OnNoThanks(); }, kPanelLight, kText);
    root->SetActive(false);
}

}  // namespace

// The search passes true to include inactive objects, since the builders leave their roots
// switched off and a plain search would miss them.
void SetHudScreenTargets(Type menu, Type restart) {
    for (auto* pause : FindObjectsOfType<WindowPause>(true)) {
        pause->m_menuScreen = menu;
        pause->m_restartScreen = restart;
    }
    for (auto* gameOver : FindObjectsOfType<ScreenGameOver>(true)) {
        gameOver->m_menuScreen = menu;
        gameOver->m_restartScreen = restart;
    }
}

void BuildHudWindowLayouts(Transform* canvas) {
    // The game-over screen before the windows, so a rating prompt opened with it lies on top.
    BuildGameOver(canvas);
    BuildOfferContinue(canvas);
    BuildPause(canvas);
    BuildRating(canvas);
}

}  // namespace Sources
