// The "RunHud" and "LevelEndHud" prefabs (layout in reference units of the 1080 x 1920 screen
// canvas) and their wiring to the director; child paths in RunHud.h.

#include "app/prefabs/RunHud.h"

#include "app/prefabs/RunParts.h"
#include "director/EX_GameManager.h"
#include "platform/core/Prefabs.h"

// Wires the director's display references to the HUD it sits on as soon as the HUD wakes, so a
// scene only has to place the prefab.
class RunHudLink : public orbit::Component {
    ORBIT_COMPONENT(RunHudLink)
public:
    bool levelEnd = false;  // a "LevelEndHud" rather than a "RunHud"

    void Awake() override {
        EX_GameManager* director = EX_GameManager::Instance();
        if (levelEnd)
            WireLevelEndHud(*director, *gameObject());
        else
            WireRunHud(*director, *gameObject());
    }
    void fields(orbit::FieldVisitor& v) override { v("levelEnd", levelEnd); }
};

namespace {

using namespace orbit;
using runparts::AddLabel;
using runparts::AddPanel;

constexpr Color kPanel{0.06f, 0.08f, 0.14f, 0.85f};

// A UI object anchored at a point of its parent.
GameObject* Anchored(const std::string& name, Transform* parent, const Vector2& anchor,
                     const Vector2& position, const Vector2& size) {
    GameObject* go = runparts::UiChild(name, parent, position, size);
    static_cast<RectTransform*>(go->transform())->SetAnchors(anchor, anchor);
    static_cast<RectTransform*>(go->transform())->SetAnchoredPosition(position);
    return go;
}

GameObject* StretchedRoot(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent, std::make_unique<RectTransform>());
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return go;
}

Image* FilledBar(Transform* parent, const Vector2& size, const Color& color) {
    Image* fill = AddPanel(runparts::UiChild("Fill", parent, {0, 0}, size), color, Sprite::None);
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    return fill;
}

// A horizontal bar with an icon at its left end, a caption above and the number on it.
GameObject* Bar(const std::string& name, Transform* parent, const Vector2& anchor,
                const Vector2& position, const std::string& caption, Sprite icon,
                const Color& color) {
    GameObject* bar = Anchored(name, parent, anchor, position, {420, 70});
    AddPanel(bar, kPanel);
    FilledBar(bar->transform(), {380, 42}, color)->SetFillAmount(0);
    AddLabel(runparts::UiChild("Remaining", bar->transform(), {20, 0}, {300, 60}), "0", 46);
    AddPanel(runparts::UiChild("Icon", bar->transform(), {-225, 0}, {90, 90}), color, icon);
    AddLabel(runparts::UiChild("Caption", bar->transform(), {0, 62}, {300, 44}), caption, 34,
             {0.8f, 0.85f, 1, 1});
    return bar;
}

GameObject* BuildRunHud(Transform* parent) {
    GameObject* hud = StretchedRoot("RunHud", parent);
    GameObject* bullets = Anchored("Bullets", hud->transform(), {0.5f, 1}, {0, -330}, {780, 200});
    for (int i = 0; i < 4; ++i) {
        GameObject* icon = runparts::UiChild("Bullet" + std::to_string(i), bullets->transform(),
                                             {-285 + 190 * float(i), 0}, {170, 170});
        AddPanel(icon, kPanel);
        GameObject* marker = runparts::UiChild("Marker", icon->transform(), {0, 0}, {200, 200});
        AddPanel(marker, {1, 0.85f, 0.2f, 1}, Sprite::Ring);
        marker->SetActive(i == 0);
        AddPanel(runparts::UiChild("Icon", icon->transform(), {0, 30}, {80, 80}),
                 {1, 0.8f, 0.3f, 1}, Sprite::Bolt);
        AddLabel(runparts::UiChild("Label", icon->transform(), {0, -45}, {150, 64}), "1", 54);
    }
    Bar("FuelBar", hud->transform(), {0.5f, 1}, {-250, -120}, "FUEL ROOM", Sprite::Drop,
        {1, 0.6f, 0.15f, 1});
    Bar("CapacityBar", hud->transform(), {0.5f, 1}, {290, -120}, "CARGO ROOM", Sprite::Gem,
        {0.55f, 0.45f, 1, 1});
    hud->AddComponent<RunHudLink>();
    return hud;
}

GameObject* BuildLevelEndHud(Transform* parent) {
    GameObject* hud = StretchedRoot("LevelEndHud", parent);
    Bar("FuelBarEnd", hud->transform(), {0.5f, 0}, {0, 200}, "FUEL", Sprite::Drop,
        {1, 0.6f, 0.15f, 1});
    GameObject* req = Anchored("ReqFuel", hud->transform(), {0.5f, 1}, {0, -160}, {640, 170});
    AddLabel(req, "REQ FUEL:\n0", 64)->wrap = true;

    // Laid out in the bar's own units: 200 tall, scaled up to the screen.
    GameObject* bar = Anchored("ScoreBar", hud->transform(), {1, 0.5f}, {-170, 0}, {16, 200});
    bar->transform()->SetLocalScale(Vector3(4));
    AddPanel(bar, kPanel, Sprite::None);
    GameObject* marker = runparts::UiChild("Marker", bar->transform(), {15, -100}, {14, 14});
    AddPanel(marker, {0.3f, 1, 0.6f, 1}, Sprite::ArrowLeft);
    AddLabel(runparts::UiChild("Text", marker->transform(), {-2, 14}, {60, 14}), "0m", 11);
    for (int i = 0; i < 3; ++i) {
        GameObject* icon = runparts::UiChild("Money" + std::to_string(i), bar->transform(),
                                             {-22, -50 + 50 * float(i)}, {20, 20});
        AddPanel(icon, {1, 0.8f, 0.15f, 1}, Sprite::Coin);
        AddLabel(runparts::UiChild("Label", icon->transform(), {-30, 0}, {40, 14}), "0", 10);
    }
    hud->AddComponent<RunHudLink>()->levelEnd = true;
    return hud;
}

template <class T>
T* Part(GameObject& hud, const std::string& path) {
    Transform* t = hud.transform()->Find(path);
    T* found = nullptr;
    if constexpr (std::is_same_v<T, GameObject>)
        found = t ? t->gameObject() : nullptr;
    else if constexpr (std::is_same_v<T, Transform>)
        found = t;
    else
        found = t ? t->gameObject()->GetComponent<T>() : nullptr;
    if (!found)
        Log::Error("[RunHud] '" + hud.name + "' has no " + path);
    return found;
}

const bool kRegistered = [] {
    Prefabs::Register("RunHud", BuildRunHud);
    Prefabs::Register("LevelEndHud", BuildLevelEndHud);
    return true;
}();

}  // namespace

void WireRunHud(EX_GameManager& d, GameObject& hud) {
    d.Bullets.clear();
    for (int i = 0; i < 4; ++i)
        d.Bullets.emplace_back(Part<GameObject>(hud, "Bullets/Bullet" + std::to_string(i)));
    d.FuelBar = Part<GameObject>(hud, "FuelBar");
    d.FuelBarSlider = Part<Image>(hud, "FuelBar/Fill");
    d.RemainingFuelText = Part<Text>(hud, "FuelBar/Remaining");
    d.CapacityBar = Part<GameObject>(hud, "CapacityBar");
    d.CapacityBarSlider = Part<Image>(hud, "CapacityBar/Fill");
    d.RemainingCapacityText = Part<Text>(hud, "CapacityBar/Remaining");
}

void WireLevelEndHud(EX_GameManager& d, GameObject& hud) {
    d.FuelBarSlider_End = Part<Image>(hud, "FuelBarEnd/Fill");
    d.RemainingFuelEndText = Part<Text>(hud, "FuelBarEnd/Remaining");
    d.ReqFuelText = Part<Text>(hud, "ReqFuel");
    d.ScoreBarSlider = Part<Transform>(hud, "ScoreBar/Marker");
    d.ScoreBarText = Part<Text>(hud, "ScoreBar/Marker/Text");
    d.MoneyIcons.clear();
    for (int i = 0; i < 3; ++i)
        d.MoneyIcons.emplace_back(Part<GameObject>(hud, "ScoreBar/Money" + std::to_string(i)));
}
