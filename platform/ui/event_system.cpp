/*
 * Turns mouse or touch input into pointer events on UI objects. Each frame the first enabled
 * system fits the canvases, ends pointers that are gone, and then takes every current pointer
 * through hit test, press, release, hover and drag. A pointer's state lives in _pointers between
 * frames as Refs, and Sync copies these into the raw pointers of the event data that handlers see.
 * Handlers can destroy or disable objects, so Sync has to run again after handlers and before the
 * data is next relied on. Hit testing gathers candidates in no order and leaves the ranking to
 * OnTop.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>

#include "platform/app/debug.h"
#include "platform/core/time.h"
#include "platform/core/live_list.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/guarded.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace platform {
namespace {

// Measured from one press to the next in unscaled time, so a paused or slowed game does not change
// it.
constexpr float kDoubleClickSeconds = 0.3f;

LiveList<EventSystem>& EnabledSystems() {
    static LiveList<EventSystem> systems;
    return systems;
}

template <class H>
bool HasHandler(const GameObject& go) {
    for (const auto& c : go.components())
        if (!c->IsDestroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The object nearest to `go` (itself included) with a live handler of H.
template <class H>
GameObject* FindHandler(GameObject* go) {
    // A null start gives null, so callers can pass the hit object without checking it. Objects
    // whose only handlers are disabled are passed over and the search goes on to their parents.
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (HasHandler<H>(*t->gameObject())) return t->gameObject();
    return nullptr;
}

// Calls `f` on every live H of `go`, over a snapshot so handlers may add or remove components.
// A handler that throws is logged; the others and the frame go on.
template <class H, class F>
void Execute(GameObject* go, const char* hook, F&& f) {
    if (!go) return;
    std::vector<std::shared_ptr<Component>> snapshot;
    for (const auto& c : go->components())
        if (dynamic_cast<H*>(c.get())) snapshot.push_back(c);
    // Live state is tested again just before each call, because an earlier handler in the snapshot
    // may have disabled or destroyed a later one. The shared_ptr keeps the component's memory
    // valid meanwhile.
    for (const auto& c : snapshot)
        if (!c->IsDestroyed() && c->isActiveAndEnabled()) Guarded(*c, hook, [&] { f(*dynamic_cast<H*>(c.get())); });
}

Ref<GameObject> RefTo(GameObject* go) { return go ? Ref<GameObject>(go) : Ref<GameObject>(); }

// True when `a` is drawn after `b` in one canvas: children after parents, later siblings after earlier.
bool DrawnAfter(const Transform* a, const Transform* b) {
    // Both chains climbed to the same depth, then together to the children of their common ancestor.
    auto depth = [](const Transform* t) {
        int d = 0;
        for (; t; t = t->parent()) ++d;
        return d;
    };
    // Example: a canvas has children P (index 0) and Q (index 1), a is Q and b is a child of P. b
    // climbs one step to P, both sides then step to the canvas, and belowA = Q and belowB = P are
    // left to compare: 1 > 0, so a is drawn after b.
    int da = depth(a), db = depth(b);
    const Transform* ca = a;
    const Transform* cb = b;
    const Transform* belowA = nullptr;  // the last step taken on each side, below the meeting point
    const Transform* belowB = nullptr;
    for (; da > db; --da) belowA = std::exchange(ca, ca->parent());
    for (; db > da; --db) belowB = std::exchange(cb, cb->parent());
    // At equal depth both sides reach the common ancestor on the same step. This has to precede
    // the sibling comparison, since sibling indices only mean something under one parent.
    while (ca != cb) {
        belowA = std::exchange(ca, ca->parent());
        belowB = std::exchange(cb, cb->parent());
    }
    if (ca == a) return false;  // a is b or an ancestor of b
    if (ca == b) return true;   // b is an ancestor of a
    return belowA->GetSiblingIndex() > belowB->GetSiblingIndex();
}

// One hit with what OnTop needs to rank it. canvasDistance stays 0 for overlays, which OnTop never
// compares by distance.
struct Candidate {
    RaycastResult result;
    Canvas* canvas;
    bool overlay;
    float canvasDistance;
};

// Strict ordering in which the candidate that is hit first counts as the smaller. Each test
// decides only when the ones before it tie: overlay over world space, higher sortingOrder, nearer
// world canvas, later created canvas, and within one canvas the later drawn object. Two graphics
// on the same object fall back to creation order, so no two different graphics compare as equal.
bool OnTop(const Candidate& a, const Candidate& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder > b.canvas->sortingOrder;
    if (a.canvas != b.canvas) {
        if (!a.overlay && a.canvasDistance != b.canvasDistance) return a.canvasDistance < b.canvasDistance;
        return a.canvas->creationIndex() > b.canvas->creationIndex();
    }
    if (a.result.gameObject == b.result.gameObject)
        return a.result.graphic->creationIndex() > b.result.graphic->creationIndex();
    return DrawnAfter(&a.result.gameObject->transform(), &b.result.gameObject->transform());
}

}  // namespace

EventSystem* EventSystem::current() { return EnabledSystems().first(); }

void EventSystem::ProcessCurrent() {
    if (EventSystem* es = current()) es->Process();
}

void EventSystem::ForgetAll() { EnabledSystems().Clear(); }

void EventSystem::OnEnable() {
    auto& systems = EnabledSystems();
    // The count includes this system, which is not in the list yet: with one already enabled the
    // warning says 2.
    if (!systems.empty())
        Debug::LogWarning("There are " + std::to_string(systems.size() + 1) +
                          " event systems in the scene; only the first enabled one handles input");
    systems.Add(this);
    // Press, hover and drag state from before a disable is dropped, so a re-enabled system does
    // not finish an old gesture.
    _pointers.clear();
}

void EventSystem::OnDisable() { EnabledSystems().Remove(this); }

namespace {

// Every raycast target under the screen point, in no order. Runs for every pointer every frame,
// so its lists are kept from call to call (main thread only) and grow once.
const std::vector<Candidate>& CandidatesAt(glm::vec2 screen) {
    static std::vector<Candidate> hits;
    static std::vector<Graphic*> graphics;
    // Finding the camera and casting the ray inverts matrices: once per canvas.
    struct CanvasView {
        const Canvas* canvas;
        Camera* camera;
        Ray ray;
    };
    static std::vector<CanvasView> views;
    hits.clear();
    views.clear();
    // Returns the canvas's cached view, making it on first use. A null camera is cached too, for a
    // canvas without a camera or a point outside the camera's pixel rectangle, so its other
    // graphics are skipped cheaply.
    auto viewOf = [&](const Canvas* c) -> const CanvasView& {
        for (const CanvasView& v : views)
            if (v.canvas == c) return v;
        Camera* camera = c->eventCamera();
        const bool onScreen = camera && camera->pixelRect().Contains(screen);
        views.push_back({c, onScreen ? camera : nullptr, onScreen ? camera->ScreenPointToRay(glm::vec3(screen, 0)) : Ray()});
        return views.back();
    };
    Graphic::AllInto(graphics);
    for (Graphic* g : graphics) {
        if (!g->raycastTarget) continue;
        Canvas* canvas = g->canvas();
        if (!canvas) continue;
        const bool overlay = canvas->renderMode == RenderMode::ScreenSpaceOverlay;
        Camera* camera = nullptr;
        const Ray* ray = nullptr;
        if (!overlay) {
            const CanvasView& view = viewOf(canvas);
            if (!view.camera) continue;
            camera = view.camera;
            // Points into views, which may reallocate when the next canvas is added, so it is good
            // for this graphic only.
            ray = &view.ray;
        }
        float distance = 0;
        if (!g->Raycast(screen, ray, &distance)) continue;
        // Asked after the rectangle test because it walks up all the parents, which is then done
        // only for graphics that are really under the point.
        if (!CanvasGroup::AllowsRaycasts(*g->gameObject())) continue;
        Candidate c{RaycastResult{g->gameObject(), g, distance, glm::vec3(0.0f), screen}, canvas, overlay, 0.0f};
        RectTransformUtility::ScreenPointToWorldPointInRectangle(*g->rectTransform(), screen, camera, c.result.worldPosition);
        if (camera)
            c.canvasDistance = glm::dot(canvas->transform()->position() - camera->transform()->position(),
                                        camera->transform()->forward());
        hits.push_back(c);
    }
    return hits;
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screen) {
    // Copied before sorting, since the returned list is shared and the next hit test overwrites
    // it.
    std::vector<Candidate> hits = CandidatesAt(screen);
    std::sort(hits.begin(), hits.end(), OnTop);
    std::vector<RaycastResult> out;
    out.reserve(hits.size());
    for (const Candidate& c : hits) out.push_back(c.result);
    return out;
}

RaycastResult EventSystem::RaycastTop(glm::vec2 screen) {
    // OnTop orders every two candidates, so the first of RaycastAll is the least of them.
    const std::vector<Candidate>& hits = CandidatesAt(screen);
    const auto top = std::min_element(hits.begin(), hits.end(), OnTop);
    return top == hits.end() ? RaycastResult{} : top->result;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it != _pointers.end() && it->second.hit.get() != nullptr;
}

// Refreshes the raw pointers before handing out the data. The result points into _pointers and is
// valid only while that pointer's entry exists, which for a touch ends with the frame of its
// release.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end()) return nullptr;
    Sync(it->second);
    return &it->second.data;
}

// Rewrites every object pointer in the event data from the Refs. A raycast whose object is gone is
// reset as a whole, so no distance or position is left over from it.
void EventSystem::Sync(Pointer& p) {
    PointerEventData& d = p.data;
    d.pointerPress = p.press.get();
    d.rawPointerPress = p.rawPress.get();
    d.pointerDrag = p.drag.get();
    d.pointerEnter = p.hovered.empty() ? nullptr : p.hovered.front().get();
    if (!(d.pointerCurrentRaycast.gameObject = p.hit.get())) d.pointerCurrentRaycast = {};
    d.pointerCurrentRaycast.graphic = p.hitGraphic.get();
    if (!(d.pointerPressRaycast.gameObject = p.pressHit.get())) d.pointerPressRaycast = {};
    d.pointerPressRaycast.graphic = p.pressGraphic.get();
}

void EventSystem::Process() {
    // Must come before any hit test, which would otherwise use rectangles fitted to an earlier
    // screen size.
    Canvas::UpdateAll();
    const auto& touches = Input::touches();
    // Pointers whose touch vanished without an end (input reset) are ended as cancelled.
    for (auto it = _pointers.begin(); it != _pointers.end();) {
        const int id = it->first;
        // The mouse has id -1 and lives only while there are no touches, so the first touch ends
        // the mouse pointer, with a cancelled release if it held a press. A touch pointer lives
        // while its fingerId is still reported.
        const bool live = id < 0 ? touches.empty() : std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == id; });
        if (live) {
            ++it;
            continue;
        }
        Pointer& p = it->second;
        if (p.press || p.drag) Release(p, true);
        Hover(p, nullptr);
        it = _pointers.erase(it);
    }

    if (!touches.empty()) {
        // A copy, so the loop does not depend on Input's own list while handlers run.
        const std::vector<Touch> frame = touches;
        for (const Touch& t : frame) {
            const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            auto [it, isNew] = _pointers.try_emplace(t.fingerId);
            if (isNew) it->second.data.pointerId = t.fingerId;
            ProcessPointer(it->second, t.position, t.phase == TouchPhase::Began, released, t.phase == TouchPhase::Canceled, true);
            // A later touch that reuses this fingerId starts with fresh state, so its first delta
            // is zero and not a jump from the old position.
            if (released) _pointers.erase(t.fingerId);
        }
        return;
    }
    auto [it, isNew] = _pointers.try_emplace(-1);
    if (isNew) it->second.data.pointerId = -1;
    ProcessPointer(it->second, glm::vec2(Input::mousePosition()), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
                   false, false);
}

// Takes one pointer through a frame. Press comes before release so that both falling in one frame
// still make a click, and hover and drag follow with whatever those two left behind.
void EventSystem::ProcessPointer(Pointer& p, glm::vec2 position, bool pressed, bool released, bool cancelled, bool touch) {
    PointerEventData& d = p.data;
    // The first position has nothing to be compared with, so moved serves as the mark that an
    // earlier one exists.
    d.delta = p.moved ? position - d.position : glm::vec2(0.0f);
    d.position = position;
    p.moved = true;

    const RaycastResult top = RaycastTop(position);
    p.hit = RefTo(top.gameObject);
    p.hitGraphic = top.graphic ? Ref<Graphic>(top.graphic) : Ref<Graphic>();
    d.pointerCurrentRaycast = top;

    if (pressed) {
        // A finger has no hover before it lands, so OnPointerEnter is sent here to come ahead of
        // OnPointerDown.
        if (touch) Hover(p, top.gameObject);
        Press(p);
    }
    if (released) {
        Release(p, cancelled);
        // A lifted finger is over nothing: every hovered object gets its exit, and the hover and
        // drag steps below are skipped.
        if (touch) {
            Hover(p, nullptr);
            return;
        }
    }
    // Read from the Ref and not from top, because press and release handlers have run since the
    // hit test.
    Hover(p, p.hit.get());
    Drag(p);
}

// Starts a press: records where and on what it began, sends OnPointerDown, then settles which
// objects will get the release, the click and the drags. These may be three different objects, as
// each is looked up from the hit element by its own interface.
void EventSystem::Press(Pointer& p) {
    PointerEventData& d = p.data;
    d.eligibleForClick = true;
    d.delta = glm::vec2(0.0f);
    d.dragging = false;
    d.pressPosition = d.position;
    p.pressHit = p.hit;
    p.pressGraphic = p.hitGraphic;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    GameObject* hit = p.hit.get();
    Sync(p);

    GameObject* pressed = FindHandler<IPointerDownHandler>(hit);
    Execute<IPointerDownHandler>(pressed, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // Without a down handler, the nearest click handler takes the press, so a component that only
    // implements clicks still gets them.
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(hit);

    const float now = Time::unscaledTime();
    // Presses on one object at 10.0, 10.2 and 10.6 s count 1, 2 and 1: the second comes 0.2 s
    // after the first, the third 0.4 s after the second. A press on nothing counts 1.
    d.clickCount = (pressed && pressed == p.lastPress.get() && now - d.clickTime < kDoubleClickSeconds) ? d.clickCount + 1 : 1;
    d.clickTime = now;
    p.press = RefTo(pressed);
    // Kept apart from press, which Release clears, so the next press can be compared with this
    // one.
    p.lastPress = p.press;
    p.rawPress = RefTo(hit);
    p.drag = RefTo(FindHandler<IDragHandler>(hit));
    Sync(p);
}

// Ends a press in a fixed order: up, click, end of drag, and only then the state is cleared, so
// handlers still see what was pressed and dragged. A cancelled release leaves out just the click.
void EventSystem::Release(Pointer& p, bool cancelled) {
    PointerEventData& d = p.data;
    Sync(p);
    GameObject* pressed = d.pointerPress;
    Execute<IPointerUpHandler>(pressed, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    Sync(p);
    // Looked up from what lies under the pointer now, so letting go over a child of the pressed
    // object still clicks it, while letting go elsewhere finds another handler or none.
    GameObject* clickHandler = FindHandler<IPointerClickHandler>(p.hit.get());
    // press is read again because OnPointerUp has just run: if the pressed object is gone, its Ref
    // no longer matches and no click is sent.
    if (!cancelled && pressed && pressed == clickHandler && d.eligibleForClick && p.press.get() == pressed)
        Execute<IPointerClickHandler>(pressed, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    Sync(p);
    if (d.pointerDrag && d.dragging) Execute<IEndDragHandler>(d.pointerDrag, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.eligibleForClick = false;
    d.dragging = false;
    p.press = p.rawPress = p.drag = Ref<GameObject>();
    Sync(p);
}

void EventSystem::Drag(Pointer& p) {
    PointerEventData& d = p.data;
    Sync(p);
    GameObject* drag = d.pointerDrag;
    // A frame without movement sends nothing, and neither does a pointer whose press found no drag
    // handler.
    if (!drag || !d.IsPointerMoving()) return;
    // A negative setting is raised to 0, as squaring it below would turn -5 into a threshold of 5.
    const float threshold = static_cast<float>(std::max(0, pixelDragThreshold));
    if (!d.dragging) {
        const glm::vec2 moved = d.position - d.pressPosition;
        // Squared lengths spare a square root. With a threshold of 5, a move of (3, 4) gives 25
        // against 25 and starts the drag; (3, 3) gives 18 and does not. The distance is taken from
        // the press position, so slow movement adds up over frames.
        if (glm::dot(moved, moved) < threshold * threshold) return;
        Execute<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // Set after the call, so OnBeginDrag handlers still read dragging as false. The first
        // OnDrag follows in the same frame.
        d.dragging = true;
        Sync(p);
    }
    // When one object takes both press and drag, this is skipped and the click stays possible if
    // the pointer is released over it. After a takeover, press is empty and later frames find
    // nobody to notify.
    if (GameObject* pressed = d.pointerPress; pressed != drag) {
        // The drag takes the pointer from a separate pressed element: it is released, unclicked.
        Execute<IPointerUpHandler>(pressed, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        p.press = p.rawPress = Ref<GameObject>();
        Sync(p);
    }
    // Read from the Ref once more, as the handlers above may have destroyed the dragged object.
    if (GameObject* target = p.drag.get()) Execute<IDragHandler>(target, "OnDrag", [&](IDragHandler& h) { h.OnDrag(d); });
}

// Moves the pointer's hover to target and its ancestors, or to nothing for null. Only the
// difference between the old and new chains is told: going from button A to button B in one panel
// sends an exit to A and an enter to B, and nothing to the panel.
void EventSystem::Hover(Pointer& p, GameObject* target) {
    // Called every frame for a mouse: an unchanged chain (the usual case) is told so without a list built.
    {
        std::size_t i = 0;
        bool same = true;
        for (Transform* t = target ? &target->transform() : nullptr; t && same; t = t->parent(), ++i)
            same = i < p.hovered.size() && p.hovered[i].get() == t->gameObject();
        // The length check catches a new chain that is merely the start of the old one, such as a
        // null target while something is still hovered.
        if (same && i == p.hovered.size()) {
            Sync(p);
            return;
        }
    }
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent()) chain.push_back(RefTo(t->gameObject()));
    auto contains = [](const std::vector<Ref<GameObject>>& list, GameObject* go) {
        return std::any_of(list.begin(), list.end(), [&](const Ref<GameObject>& r) { return r.get() == go; });
    };
    // The new chain is stored before any handler runs, so exit handlers already see the new
    // pointerEnter. Both loops use the local lists and go from the innermost object outward, all
    // exits before the first enter.
    const auto old = std::exchange(p.hovered, chain);
    Sync(p);
    for (const auto& r : old)
        if (GameObject* go = r.get(); go && !contains(chain, go))
            Execute<IPointerExitHandler>(go, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
    for (const auto& r : chain)
        if (GameObject* go = r.get(); go && !contains(old, go))
            Execute<IPointerEnterHandler>(go, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
}

}  // namespace platform
