/*
 * Builds a small UI scene and reports what the pointer did to it. SetUp adds the EventSystem
 * object before each test body, MakeCanvas and MakeBox then build the tree, and Record hangs a
 * PointerRecorder on one of its objects. ClickAt hands input to the headless host and steps
 * frames; the recorder's handlers turn what arrives into "label.Event" entries in the fixture's
 * shared log, so the order between several objects can be checked too. A parent has to exist
 * before its boxes, as each box is attached when it is made.
 */
#pragma once
// A UI test scene: an event system, canvases and rectangles placed in pixels, and a component
// that records the pointer events it receives.

#include <string>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/headless_test.h"

namespace axe_test {

class PointerRecorder : public platform::Behaviour,
                        public platform::IPointerDownHandler,
                        public platform::IPointerUpHandler,
                        public platform::IPointerClickHandler,
                        public platform::IBeginDragHandler,
                        public platform::IDragHandler,
                        public platform::IEndDragHandler {
public:
    // Borrowed, not owned. When null, only `events` is filled.
    CallLog* calls = nullptr;
    std::string label;
    // Held by value, one per call in order of arrival, so a test can look at an event after its
    // sender has moved on.
    std::vector<platform::PointerEventData> events;

    void OnPointerDown(platform::PointerEventData& e) override { Add("Down", e); }
    void OnPointerUp(platform::PointerEventData& e) override { Add("Up", e); }
    void OnPointerClick(platform::PointerEventData& e) override { Add("Click", e); }
    void OnBeginDrag(platform::PointerEventData& e) override { Add("BeginDrag", e); }
    void OnDrag(platform::PointerEventData& e) override { Add("Drag", e); }
    void OnEndDrag(platform::PointerEventData& e) override { Add("EndDrag", e); }

private:
    void Add(const char* what, const platform::PointerEventData& e) {
        events.push_back(e);
        if (calls) calls->Add(label + "." + what);
    }
};

class UiTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        platform::GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
    }

    static platform::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0,
                                        platform::RenderMode mode = platform::RenderMode::ScreenSpaceOverlay) {
        platform::GameObject* go = platform::GameObject::Create<platform::RectTransform>(name);
        auto* canvas = go->AddComponent<platform::Canvas>();
        canvas->renderMode = mode;
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }

    /// A rectangle at pixel (x, y) from its parent's lower-left corner, with an Image.
    static platform::GameObject* MakeBox(const std::string& name, platform::Component* parent, float x, float y, float w,
                                         float h) {
        platform::GameObject* go = platform::GameObject::Create<platform::RectTransform>(name);
        // The cast is unchecked; it holds because Create was given RectTransform as the object's
        // transform type.
        auto* rt = static_cast<platform::RectTransform*>(&go->transform());
        rt->SetParent(parent->transform(), false);
        // With both anchors on one corner the size delta is the size itself, and with the pivot at
        // the box's own corner the anchored position is where that corner lands: x 100 and w 400
        // cover 100 to 500.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({x, y});
        go->AddComponent<platform::Image>();
        return go;
    }
    static platform::GameObject* MakeBox(const std::string& name, platform::GameObject* parent, float x, float y, float w,
                                         float h) {
        return MakeBox(name, &parent->transform(), x, y, w, h);
    }

    PointerRecorder* Record(platform::GameObject* go, const std::string& label) {
        auto* r = go->AddComponent<PointerRecorder>();
        // The recorder points into the fixture, so it must receive no events once the fixture is
        // gone.
        r->calls = &calls;
        r->label = label;
        return r;
    }

    /// A click of the mouse: the press in one frame, the release in the next.
    void ClickAt(glm::vec2 p) {
        host->Click(p);
        Step();
        Step();
    }

    CallLog calls;
};

}  // namespace axe_test
