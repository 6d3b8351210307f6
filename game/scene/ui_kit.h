#pragma once
// The game's interface style in one place: one dark panel colour, one accent for buttons, and
// the builders every screen layout uses. Sizes are in the canvas's reference pixels (1080x1920).

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/text.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Transform;
}  // namespace platform

namespace Sources::UiKit {

inline constexpr glm::vec4 kPanel{0.11f, 0.14f, 0.22f, 0.94f};
inline constexpr glm::vec4 kPanelLight{0.18f, 0.22f, 0.33f, 1.0f};
inline constexpr glm::vec4 kAccent{0.98f, 0.66f, 0.18f, 1.0f};
inline constexpr glm::vec4 kAccentInk{0.2f, 0.11f, 0.02f, 1.0f};
inline constexpr glm::vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kTextDim{0.74f, 0.79f, 0.9f, 1.0f};
inline constexpr glm::vec4 kDim{0.02f, 0.03f, 0.06f, 0.6f};
inline constexpr glm::vec4 kDanger{0.93f, 0.3f, 0.22f, 1.0f};
/// Share of the screen's height, from the bottom, that the banner ad may cover: panels of
/// screens shown with the banner up start above it.
inline constexpr float kBannerClear = 0.12f;

/// A UI element under `parent`: anchored between `anchorMin` and `anchorMax`, at `position` from
/// the anchors' centre, `size` added to the anchored span (a point anchor: `size` is the size).
platform::GameObject* Element(const std::string& name, platform::Transform* parent, glm::vec2 anchorMin,
                              glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size);
/// An element at a point anchor (0..1 of the parent each way).
platform::GameObject* At(const std::string& name, platform::Transform* parent, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size);
/// An element filling its parent.
platform::GameObject* Fill(const std::string& name, platform::Transform* parent);

/// A rounded panel in the panel colour.
platform::Image* Panel(platform::GameObject* go, glm::vec4 color = kPanel, float cornerRadius = 44);
/// A label that shrinks to fit its box; not a raycast target. An empty key leaves the text to code.
platform::Text* Label(platform::GameObject* go, const std::string& key, int fontSize, glm::vec4 color = kText,
                      platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter,
                      platform::FontStyle style = platform::FontStyle::Bold);
/// A plain label whose text the code sets.
platform::Text* Value(platform::GameObject* go, int fontSize, glm::vec4 color = kText,
                      platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter);
/// A button: rounded, tinted when pressed, pressing in with the click sound, its label from `key`.
/// `color` is the accent unless given; the label's ink follows it.
platform::Button* Button(platform::GameObject* go, const std::string& key, int fontSize = 58, glm::vec4 color = kAccent,
                         glm::vec4 ink = kAccentInk);
/// A row of a panel between two heights (fractions of it), inset at the sides.
platform::GameObject* Row(const std::string& name, platform::Transform* parent, float y0, float y1, float inset = 60);
/// A stock's pill between two widths (fractions of `parent`): its name above, its number below;
/// returns the number's label.
platform::Text* Stock(const std::string& name, platform::Transform* parent, float x0, float x1, const std::string& key);
/// A full-screen dimmer that takes the presses a window's panel does not.
platform::Image* Dimmer(platform::GameObject* go);

}  // namespace Sources::UiKit
