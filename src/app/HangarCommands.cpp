// Console commands of the hangar, so that a script can drive it like a finger:
//   screenpos PATH   where an object is on the screen, as `touch` and `drag` take it (0..1,
//                    origin at the bottom left): through the main camera for a world object,
//                    its rect's centre for a screen UI object
//   gems             one line: the pool's gem levels in child order and the six slots' levels,
//                    as the scene holds them (the store may lag behind a merge)

#include "app/Console.h"
#include "app/ConsoleTarget.h"
#include "director/EX_GameManager.h"
#include "framework/StoredList.h"
#include "hangar/Gem.h"
#include "hangar/IdleSceneController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace orbit {
namespace {

bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

bool ScreenPos(Console& c, const ConsoleArgs& a, std::string& e) {
    if (a.size() != 2)
        return Fail(e, "usage: screenpos PATH");
    ConsoleTarget target;
    if (!FindConsoleTarget(a[1], target, e))
        return false;
    const GameObject* go = target.object
                               ? target.object
                               : (target.component ? target.component->gameObject() : nullptr);
    if (!go)
        return Fail(e, "screenpos: '" + a[1] + "' names no object");
    const float w = float(Screen::width()), h = float(Screen::height());
    Vector3 pixels;
    const Canvas* canvas = go->GetComponentInParent<Canvas>();
    if (go->rectTransform() && canvas && canvas->renderMode == RenderMode::ScreenSpaceOverlay) {
        const Rect r = go->rectTransform()->ScreenRect();
        pixels = {r.x + r.width * 0.5f, r.y + r.height * 0.5f, 1};
    } else {
        const Camera* camera = Camera::main();
        if (!camera)
            return Fail(e, "screenpos: there is no main camera");
        pixels = camera->WorldToScreenPoint(go->transform()->position());
        if (pixels.z <= 0)
            return Fail(e, "screenpos: '" + a[1] + "' is behind the camera");
    }
    const float x = pixels.x / w, y = pixels.y / h;
    c.out() << "screenpos " << a[1] << " = " << FormatFloat(x) << " " << FormatFloat(y);
    if (x < 0 || x > 1 || y < 0 || y > 1)
        c.out() << " (off screen)";
    c.out() << "\n";
    return true;
}

bool Gems(Console& c, const ConsoleArgs& a, std::string& e) {
    if (a.size() != 1)
        return Fail(e, "usage: gems");
    const EX_GameManager* director = FindObjectOfType<EX_GameManager>();
    const IdleSceneController* hangar =
        director ? director->idleSceneController.get() : FindObjectOfType<IdleSceneController>();
    if (!hangar)
        return Fail(e, "gems: there is no hangar (IdleSceneController) in the scene");
    std::vector<std::int32_t> pool;
    if (hangar->GemsParent) {
        for (const Transform* child : hangar->GemsParent->children()) {
            const GameObject* go = child->gameObject();
            const Gem* gem = go->GetComponent<Gem>();
            if (gem && gem->inPool && !go->isDestroying())
                pool.push_back(gem->GemLevel);
        }
    }
    std::vector<std::int32_t> slots;
    for (const auto& anchor : hangar->Slots) {
        const Gem* gem = anchor ? anchor->gameObject()->GetComponentInChildren<Gem>(true) : nullptr;
        slots.push_back(gem && !gem->gameObject()->isDestroying() ? gem->GemLevel : 0);
    }
    c.out() << "gems = pool [" << StoredList::Join(pool) << "] slots [" << StoredList::Join(slots)
            << "]\n";
    return true;
}

const ConsoleCommandRegistrar kCommands[] = {
    ConsoleCommandRegistrar({"screenpos", "screenpos PATH",
                             "print where an object is on the screen (0..1, origin bottom left), "
                             "as touch and drag take it",
                             ScreenPos}),
    ConsoleCommandRegistrar({"gems", "gems",
                             "print the pool's gem levels and the six slots' levels as the scene "
                             "holds them",
                             Gems}),
};

}  // namespace
}  // namespace orbit
