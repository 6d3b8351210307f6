#pragma once
// The framework running in a headless engine, with a UI module on a canvas and screens and
// windows that record their hooks. Clips are the framework's defaults unless a test says otherwise.

#include <memory>
#include <string>

#include "framework/core/game.h"
#include "framework/ui/game_module_ui.h"
#include "framework/ui/screen_base.h"
#include "framework/ui/window_base.h"
#include "platform/core/time.h"
#include "platform/io/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/temp_dir.h"

namespace axe_test {

// Writes the hooks it sees as "<label>.<hook>".
template <class Base>
class Recorded : public Base {
public:
    CallLog* calls = nullptr;
    std::string label;

protected:
    void Note(const std::string& hook) {
        if (calls) calls->Add(label + "." + hook);
    }
    void OnShow() override {
        Base::OnShow();
        Note("OnShow");
    }
    void OnHide() override {
        Base::OnHide();
        Note("OnHide");
    }
    void OnAnimationShowComplete() override {
        Base::OnAnimationShowComplete();
        Note("Shown");
    }
    void OnAnimationHideComplete() override {
        Base::OnAnimationHideComplete();
        Note("Hidden");
    }
};

class ScreenA : public Recorded<Quorvel::UI::ScreenBase> {};
class ScreenB : public Recorded<Quorvel::UI::ScreenBase> {};
class ScreenC : public Recorded<Quorvel::UI::ScreenBase> {};
class WindowOne : public Recorded<Quorvel::UI::WindowBase> {};
class WindowTwo : public Recorded<Quorvel::UI::WindowBase> {};
// Brings no clips of its own and takes none from the module.
class PlainWindow : public Recorded<Quorvel::UI::WindowBase> {
public:
    PlainWindow() { this->_useDefaultClips = false; }
};

class FrameworkUiTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        host->SetScreenSize(1080, 1920);
        platform::Resources::SetRoot((dir / "Resources").string());
        dir.Write("Resources/StartupConfig.json", R"({"type": "Quorvel.StartupConfig", "FrameworkLogLevel": 1})");
        Quorvel::Game::State() = {};
        Quorvel::Game::InitializeFramework();
        for (int i = 0; i < 30 && !Quorvel::Game::State().Awakened; ++i) Step();
        ASSERT_TRUE(Quorvel::Game::State().Awakened);
        canvas = MakeCanvas("UI");
        module = canvas->gameObject()->AddComponent<Quorvel::UI::GameModuleUI>();
    }
    void TearDown() override {
        platform::Time::SetTimeScale(1);
        UiTest::TearDown();
        platform::Resources::ResetForTests();
    }

    /// A full-display child of the canvas carrying a T.
    template <class T>
    T* Add(const std::string& label, platform::Transform* parent = nullptr) {
        platform::GameObject* go = platform::GameObject::Create<platform::RectTransform>(label);
        auto* rt = static_cast<platform::RectTransform*>(&go->transform());
        rt->SetParent(parent ? parent : &canvas->gameObject()->transform(), false);
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        T* c = go->AddComponent<T>();
        c->calls = &calls;
        c->label = label;
        return c;
    }
    /// The module's first frame: components collected, the start screen shown.
    void StartUi() { Step(); }
    /// Enough real time for any default clip to end.
    void Settle() { StepFrames(30); }

    axetest::TempDir dir;
    platform::Canvas* canvas = nullptr;
    Quorvel::UI::GameModuleUI* module = nullptr;
};

}  // namespace axe_test
