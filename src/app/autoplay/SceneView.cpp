/*
 * Reads the live scene and the store into plain values: the shown scene group, the panel in front,
 * screen points, and text that sums up the game's state. Nothing is kept between calls; the
 * director, ship and camera are looked up anew each time, and a missing one gives an empty result.
 * StateHash brings the readings together, hashing the store dump, state name, ship pose and panel
 * path, so a change to the text of one of them changes the hashes.
 */
#include "app/autoplay/SceneView.h"

#include <algorithm>
#include <vector>

#include "director/EX_GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Field.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/store/Store.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "runner/PlayerController.h"

namespace orbit::autoplay {
namespace {

// An empty reference in the group is passed over, and an empty group counts as not shown.
bool AnyShown(const std::vector<Ref<GameObject>>& group) {
    for (const auto& go : group) {
        if (go && go->activeInHierarchy())
            return true;
    }
    return false;
}

// Covers nearly all of the screen: a panel or a scene group, not a button or a label.
bool FullScreen(const GameObject& go) {
    const RectTransform* rect = go.rectTransform();
    if (!rect)
        return false;
    const Rect r = rect->ScreenRect();
    // On a screen of 1080 by 1920 this asks for a rect about 972 wide and 1536 high. Only the size
    // counts, not where the rect lies.
    return r.width >= 0.9f * float(Screen::width()) && r.height >= 0.8f * float(Screen::height());
}

// The screen canvases in drawing order (the later on top).
std::vector<Canvas*> ScreenCanvases() {
    // Only canvases on root objects are looked at; one nested deeper is not listed by itself.
    std::vector<Canvas*> canvases;
    for (Transform* root : Engine::Get().RootTransforms()) {
        Canvas* c = root->gameObject()->GetComponent<Canvas>();
        if (c && root->gameObject()->activeInHierarchy() &&
            c->renderMode == RenderMode::ScreenSpaceOverlay)
            canvases.push_back(c);
    }
    // The sort is stable, so canvases with the same sortingOrder keep the order of their root
    // objects.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

// The frontmost active full-screen child of `parent` with a backdrop image.
GameObject* FrontmostPanel(const Transform& parent) {
    // Later siblings draw over earlier ones, so the last match wins and the loop must not stop at
    // the first. Only direct children are tried.
    GameObject* found = nullptr;
    for (const Transform* child : parent.children()) {
        GameObject* go = child->gameObject();
        // An object already marked for destruction can still be active, but it is on its way out
        // and must not count as the panel.
        if (!go->activeInHierarchy() || go->isDestroying() || !FullScreen(*go))
            continue;
        const Image* image = go->GetComponent<Image>();
        // A nearly transparent image does not count as a backdrop.
        if (image && image->enabled() && image->color.a > 0.05f)
            found = go;
    }
    return found;
}

}  // namespace

// The order of the tests decides when groups overlap: the hangar's objects win over the level
// end's, and those over the run's.
std::string ShownSceneGroup() {
    const EX_GameManager* director = FindObjectOfType<EX_GameManager>();
    if (!director)
        return "";
    if (AnyShown(director->IdleSceneObjects))
        return "Hangar";
    if (AnyShown(director->LevelEndSceneObjects))
        return "LevelEnd";
    if (AnyShown(director->RunnerSceneObjects))
        return "Run";
    return "";
}

// Goes through the canvases from back to front, so a panel on a later one replaces an earlier
// find.
GameObject* VisiblePanel() {
    GameObject* panel = nullptr;
    for (Canvas* canvas : ScreenCanvases()) {
        if (GameObject* p = FrontmostPanel(*canvas->transform()))
            panel = p;
    }
    if (panel)
        return panel;
    // No panel up: the shown scene group's display.
    const EX_GameManager* director = FindObjectOfType<EX_GameManager>();
    if (!director)
        return nullptr;
    // The same order as in ShownSceneGroup, so that both settle on the same group when several
    // show.
    for (const auto* group : {&director->IdleSceneObjects, &director->LevelEndSceneObjects,
                              &director->RunnerSceneObjects}) {
        for (const auto& go : *group) {
            // A group can hold world objects as well; the RectTransform picks out its UI display.
            if (go && go->activeInHierarchy() && go->rectTransform())
                return go.get();
        }
    }
    return nullptr;
}

// Climbs from the object to the root and puts each name in front: "RunUI", then "PlayUI/RunUI",
// and so on.
std::string ScenePath(const GameObject* object) {
    std::string path;
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        path = t->gameObject()->name + (path.empty() ? "" : "/" + path);
    return path;
}

std::optional<Vector2> TouchPoint(const GameObject* go) {
    if (!go)
        return std::nullopt;
    Vector2 p;
    const Canvas* canvas = go->GetComponentInParent<Canvas>();
    // An overlay canvas has its rects in screen pixels already: x 100 and width 200 give a centre
    // of 200. UI on other canvases goes through the camera like a world object.
    if (go->rectTransform() && canvas && canvas->renderMode == RenderMode::ScreenSpaceOverlay) {
        const Rect r = go->rectTransform()->ScreenRect();
        p = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    } else {
        const Camera* camera = Camera::main();
        if (!camera)
            return std::nullopt;
        const Vector3 s = camera->WorldToScreenPoint(go->transform()->position());
        // A point behind the camera still projects to some x and y, so depth has to be tested
        // before they are used.
        if (s.z <= 0)
            return std::nullopt;
        p = {s.x, s.y};
    }
    // Only the centre is tested: an object partly off the screen still gives a point while its
    // centre is on it.
    if (p.x < 0 || p.y < 0 || p.x > float(Screen::width()) || p.y > float(Screen::height()))
        return std::nullopt;
    return p;
}

// Applies the same depth and edge tests as TouchPoint, but to a bare point with no object or
// canvas behind it.
std::optional<Vector2> ScreenPointOf(const Vector3& world) {
    const Camera* camera = Camera::main();
    if (!camera)
        return std::nullopt;
    const Vector3 s = camera->WorldToScreenPoint(world);
    if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > float(Screen::width()) ||
        s.y > float(Screen::height()))
        return std::nullopt;
    return Vector2{s.x, s.y};
}

GameObject* Shown(const std::string& path) {
    return GameObject::Find(path);
}

std::string GameStateName() {
    const EX_GameManager* director = FindObjectOfType<EX_GameManager>();
    return director ? FieldTraits<STATE>::ToText(director->state) : "";
}

// The type is part of each line, so an int and a float that print alike still give different state
// hashes.
std::string StoreDump() {
    std::string out;
    for (const StoreEntry& e : Store::Current().Entries()) {
        out += e.key + " = ";
        switch (TypeOfValue(e.value)) {
            case StoreType::Int:
                out += std::to_string(std::get<std::int32_t>(e.value));
                break;
            case StoreType::Float:
                out += FormatFloat(std::get<float>(e.value));
                break;
            case StoreType::String:
                out += std::get<std::string>(e.value);
                break;
        }
        out += std::string(" (") + StoreTypeName(TypeOfValue(e.value)) + ")\n";
    }
    return out;
}

// The xor comes before the multiplication, as FNV-1a demands, and the unsigned product wraps at 64
// bits by design. Reading bytes as unsigned char keeps those above 127 from being sign-extended
// into the upper bits.
std::uint64_t Fnv1a(const std::string& text, std::uint64_t hash) {
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::uint64_t StateHash() {
    // Stays in the text when there is no ship, so that case hashes differently from a ship with
    // any pose.
    std::string pose = "no ship";
    if (const PlayerController* ship = FindObjectOfType<PlayerController>()) {
        const Vector3 p = ship->transform()->position();
        const Quaternion q = ship->transform()->rotation();
        const float values[] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
        pose.clear();
        for (const float v : values)
            pose += FormatFloat(v) + " ";
    }
    return Fnv1a(StoreDump() + "\n" + GameStateName() + "\n" + pose + "\n" +
                 ScenePath(VisiblePanel()));
}

}  // namespace orbit::autoplay
