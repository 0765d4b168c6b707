/*
 * Derives the texture scale from world length, so a z scale of 50 gives (1, -5); without a
 * renderer it logs an error and changes nothing.
 */
#include "director/GroundTextureAdjuster.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

void GroundTextureAdjuster::Adjust() {
    auto* renderer = GetComponent<orbit::MeshRenderer>();
    if (!renderer) {
        orbit::Log::Error("GroundTextureAdjuster on '" + name() + "' has no renderer to adjust");
        return;
    }
    const float s = transform()->lossyScale().z;
    renderer->material().SetMainTextureScale({1.0f, -s / 10.0f});
}
