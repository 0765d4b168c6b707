// The "RunHud" and "LevelEndHud" prefabs (layout in reference units of the 1080 x 1920 screen
// canvas) and their wiring to the director; child paths in RunHud.h.

#include "app/prefabs/RunHud.h"

#include "app/BuildKit.h"
#include "director/EX_GameManager.h"
#include "director/EX_UIManager.h"
#include "platform/core/Prefabs.h"
#include "platform/ui/Slider.h"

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
using namespace kit;

constexpr Color kPanel{0.06f, 0.08f, 0.14f, 0.85f};

Image* FilledBar(Transform* parent, const Vector2& size, const Color& color) {
    Image* fill = AddImage(UiObject("Fill", parent, kCentre, {0, 0}, size), color, Sprite::None);
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    return fill;
}

// A horizontal bar with an icon at its left end, a caption above and the number on it.
GameObject* Bar(const std::string& name, Transform* parent, const Vector2& anchor,
                const Vector2& position, const std::string& caption, Sprite icon,
                const Color& color) {
    GameObject* bar = UiObject(name, parent, anchor, position, {420, 70});
    AddImage(bar, kPanel, Sprite::RoundedRect);
    FilledBar(bar->transform(), {380, 42}, color)->SetFillAmount(0);
    AddText(UiObject("Remaining", bar->transform(), kCentre, {20, 0}, {300, 60}), "0", 46,
            Color::white(), Lines::One);
    // On a dark disc, so that the icon reads over a track edge of its own colour.
    GameObject* disc = UiObject("Icon", bar->transform(), kCentre, {-225, 0}, {100, 100});
    AddImage(disc, kPanel, Sprite::Circle);
    AddImage(UiObject("Shape", disc->transform(), kCentre, {0, 0}, {70, 70}), color, icon);
    AddText(UiObject("Caption", bar->transform(), kCentre, {0, 66}, {400, 52}), caption, 42,
            {0.8f, 0.85f, 1, 1}, Lines::One);
    return bar;
}

// The level's progress along the track: a thin bar across the top, the director's
// progressionSlider.
Slider* ProgressBar(Transform* parent) {
    GameObject* bar = UiObject("ProgressBar", parent, kTop, {0, -64}, {620, 34});
    AddImage(bar, kPanel, Sprite::RoundedRect);
    GameObject* area = Stretched("FillArea", bar->transform());
    area->rectTransform()->SetSizeDelta({-12, -12});
    GameObject* fill = Stretched("Fill", area->transform());
    AddImage(fill, {0.35f, 0.95f, 0.75f, 1}, Sprite::RoundedRect);
    auto* slider = bar->AddComponent<Slider>();
    slider->interactable = false;
    slider->fillRect = fill->rectTransform();
    slider->SetValue(0);
    return slider;
}

// The stat a flown gate gave: its icon and "+N STAT" on a dark pill, over the track ahead of the
// ship and below the gates coming up. Shown and animated by the director.
void GatePassPop(Transform* parent) {
    GameObject* pop = Hidden(UiObject("GatePass", parent, kCentre, {0, 80}, {860, 150}));
    AddImage(pop, {0.03f, 0.04f, 0.1f, 0.55f}, Sprite::RoundedRect)->raycastTarget = false;
    AddImage(UiObject("Icon", pop->transform(), {0, 0.5f}, {85, 0}, {100, 100}), Color::white(),
             Sprite::Bolt)
        ->raycastTarget = false;
    AddText(UiObject("Label", pop->transform(), kCentre, {50, 0}, {700, 130}), "", 96,
            Color::white(), Lines::One)
        ->raycastTarget = false;
}

// Laid out for play: the upper half stays clear for the gates and walls coming up; the guns run
// down the left edge beside the ship and the two bars sit low at the sides, shrunk.
GameObject* BuildRunHud(Transform* parent) {
    GameObject* hud = Stretched("RunHud", parent);
    // First, so it washes over the view behind the rest of the HUD.
    Image* flash = AddImage(Hidden(Stretched("Flash", hud->transform())), Color::clear());
    flash->raycastTarget = false;
    GatePassPop(hud->transform());
    ProgressBar(hud->transform());
    GameObject* bullets = UiObject("Bullets", hud->transform(), {0, 0.5f}, {92, -330}, {200, 780});
    bullets->transform()->SetLocalScale(Vector3(0.62f));
    for (int i = 0; i < 4; ++i) {
        GameObject* icon = UiObject("Bullet" + std::to_string(i), bullets->transform(), kCentre,
                                    {0, 285 - 190 * float(i)}, {170, 170});
        AddImage(icon, kPanel, Sprite::RoundedRect);
        GameObject* marker = UiObject("Marker", icon->transform(), kCentre, {0, 0}, {200, 200});
        AddImage(marker, {1, 0.85f, 0.2f, 1}, Sprite::Ring);
        marker->SetActive(i == 0);
        AddImage(UiObject("Icon", icon->transform(), kCentre, {0, 30}, {80, 80}),
                 {1, 0.8f, 0.3f, 1}, Sprite::Bolt);
        AddText(UiObject("Label", icon->transform(), kCentre, {0, -45}, {150, 64}), "1", 54,
                Color::white(), Lines::One);
    }
    GameObject* fuel = Bar("FuelBar", hud->transform(), {0, 0}, {250, 300}, "FUEL ROOM",
                           Sprite::Drop, {1, 0.6f, 0.15f, 1});
    GameObject* cargo = Bar("CapacityBar", hud->transform(), {1, 0}, {-195, 300}, "CARGO ROOM",
                            Sprite::Gem, {0.55f, 0.45f, 1, 1});
    fuel->transform()->SetLocalScale(Vector3(0.78f));
    cargo->transform()->SetLocalScale(Vector3(0.78f));
    hud->AddComponent<RunHudLink>();
    return hud;
}

// The fuel the climb needs and the fuel on board read together at the top, in the empty sky:
// low down the parked ship, the level label and the launch control leave no room for the bar.
GameObject* BuildLevelEndHud(Transform* parent) {
    GameObject* hud = Stretched("LevelEndHud", parent);
    GameObject* req = UiObject("ReqFuel", hud->transform(), kTop, {0, -160}, {640, 170});
    AddText(req, "REQ FUEL:\n0", 64);
    Bar("FuelBarEnd", hud->transform(), kTop, {30, -380}, "FUEL", Sprite::Drop,
        {1, 0.6f, 0.15f, 1});

    // Laid out in the bar's own units: 200 tall, scaled up to the screen.
    GameObject* bar = UiObject("ScoreBar", hud->transform(), {1, 0.5f}, {-170, 0}, {16, 200});
    bar->transform()->SetLocalScale(Vector3(4));
    AddImage(bar, kPanel, Sprite::None);
    GameObject* marker = UiObject("Marker", bar->transform(), kCentre, {15, -100}, {14, 14});
    AddImage(marker, {0.3f, 1, 0.6f, 1}, Sprite::ArrowLeft);
    AddText(UiObject("Text", marker->transform(), kCentre, {-2, 14}, {60, 14}), "0m", 11,
            Color::white(), Lines::One);
    for (int i = 0; i < 3; ++i) {
        GameObject* icon = UiObject("Money" + std::to_string(i), bar->transform(), kCentre,
                                    {-22, -50 + 50 * float(i)}, {20, 20});
        AddImage(icon, {1, 0.8f, 0.15f, 1}, Sprite::Coin);
        AddText(UiObject("Label", icon->transform(), kCentre, {-30, 0}, {40, 14}), "0", 10,
                Color::white(), Lines::One);
    }
    hud->AddComponent<RunHudLink>()->levelEnd = true;
    return hud;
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
        d.Bullets.emplace_back(kit::Part<GameObject>(hud, "Bullets/Bullet" + std::to_string(i)));
    d.FuelBar = kit::Part<GameObject>(hud, "FuelBar");
    d.FuelBarSlider = kit::Part<Image>(hud, "FuelBar/Fill");
    d.RemainingFuelText = kit::Part<Text>(hud, "FuelBar/Remaining");
    d.CapacityBar = kit::Part<GameObject>(hud, "CapacityBar");
    if (EX_UIManager* ui = EX_UIManager::Instance())
        ui->progressionSlider = kit::Part<Slider>(hud, "ProgressBar");
    d.CapacityBarSlider = kit::Part<Image>(hud, "CapacityBar/Fill");
    d.GatePassPop = kit::Part<GameObject>(hud, "GatePass");
    d.ScreenFlash = kit::Part<Image>(hud, "Flash");
    d.RemainingCapacityText = kit::Part<Text>(hud, "CapacityBar/Remaining");
}

void WireLevelEndHud(EX_GameManager& d, GameObject& hud) {
    d.FuelBarSlider_End = kit::Part<Image>(hud, "FuelBarEnd/Fill");
    d.RemainingFuelEndText = kit::Part<Text>(hud, "FuelBarEnd/Remaining");
    d.ReqFuelText = kit::Part<Text>(hud, "ReqFuel");
    d.ScoreBarSlider = kit::Part<Transform>(hud, "ScoreBar/Marker");
    d.ScoreBarText = kit::Part<Text>(hud, "ScoreBar/Marker/Text");
    d.MoneyIcons.clear();
    for (int i = 0; i < 3; ++i)
        d.MoneyIcons.emplace_back(kit::Part<GameObject>(hud, "ScoreBar/Money" + std::to_string(i)));
}
