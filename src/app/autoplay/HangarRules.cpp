// The autoplayer in the hangar: one action per look, each a drag or a tap a player could make,
// in this order of rules:
//   1. an empty slot takes the best pool gem: the fuel slot first (the climb needs the tank),
//      then the four guns, then cargo;
//   2. two equal pool gems merge (the highest pair first);
//   3. a pool gem merges into an equal slot gem (fuel, guns, cargo);
//   4. a pool gem better than the weakest slot gem trades places with it;
//   5. evolve when the evolve button shows and the balance allows;
//   6. buy a gem while the balance allows and the pool has room.
// When a drag changed nothing three times, the hangar is left as it is.

#include <algorithm>

#include "app/autoplay/Autoplay.h"
#include "app/autoplay/SceneView.h"
#include "director/EX_GameManager.h"
#include "economy/EX_IncrementalManager.h"
#include "hangar/Gem.h"
#include "hangar/IdleSceneController.h"
#include "platform/core/Engine.h"

namespace orbit::autoplay {
namespace {

// Fuel, the four guns, cargo.
constexpr int kSlotOrder[] = {5, 0, 1, 2, 3, 4};
// A full pool makes drops hard to aim; past this many loose gems nothing more is bought.
constexpr int kMostPoolGems = 8;
constexpr int kMostMisses = 3;

struct GemView {
    Gem* gem = nullptr;
    int level = 0;
    Vector2 at{0, 0};  // on the screen
    Vector3 world{0, 0, 0};
};

struct HangarView {
    std::vector<GemView> pool;    // best first
    std::vector<GemView> slots;   // six, level 0 for an empty slot
    std::vector<Vector3> slotAt;  // the slot anchors in the world
    std::vector<bool> slotSeen;
    int maxLevel = 0;
};

bool Look(const IdleSceneController& hangar, HangarView& view) {
    view.maxLevel = hangar.MaxGemLevel();
    if (hangar.GemsParent) {
        for (const Transform* child : hangar.GemsParent->children()) {
            GameObject* go = child->gameObject();
            Gem* gem = go->GetComponent<Gem>();
            if (!gem || !gem->inPool || go->isDestroying() || !go->activeInHierarchy())
                continue;
            if (const std::optional<Vector2> p = TouchPoint(go))
                view.pool.push_back({gem, gem->GemLevel, *p, go->transform()->position()});
        }
    }
    std::stable_sort(view.pool.begin(), view.pool.end(),
                     [](const GemView& a, const GemView& b) { return a.level > b.level; });
    for (const auto& anchor : hangar.Slots) {
        GemView v;
        bool seen = false;
        if (anchor) {
            Gem* gem = anchor->gameObject()->GetComponentInChildren<Gem>(true);
            if (gem && !gem->gameObject()->isDestroying()) {
                v.gem = gem;
                v.level = gem->GemLevel;
            }
            v.world = anchor->position();
            seen = TouchPoint(anchor->gameObject()).has_value();
        }
        view.slots.push_back(v);
        view.slotAt.push_back(v.world);
        view.slotSeen.push_back(seen);
    }
    return view.slots.size() == 6;
}

}  // namespace

bool Autoplay::BuyIfAffordable(const std::string& id) {
    EX_IncrementalManager* upgrades = EX_IncrementalManager::Instance();
    EX_IncrementalManager::Incremental* inc = upgrades ? upgrades->FindIncremental(id) : nullptr;
    if (!inc || !inc->EnabledBtn || !inc->EnabledBtn->activeInHierarchy())
        return false;
    if (inc->DisableBtn && inc->DisableBtn->activeInHierarchy())
        return false;
    return TapObject(inc->EnabledBtn.get());
}

bool Autoplay::HangarAction() {
    const EX_GameManager* director = FindObjectOfType<EX_GameManager>();
    const IdleSceneController* hangar = director ? director->idleSceneController.get() : nullptr;
    if (!hangar || hangar->draggingGem() || hangar->holding())
        return false;
    // A drag that changed nothing: a miss. Three and the hangar is left as it is.
    const std::string now = hangar->GemsInPool() + "|" + hangar->GemsInSlot();
    if (!hangarBefore_.empty() && now == hangarBefore_ && ++hangarMisses_ >= kMostMisses)
        return false;
    hangarBefore_.clear();
    HangarView view;
    if (!Look(*hangar, view))
        return false;
    // The gem is dropped on what lies straight below it, and it follows the finger at the
    // height it was picked from: the finger goes where that height lies above the target.
    auto drag = [&](const GemView& gem, Vector3 target) {
        const std::optional<Vector2> to = ScreenPointOf({target.x, gem.world.y, target.z});
        if (!to)
            return false;
        hangarBefore_ = now;
        Drag(gem.at, *to);
        return true;
    };

    // 1. Empty slots take the best pool gems.
    if (!view.pool.empty()) {
        for (const int s : kSlotOrder) {
            if (view.slots[size_t(s)].level == 0 && view.slotSeen[size_t(s)])
                return drag(view.pool.front(), view.slotAt[size_t(s)]);
        }
    }
    // 2. Equal pool gems merge, the highest pair first.
    for (size_t i = 0; i + 1 < view.pool.size(); ++i) {
        if (view.pool[i].level == view.pool[i + 1].level && view.pool[i].level < view.maxLevel)
            return drag(view.pool[i + 1], view.pool[i].world);
    }
    // 3. A pool gem joins an equal slot gem.
    for (const int s : kSlotOrder) {
        const GemView& slot = view.slots[size_t(s)];
        if (slot.level == 0 || slot.level >= view.maxLevel || !view.slotSeen[size_t(s)])
            continue;
        for (const GemView& g : view.pool) {
            if (g.level == slot.level)
                return drag(g, view.slotAt[size_t(s)]);
        }
    }
    // 4. The best pool gem trades places with the weakest slot gem it beats.
    if (!view.pool.empty()) {
        int weakest = -1;
        for (const int s : kSlotOrder) {
            if (view.slotSeen[size_t(s)] &&
                (weakest < 0 || view.slots[size_t(s)].level < view.slots[size_t(weakest)].level))
                weakest = s;
        }
        if (weakest >= 0 && view.pool.front().level > view.slots[size_t(weakest)].level)
            return drag(view.pool.front(), view.slotAt[size_t(weakest)]);
    }
    // 5 and 6: the upgrade panel.
    if (BuyIfAffordable("Evolve"))
        return true;
    if (int(view.pool.size()) < kMostPoolGems && BuyIfAffordable("AddOre"))
        return true;
    return false;
}

}  // namespace orbit::autoplay
