/*
 * Collects what immediate-mode GUI calls ask for into a draw list and works out button clicks.
 * BeginPass empties the list, stores the screen height and reads the pointer; the calls that
 * follow append items to a single screen layer in call order, so later ones lie on top. All calls
 * share one static State. Most of it is renewed by each pass, but the held button is remembered
 * between passes, because a press and its release usually fall in different ones.
 */
#include "platform/render/gui.h"

#include <algorithm>
#include <string>

#include "platform/app/screen.h"
#include "platform/input/input.h"
#include "platform/render/texture2d.h"

namespace platform {
namespace {

// The pointer of this frame in GUI coordinates (top-left origin, y down).
struct Pointer {
    glm::vec2 position{-1.0f};
    bool down = false, up = false, held = false, cancelled = false;
};

struct State {
    UiDrawList list;
    int height = 1;
    Pointer pointer;
    int nextControl = 0;
    bool pressTaken = false;
    // The button holding the press: its call order and rectangle.
    int active = -1;
    // Kept beside the call order because that number alone may belong to another button in the
    // next pass, when a script draws more or fewer of them.
    Rect activeRect;
    GuiStyle label;
    GuiStyle button{0, false, TextAnchor::MiddleCenter, glm::vec4(1.0f), false};
};

State& GuiState() {
    static State state;
    return state;
}

UiItem TextItem(const Rect& r, std::string_view text, const GuiStyle& style) {
    UiItem item;
    item.kind = UiItem::Kind::Text;
    item.rect = r;
    item.text = std::string(text);
    item.fontSize = float(style.fontSize > 0 ? style.fontSize : Gui::kDefaultFontSize);
    item.bold = style.bold;
    item.alignment = style.alignment;
    item.color = style.textColor;
    item.wrap = style.wordWrap;
    return item;
}

// Any touch takes precedence over the mouse, and only the first touch is read. The y axis is
// flipped to match GUI rectangles: on a 600 pixel high screen, input y 590 becomes 10.
Pointer ReadPointer(int screenHeight) {
    Pointer p;
    glm::vec2 at;
    if (Input::touchCount() > 0) {
        const Touch t = Input::touches().front();
        at = t.position;
        p.down = t.phase == TouchPhase::Began;
        p.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        p.cancelled = t.phase == TouchPhase::Canceled;
        p.held = !p.up;
    } else {
        at = glm::vec2(Input::mousePosition());
        p.down = Input::GetMouseButtonDown(0);
        p.up = Input::GetMouseButtonUp(0);
        p.held = Input::GetMouseButton(0);
    }
    p.position = {at.x, float(screenHeight) - at.y};
    return p;
}

const glm::vec4 kButtonNormal{0.26f, 0.27f, 0.3f, 0.95f};
const glm::vec4 kButtonHover{0.34f, 0.35f, 0.39f, 0.95f};
const glm::vec4 kButtonPressed{0.17f, 0.18f, 0.2f, 0.95f};

}  // namespace

void Gui::BeginFramePass() { BeginPass(Screen::width(), Screen::height()); }

// Assigns over the same static object, so style references handed out earlier stay valid but see
// the default values again.
void Gui::Reset() { GuiState() = State{}; }

UiLayer& Gui::Layer() {
    State& s = GuiState();
    if (s.list.layers.empty()) BeginPass(Screen::width(), Screen::height());
    return s.list.layers.front();
}

// Moves the origin and turns the top edge into a bottom edge: at height 600, a rectangle at y 10
// that is 20 high lands at 570.
Rect Gui::ToBottomLeft(const Rect& r) { return Rect{r.x, float(GuiState().height) - r.y - r.height, r.width, r.height}; }

void Gui::DrawTexture(const Rect& position, const Texture2D* image) {
    if (!image) return;
    UiItem item;
    item.rect = ToBottomLeft(position);
    item.texture = image;
    Layer().items.push_back(item);
}

void Gui::Label(const Rect& position, std::string_view text) { Label(position, text, labelStyle()); }

void Gui::Label(const Rect& position, std::string_view text, const GuiStyle& style) {
    if (text.empty()) return;
    Layer().items.push_back(TextItem(ToBottomLeft(position), text, style));
}

bool Gui::Button(const Rect& position, std::string_view text) { return Button(position, text, buttonStyle()); }

bool Gui::Button(const Rect& position, std::string_view text, const GuiStyle& style) {
    State& s = GuiState();
    // Layer comes before the id is taken, since it may start a pass, which resets nextControl and
    // reads the pointer.
    UiLayer& layer = Layer();
    const int id = s.nextControl++;
    const Pointer& p = s.pointer;
    const bool inside = position.Contains(p.position);
    if (p.down && inside && !s.pressTaken) {
        s.pressTaken = true;
        s.active = id;
        s.activeRect = position;
    }
    const bool active = s.active == id && s.activeRect == position;
    bool clicked = false;
    // Press and release can arrive in the same pass; the press was recorded just above, so that
    // still clicks. A release outside the button frees it without a click.
    if (active && p.up) {
        clicked = inside && !p.cancelled;
        s.active = -1;
    }

    UiItem back;
    back.rect = ToBottomLeft(position);
    // The corner shrinks on small buttons: 100 by 20 gives min(6, 5) = 5.
    back.radius = std::min(6.0f, std::min(position.width, position.height) * 0.25f);
    // The pressed colour stays while the press is held, even with the pointer dragged off. Hover
    // needs a free pointer, so dragging across other buttons does not light them.
    back.color = active && p.held ? kButtonPressed : inside && !p.held ? kButtonHover : kButtonNormal;
    layer.items.push_back(back);
    if (!text.empty()) layer.items.push_back(TextItem(back.rect, text, style));
    return clicked;
}

GuiStyle& Gui::labelStyle() { return GuiState().label; }
GuiStyle& Gui::buttonStyle() { return GuiState().button; }

const UiDrawList& Gui::drawList() { return GuiState().list; }

void Gui::BeginPass(int screenWidth, int screenHeight) {
    State& s = GuiState();
    s.list.Clear();
    // The height is stored before ReadPointer uses it for the flip.
    s.height = screenHeight > 0 ? screenHeight : 1;
    s.list.AddScreenLayer(screenWidth, screenHeight);
    s.pointer = ReadPointer(s.height);
    s.nextControl = 0;
    s.pressTaken = false;
    // A new press, or no press at all, frees the button that held the last one, even if it is
    // no longer drawn.
    if (s.pointer.down || (!s.pointer.held && !s.pointer.up)) s.active = -1;
}

}  // namespace platform
