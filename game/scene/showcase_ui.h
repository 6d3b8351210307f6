#pragma once
// The UI of the engine showcase: a screen-space panel (title, a button that plays a sound, a
// slider), bars in world space that float over models, and particle bursts where the player
// taps the ground.

namespace platform {
class Image;
class Slider;
class Transform;
}  // namespace platform

namespace Sources {

/// The panel along the bottom of the screen, with an event system. Returns its slider.
platform::Slider* BuildShowcasePanel();

/// A bar in world space over `target` (which must outlive it or be destroyed with it), always
/// turned to the main camera; returns the fill, whose fillAmount is the bar's value.
platform::Image* BuildWorldBar(platform::Transform& target, float height, float value);

/// Taps and clicks on the scene (not on the UI) burst sparks where they meet a collider (the
/// ground's); they reach it through the event system, on an element covering the screen.
void BuildGroundBurst();

}  // namespace Sources
