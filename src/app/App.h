#pragma once
// The ways the game runs: headless at a fixed frame time, or in a window.

#include <filesystem>

#include "app/Options.h"

namespace orbit {

// Installs the store, the assets folder and the scenes; false when the game cannot start.
bool SetUpGame(const Options& options);
// The file the window keeps its linked shader programs in: beside the store, so a run with a
// store of its own writes nothing elsewhere. Empty (nothing kept) before SetUpGame.
std::filesystem::path ProgramCachePath();
// Registers the game's scenes with the engine (the scene builder).
void RegisterScenes();
// One frame of the game at a fixed frame time, without a window.
void HeadlessFrame(float dt);
int RunHeadless(const Options& options);
int RunWindowed(const Options& options);

}  // namespace orbit
