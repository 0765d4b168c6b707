#pragma once
// The one toolkit every scene and prefab builder uses. Screen UI is laid out in reference units
// (1080 x 1920); a world canvas's units are world units. One name per idea:
//   objects   UiObject, Stretched, WorldCanvas, Label, MakeButton, MeshPart, Hidden
//   looks     AddImage, AddText, Glowing, Unlit, MergedBoxes, SharedMesh, ContactShadow
//   lookup    Part<T>: a named child (or its component) that a prefab's wiring needs

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace kit {

inline constexpr orbit::Vector2 kCentre{0.5f, 0.5f};
inline constexpr orbit::Vector2 kTop{0.5f, 1};
inline constexpr orbit::Vector2 kBottom{0.5f, 0};

// A UI object anchored at `anchor` (a point, 0..1 of the parent's rect) with its pivot at its
// centre, `position` from that point, `size` in the parent's units.
orbit::GameObject* UiObject(const std::string& name, orbit::Transform* parent,
                            orbit::Vector2 anchor, orbit::Vector2 position, orbit::Vector2 size);
// A UI object stretched over its parent's whole rect.
orbit::GameObject* Stretched(const std::string& name, orbit::Transform* parent);
// A canvas in the world, facing -z (toward a ship coming up the track).
orbit::GameObject* WorldCanvas(const std::string& name, orbit::Transform* parent,
                               orbit::Vector3 position, orbit::Vector2 size);
// Switches `go` off and hands it back, for builders that place something shown later.
orbit::GameObject* Hidden(orbit::GameObject* go);

// A rounded sprite is sliced; `borderScale` sizes its corners in canvas units per sprite pixel
// (small on a world canvas).
orbit::Image* AddImage(orbit::GameObject* go, orbit::Color color,
                       orbit::Sprite sprite = orbit::Sprite::None, float borderScale = 1);

// Whether a label may break into lines before it shrinks.
enum class Lines { Wrap, One };
// Centred text that shrinks to fit its rect, down to a quarter of `size`.
orbit::Text* AddText(orbit::GameObject* go, const std::string& text, float size,
                     orbit::Color color = orbit::Color::white(), Lines lines = Lines::Wrap);
// A new UI object holding only text.
orbit::Text* Label(const std::string& name, orbit::Transform* parent, orbit::Vector2 anchor,
                   orbit::Vector2 position, orbit::Vector2 size, const std::string& text,
                   float fontSize, orbit::Color color = orbit::Color::white());
// A rounded button with a label whose click calls `method` of `target` (none when null).
orbit::Button* MakeButton(const std::string& name, orbit::Transform* parent, orbit::Vector2 anchor,
                          orbit::Vector2 position, orbit::Vector2 size, const std::string& text,
                          orbit::Color color, orbit::Component* target, const std::string& method);

// A child drawing `mesh` with `material` (shared, not copied).
orbit::GameObject* MeshPart(const std::string& name, orbit::Transform* parent,
                            const orbit::Mesh& mesh, const orbit::Material& material,
                            orbit::Vector3 position = {0, 0, 0}, orbit::Vector3 euler = {0, 0, 0},
                            orbit::Vector3 scale = {1, 1, 1});
// One box of a merged mesh: its centre and size in the mesh's space.
struct BoxSpec {
    orbit::Vector3 center;
    orbit::Vector3 size;
    bool operator==(const BoxSpec&) const = default;
};
// One mesh holding every box, so a multi-part frame has a single renderer and material. Made
// once for each list of boxes and name, and shared, like SharedMesh.
orbit::Mesh MergedBoxes(const std::vector<BoxSpec>& boxes, const std::string& name);
// What `build` makes from `args` (a mesh, a texture), made at its first use and shared by every
// object built with the same arguments after it: the prefab builders run again at every scene
// load, and the meshes and textures they make are never changed afterwards.
template <class R, class... P>
R Shared(R (*build)(P...), std::type_identity_t<P>... args) {
    using Key = std::tuple<R (*)(P...), std::decay_t<P>...>;
    static std::vector<std::pair<Key, R>> made;
    const Key key(build, args...);
    for (const auto& entry : made) {
        if (entry.first == key)
            return entry.second;
    }
    made.emplace_back(key, build(args...));
    return made.back().second;
}
template <class... P>
orbit::Mesh SharedMesh(orbit::Mesh (*build)(P...), std::type_identity_t<P>... args) {
    return Shared(build, args...);
}
template <class... P>
orbit::Texture SharedTexture(orbit::Texture (*build)(P...), std::type_identity_t<P>... args) {
    return Shared(build, args...);
}
// A soft dark patch on the track, `size` across (x) and along (z), `height` below `parent`'s
// origin: it sits a floating piece on the track, moving and hiding with the parent.
orbit::GameObject* ContactShadow(orbit::Transform* parent, orbit::Vector2 size, float height);
// A lit material with a glow, so a piece reads its colour even in shade.
orbit::Material Glowing(orbit::Color color, float glow, const std::string& name);
// An unlit material, blended when `color` is see-through.
orbit::Material Unlit(orbit::Color color, const std::string& name);

// The child at `path` under `root` (a GameObject, a Transform or a component of it), or nullptr
// with an error naming the root and the path.
template <class T>
T* Part(orbit::GameObject& root, const std::string& path) {
    orbit::Transform* t = root.transform()->Find(path);
    T* found = nullptr;
    if constexpr (std::is_same_v<T, orbit::GameObject>)
        found = t ? t->gameObject() : nullptr;
    else if constexpr (std::is_same_v<T, orbit::Transform>)
        found = t;
    else
        found = t ? t->gameObject()->template GetComponent<T>() : nullptr;
    if (!found)
        orbit::Log::Error("[" + root.name + "] has no " + path);
    return found;
}

}  // namespace kit
