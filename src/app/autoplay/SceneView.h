#pragma once
// What the autoplayer and its watchdog read off the scene, the way a player's eyes would: which
// of the three scene groups shows, the panel in front, where an object is on the screen, and a
// hash of the game's state for replays.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace orbit::autoplay {

// "Hangar", "Run", "LevelEnd" or "" while none of the director's groups is shown (a transition).
std::string ShownSceneGroup();
// The frontmost full-screen panel (an object with a backdrop image) of the screen canvases, or
// the display of the shown scene group (such as "Canvas/PlayUI/RunUI") when no panel is up.
GameObject* VisiblePanel();
// "Canvas/PlayUI/RunUI": the names from the root down; "" for none.
std::string ScenePath(const GameObject* object);
// Where a touch must go to land on the object, in game pixels (origin at the bottom left): a
// screen UI object's rect centre, or a world object through the main camera. Empty when it is
// behind the camera or off the screen.
std::optional<Vector2> TouchPoint(const GameObject* object);
// Where a world point is on the screen through the main camera, in game pixels; empty when it
// is behind the camera or off the screen.
std::optional<Vector2> ScreenPointOf(const Vector3& world);
// The active object at a scene path, or nullptr.
GameObject* Shown(const std::string& path);
// The game state's name ("Play", "LevelEnd", ...), "" when there is no director.
std::string GameStateName();
// Every stored key with its value and type, one "key = value (type)" line each, in key order.
std::string StoreDump();
// FNV-1a (64 bits) over the store dump, the game state, the ship's pose and the visible panel's
// path: what a replay prints to show it ended where the recording did.
std::uint64_t StateHash();
std::uint64_t Fnv1a(const std::string& text, std::uint64_t hash = 14695981039346656037ull);

}  // namespace orbit::autoplay
