#pragma once
// A small scene that shows the renderer at work before the game's scenes exist: lit meshes, a
// sky, particles, a trail, a world-space label and a screen canvas with an image, a fill bar and
// a button. `orbitrun --demo` opens it; the render test and benchmark draw it.

namespace orbit {

inline constexpr int kDemoSceneIndex = 100;

void BuildDemoScene();
// Registers the demo under kDemoSceneIndex.
void RegisterDemoScene();

}  // namespace orbit
