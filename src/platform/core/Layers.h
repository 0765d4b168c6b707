#pragma once
// Named layers (0..31) and layer masks. The names are the scene's; the game looks them up.

#include <initializer_list>
#include <string>

namespace orbit {

struct LayerMask {
    // The layer with that name, or -1.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<const char*> names);
    // Names a layer; the built-in ones are "Default" (0), "TransparentFX", "Ignore Raycast",
    // "Water", "UI", and the game's "Gem", "Pool", "Ground", "Slot", "Player", "Bullet", "Track".
    static void SetLayerName(int layer, const std::string& name);

    static constexpr int kEverything = ~0;
};

}  // namespace orbit
