/*
 * One table of 32 names, built on first use, serves lookups both ways. GetMask goes through
 * NameToLayer for each name, and SetLayerName writes to the same table, so a renamed layer is
 * found under its new name from then on.
 */
#include "platform/core/Layers.h"

#include <array>

#include "platform/core/Log.h"

namespace orbit {
namespace {
std::array<std::string, 32>& Names() {
    // Slots not set here, such as 3, 6 and 7, hold empty names.
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Gem";
        n[9] = "Pool";
        n[10] = "Ground";
        n[11] = "Slot";
        n[12] = "Player";
        n[13] = "Bullet";
        n[14] = "Track";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    const auto& names = Names();
    for (int i = 0; i < 32; ++i) {
        // Without the empty check, an empty name would match the first unnamed slot. Of
        // duplicates, the lowest index wins.
        if (!name.empty() && names[i] == name)
            return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[layer] : std::string();
}

int LayerMask::GetMask(std::initializer_list<const char*> names) {
    int mask = 0;
    for (const char* n : names) {
        const int layer = NameToLayer(n);
        // "Gem" and "Pool" give bits 8 and 9, so 256 | 512 = 768.
        if (layer >= 0)
            mask |= 1 << layer;
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= 32) {
        Log::Error("LayerMask::SetLayerName: layer " + std::to_string(layer) + " is not in 0..31");
        return;
    }
    Names()[layer] = name;
}

}  // namespace orbit
