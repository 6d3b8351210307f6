/*
 * Turns short calls into UI objects that share one look. The builders that create an object all
 * end in Element, while the others add components to an object they are given, so a layout nests
 * them: Element makes the box, then Panel, Label or Button dresses it. Parents and objects are
 * used without a null check.
 */
#include "game/scene/ui_kit.h"

#include "framework/localization/localize.h"
#include "framework/sounds/sound_button.h"
#include "game/screens/button_press_feedback.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Sources::UiKit {

using namespace platform;

GameObject* Element(const std::string& name, Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
                    glm::vec2 size) {
    GameObject* go = GameObject::Create<RectTransform>(name);
    // The cast holds because the object was created with a RectTransform just above.
    auto* rt = static_cast<RectTransform*>(&go->transform());
    rt->SetParent(parent, false);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return go;
}

GameObject* At(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    return Element(name, parent, anchor, anchor, position, size);
}

GameObject* Fill(const std::string& name, Transform* parent) { return Element(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0}); }

Image* Panel(GameObject* go, glm::vec4 color, float cornerRadius) {
    auto* image = go->AddComponent<Image>();
    image->color = color;
    image->cornerRadius = cornerRadius;
    return image;
}

Text* Value(GameObject* go, int fontSize, glm::vec4 color, TextAnchor alignment) {
    auto* t = go->AddComponent<Text>();
    t->fontSize = fontSize;
    // Rounded down: 58 may shrink to 19.
    t->minFontSize = fontSize / 3;
    t->bestFit = true;
    t->fontStyle = FontStyle::Bold;
    t->alignment = alignment;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

Text* Label(GameObject* go, const std::string& key, int fontSize, glm::vec4 color, TextAnchor alignment, FontStyle style) {
    Text* t = Value(go, fontSize, color, alignment);
    // Replaces the bold that Value has set.
    t->fontStyle = style;
    // Without a key no Localize is attached, so nothing competes with the text that code writes.
    if (!key.empty()) go->AddComponent<Quorvel::Localization::Localize>()->key = key;
    return t;
}

platform::Button* Button(GameObject* go, const std::string& key, int fontSize, glm::vec4 color, glm::vec4 ink) {
    Panel(go, color, 36);
    // With an empty key the button gets no label object at all, and the caller can add its own,
    // such as an arrow.
    if (!key.empty()) Label(Element("Label", &go->transform(), {0, 0}, {1, 1}, {0, 0}, {-48, -20}), key, fontSize, ink);
    go->AddComponent<Quorvel::Sounds::SoundButton>()->sound = "click";
    go->AddComponent<ButtonPressFeedback>();
    return go->AddComponent<platform::Button>();
}

// The inset is taken from both sides: 60 in a panel 920 wide leaves a row of 800. The height comes
// from the fractions alone.
GameObject* Row(const std::string& name, Transform* parent, float y0, float y1, float inset) {
    return Element(name, parent, {0, y0}, {1, y1}, {0, 0}, {-2 * inset, 0});
}

Text* Stock(const std::string& name, Transform* parent, float x0, float x1, const std::string& key) {
    // Taking off 24 leaves that gap between neighbours that share an edge, 12 from each.
    GameObject* pill = Element(name, parent, {x0, 0}, {x1, 1}, {0, 0}, {-24, 0});
    Panel(pill, kPanelLight, 36);
    Label(Element("Name", &pill->transform(), {0, 0.55f}, {1, 1}, {0, -6}, {-30, -10}), key, 38, kTextDim);
    return Value(Element("Amount", &pill->transform(), {0, 0}, {1, 0.6f}, {0, 6}, {-30, -10}), 64, kAccent);
}

Image* Dimmer(GameObject* go) {
    auto* image = go->AddComponent<Image>();
    image->color = kDim;
    return image;
}

}  // namespace Sources::UiKit
