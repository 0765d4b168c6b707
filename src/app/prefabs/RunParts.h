#pragma once
// Building blocks of the run's and the track's prefabs: shaded meshes, one mesh merged from
// boxes, world-space labels in world units, and the materials the pieces share.

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace runparts {

// A child with a mesh renderer drawing `mesh` with `material` (shared).
orbit::GameObject* MeshPart(const std::string& name, orbit::Transform* parent,
                            const orbit::Mesh& mesh, const orbit::Material& material,
                            const orbit::Vector3& position = {0, 0, 0},
                            const orbit::Vector3& euler = {0, 0, 0},
                            const orbit::Vector3& scale = {1, 1, 1});

// One box of a merged mesh: its centre and size in the mesh's space.
struct BoxSpec {
    orbit::Vector3 center;
    orbit::Vector3 size;
};
// One mesh holding every box, so a multi-part frame has a single renderer and material.
orbit::Mesh MergedBoxes(const std::vector<BoxSpec>& boxes, const std::string& name);

// A lit material with a glow, so a piece reads its colour even in shade.
orbit::Material Glowing(const orbit::Color& color, float glow, const std::string& name);
orbit::Material Unlit(const orbit::Color& color, const std::string& name);

// A world canvas whose units are world units, facing -z (toward a ship coming up the track).
orbit::GameObject* WorldCanvas(const std::string& name, orbit::Transform* parent,
                               const orbit::Vector3& position, const orbit::Vector2& size);
// A UI child at `position` (from the parent's centre) of `size`, in the parent's units.
orbit::GameObject* UiChild(const std::string& name, orbit::Transform* parent,
                           const orbit::Vector2& position, const orbit::Vector2& size);
orbit::Text* AddLabel(orbit::GameObject* go, const std::string& text, float size,
                      const orbit::Color& color = orbit::Color::white());
// `borderScale` sizes a rounded panel's corners: canvas units per sprite pixel (small on a
// world canvas, whose units are world units).
orbit::Image* AddPanel(orbit::GameObject* go, const orbit::Color& color,
                       orbit::Sprite sprite = orbit::Sprite::RoundedRect, float borderScale = 1);

}  // namespace runparts
