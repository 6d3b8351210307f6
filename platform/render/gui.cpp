#include "platform/render/gui.h"

#include <string>

#include "platform/app/screen.h"
#include "platform/host/engine.h"
#include "platform/render/texture2d.h"

namespace platform {
namespace {

struct State {
    UiDrawList list;
    int height = 1;
    GuiStyle label;
    GuiStyle button{0, false, TextAnchor::MiddleCenter, glm::vec4(1.0f), false};
};

State& S() {
    static State state;
    static const int hook = Engine::AddResetHook([] { state = State{}; });
    // Every frame's pass starts empty, headless too, so tests read exactly one frame's calls.
    static const int pass = Engine::AddHook(EnginePhase::Draw, [] { Gui::BeginPass(Screen::width(), Screen::height()); });
    (void)hook;
    (void)pass;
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

}  // namespace

UiLayer& Gui::Layer() {
    State& s = S();
    if (s.list.layers.empty()) BeginPass(Screen::width(), Screen::height());
    return s.list.layers.front();
}

Rect Gui::ToBottomLeft(const Rect& r) { return Rect{r.x, float(S().height) - r.y - r.height, r.width, r.height}; }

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

GuiStyle& Gui::labelStyle() { return S().label; }
GuiStyle& Gui::buttonStyle() { return S().button; }

const UiDrawList& Gui::drawList() { return S().list; }

void Gui::BeginPass(int screenWidth, int screenHeight) {
    State& s = S();
    s.list.Clear();
    s.height = screenHeight > 0 ? screenHeight : 1;
    s.list.AddScreenLayer(screenWidth, screenHeight);
}

}  // namespace platform
