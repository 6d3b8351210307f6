#pragma once
// The engine showcase: a small lit scene that exercises every kind of drawing the game uses.
// The desktop program opens it until the game's own scenes exist.

namespace Sources {

/// Registers "Showcase" and "ShowcaseBench" (the frame-time scene: 300 robot models, each with
/// a bar in world space, and about 200 particles). Neither becomes the first scene.
void RegisterShowcase();

}  // namespace Sources
