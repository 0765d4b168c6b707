// The main scene's screen canvas: the level and money labels, the toggles, the hangar's, run's
// and level end's controls, the end panels, the revive offer and the iris.

#include <cctype>

#include "app/BuildKit.h"
#include "app/prefabs/PlanetLooks.h"
#include "app/prefabs/RunHud.h"
#include "app/scene/MainScene.h"
#include "app/scene/SelfToggle.h"
#include "director/ConfettiFall.h"
#include "director/EX_GameManager.h"
#include "director/EX_UIManager.h"
#include "director/StageUIManager.h"
#include "economy/EX_CurrencyManager.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Random.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SafeArea.h"
#include "services/CheatManager.h"

namespace scene {

using namespace orbit;
using namespace kit;

namespace {

const Color kPanelDim{0.02f, 0.03f, 0.08f, 0.82f};
const Color kGreen{0.2f, 0.75f, 0.35f, 1};
const Color kBlue{0.2f, 0.5f, 0.95f, 1};
const Color kOrange{0.95f, 0.55f, 0.15f, 1};
const Color kGrey{0.35f, 0.38f, 0.45f, 1};
const Color kGold{1, 0.82f, 0.2f, 1};

// A planet's icon, switched off: its disc in the planet's colours, a ring when it has rings,
// and its name under it when `named`.
GameObject* PlanetIcon(Transform* parent, int index, const Vector2& position, float size,
                       bool named) {
    const planetlooks::PlanetLook& look = planetlooks::kPlanets[index];
    GameObject* icon = Hidden(
        UiObject("PlanetIcon" + std::to_string(index), parent, kCentre, position, {size, size}));
    if (look.rings > 0) {
        GameObject* ring =
            UiObject("Ring", icon->transform(), kCentre, {0, 0}, {size * 1.45f, size * 0.45f});
        ring->transform()->SetLocalEulerAngles({0, 0, 12});
        AddImage(ring, look.detail, Sprite::Ring);
    }
    AddImage(UiObject("Disc", icon->transform(), kCentre, {0, 0}, {size, size}), look.surface,
             Sprite::Circle);
    AddImage(UiObject("Spot", icon->transform(), kCentre, {size * 0.18f, size * 0.12f},
                      {size * 0.35f, size * 0.3f}),
             look.detail, Sprite::Circle);
    if (named) {
        std::string name = look.name;
        for (char& c : name)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        Label("Name", icon->transform(), kCentre, {0, -size * 0.5f - 70}, {700, 100}, name, 72);
    }
    return icon;
}

// A full-screen dimmed panel with a title, switched off.
GameObject* EndPanel(const std::string& name, Transform* parent, const std::string& title) {
    GameObject* panel = Stretched(name, parent);
    AddImage(panel, kPanelDim);
    Label("Title", panel->transform(), kCentre, {0, 560}, {900, 160}, title, 96, kGold);
    return Hidden(panel);
}

// A toggle with its two looks: child "Off" (entry 0), the icon dimmed and struck through, and
// "On" (entry 1), the icon alone.
Button* Toggle(const std::string& name, Transform* parent, Vector2 position, Sprite icon,
               Component* target, const std::string& method, std::vector<Ref<GameObject>>& looks) {
    Button* button =
        MakeButton(name, parent, {0, 1}, position, {120, 120}, "", kGrey, target, method);
    GameObject* off = UiObject("Off", button->transform(), kCentre, {0, 0}, {80, 80});
    AddImage(off, {0.7f, 0.72f, 0.78f, 1}, icon);
    GameObject* strike = UiObject("Strike", off->transform(), kCentre, {0, 0}, {12, 104});
    AddImage(strike, {0.92f, 0.25f, 0.25f, 1}, Sprite::RoundedRect);
    strike->transform()->SetLocalEulerAngles({0, 0, 45});
    GameObject* on = UiObject("On", button->transform(), kCentre, {0, 0}, {80, 80});
    AddImage(on, Color::white(), icon);
    looks = {off, on};
    return button;
}

// The level label sits in the lower left corner, clear of the run's display and the track; the
// balance and the two toggles belong to the hangar, where the run's bars are not.
void BuildLabels(MainSceneParts& parts, Transform* playUi, Transform* hangar) {
    EX_UIManager* ui = parts.ui;
    ui->levelTxts.emplace_back(
        Label("LevelText", playUi, {0, 0}, {170, 160}, {280, 80}, "LEVEL 1", 50));
    GameObject* money = UiObject("Money", hangar, {1, 1}, {-200, -90}, {330, 96});
    AddImage(money, {0, 0, 0, 0.35f}, Sprite::RoundedRect);
    GameObject* coin = UiObject("Coin", money->transform(), {0, 0.5f}, {50, 0}, {70, 70});
    AddImage(coin, kGold, Sprite::Coin);
    Text* moneyText =
        AddText(UiObject("MoneyText", money->transform(), kCentre, {35, 0}, {230, 90}), "0", 56);
    parts.managers->GetComponent<EX_CurrencyManager>()->MoneyText = moneyText;
}

void BuildToggles(MainSceneParts& parts, Transform* hangar) {
    EX_UIManager* ui = parts.ui;
    Toggle("HapticToggle", hangar, {90, -90}, Sprite::Vibrate, ui, "HapticButton",
           ui->HapticButtonUIs);
    Toggle("SoundToggle", hangar, {230, -90}, Sprite::Speaker, ui, "SoundButton",
           ui->SoundButtonUIs);
}

void BuildHangarUi(MainSceneParts& parts, Transform* canvas, Transform* playUi) {
    EX_GameManager* director = parts.director;
    GameObject* hangar = Stretched("HangarUI", canvas);
    hangar->AddComponent<SafeArea>();
    BuildHangarPanel(parts, hangar->transform());
    // Narrow enough to leave the level label in the lower left corner beside it.
    MakeButton("RunButton", hangar->transform(), kBottom, {0, 180}, {460, 170}, "RUN", kGreen,
               director, "ShowRunnerScene");
    BuildToggles(parts, hangar->transform());
    BuildLabels(parts, playUi, hangar->transform());
    director->IdleSceneObjects.emplace_back(hangar);
}

// The stage row: markers 30 units apart in the row's own units, scaled up to the screen.
void BuildStageRow(Transform* run) {
    GameObject* row = UiObject("StageRow", run, kTop, {0, -235}, {30, 30});
    row->transform()->SetLocalScale(Vector3(3));
    auto* stages = row->AddComponent<StageUIManager>();
    GameObject* marker =
        Hidden(UiObject("StageMarker", row->transform(), kCentre, {0, 0}, {26, 26}));
    AddImage(marker, {0.55f, 0.6f, 0.7f, 1}, Sprite::Circle);
    Label("Number", marker->transform(), kCentre, {0, 0}, {26, 26}, "1", 15,
          {0.05f, 0.08f, 0.15f, 1});
    stages->stageIndicatorTemplate = marker;
}

void BuildRunUi(MainSceneParts& parts, Transform* playUi) {
    EX_GameManager* director = parts.director;
    GameObject* run = Stretched("RunUI", playUi);
    Hidden(run);
    // Held to the bottom, just above the fuel and cargo captions at every screen height, and
    // narrow enough to keep clear of the guns down the left edge.
    Button* start = MakeButton("StartButton", run->transform(), kBottom, {0, 485}, {720, 170},
                               "TAP TO START", kGreen, director, "StartGame");
    start->onClick.AddPersistentListener(start->gameObject()->AddComponent<SelfToggle>(), "Hide");
    director->HangarBtn = MakeButton("HangarButton", run->transform(), kBottom, {0, 160},
                                     {420, 130}, "HANGAR", kBlue, director, "ShowIdleScene")
                              ->gameObject();
    // The run's display wires itself to the director when it wakes.
    Prefabs::Create("RunHud", run->transform());
    BuildStageRow(run->transform());
    director->RunnerSceneObjects.emplace_back(run);
}

void BuildLevelEndUi(MainSceneParts& parts, Transform* playUi) {
    EX_GameManager* director = parts.director;
    GameObject* levelEnd = Stretched("LevelEndUI", playUi);
    Hidden(levelEnd);
    // Child 0 is the launch control, shown one second after the level-end scene opens.
    Button* launch = MakeButton("LaunchButton", levelEnd->transform(), kCentre, {0, -350},
                                {620, 170}, "LAUNCH", kOrange, director, "StartEndGame");
    launch->onClick.AddPersistentListener(launch->gameObject()->AddComponent<SelfToggle>(), "Hide");
    Hidden(launch->gameObject());
    // The climb's display is wired now: its group wakes only at the finish, after the flight's
    // start-up has filled the money icons and the director's start the required fuel.
    WireLevelEndHud(*director, *Prefabs::Create("LevelEndHud", levelEnd->transform()));
    director->LevelEndSceneObjects.emplace_back(levelEnd);
}

void BuildEndPanels(MainSceneParts& parts, Transform* canvas) {
    EX_UIManager* ui = parts.ui;
    EX_GameManager* director = parts.director;

    GameObject* complete = EndPanel("LevelCompletePanel", canvas, "LEVEL COMPLETE");
    ui->levelTxts.emplace_back(
        Label("LevelText", complete->transform(), kCentre, {0, 430}, {600, 90}, "LEVEL 1", 56));
    // One card holds what the level brought: the cargo's money, then the banked reward.
    GameObject* card = UiObject("RewardCard", complete->transform(), kCentre, {0, 70}, {760, 520});
    AddImage(card, {0.12f, 0.15f, 0.28f, 0.9f}, Sprite::RoundedRect, 2);
    AddImage(UiObject("Rule", card->transform(), kCentre, {0, 20}, {560, 4}), {1, 1, 1, 0.12f});
    Label("CargoTitle", complete->transform(), kCentre, {0, 250}, {800, 70}, "CARGO", 44);
    ui->levelCollectedMoneyText =
        Label("CargoMoney", complete->transform(), kCentre, {0, 160}, {800, 110}, "0", 84, kGold);
    ui->cntIncButton = MakeButton("ContinueButton", complete->transform(), kCentre, {0, -150},
                                  {420, 120}, "...", kGrey, nullptr, "")
                           ->gameObject();
    GameObject* reward =
        Hidden(UiObject("Reward", complete->transform(), kCentre, {0, -60}, {700, 240}));
    Label("Banked", reward->transform(), kTop, {0, -40}, {700, 70}, "BANKED!", 52, kGreen);
    for (int i = 0; i < planetlooks::kPlanetCount; ++i)
        ui->RewardIcons.emplace_back(PlanetIcon(reward->transform(), i, {0, -40}, 130, false));
    ui->reward = reward;
    ui->nextLevelButton =
        Hidden(MakeButton("NextLevelButton", complete->transform(), kBottom, {0, 300}, {620, 170},
                          "NEXT LEVEL", kGreen, ui, "NextLevelButton")
                   ->gameObject());
    ui->levelCompletePanel = complete;

    GameObject* planet = EndPanel("PlanetUnlockedPanel", canvas, "PLANET UNLOCKED!");
    // Indexed by the planet index after the unlock: entry i is the planet just reached.
    for (int i = 0; i < planetlooks::kPlanetCount; ++i)
        ui->PlanetIcons.emplace_back(PlanetIcon(planet->transform(), i, {0, 160}, 380, true));
    Button* next = MakeButton("ContinueButton", planet->transform(), kBottom, {0, 300}, {620, 170},
                              "CONTINUE", kGreen, director, "Win");
    // A ship that ran dry and coasted into orbit is won before its planet unlocks: the win is
    // then ignored, and the panel must close itself to uncover the level-complete panel.
    next->onClick.AddPersistentListener(planet->AddComponent<SelfToggle>(), "Hide");
    ui->PlanetUnlockedPanel = planet;

    GameObject* over = EndPanel("GameOverPanel", canvas, "GAME OVER");
    MakeButton("ReplayButton", over->transform(), kCentre, {0, -40}, {620, 170}, "REPLAY", kGreen,
               ui, "ReplayButton");
    MakeButton("HomeButton", over->transform(), kCentre, {0, -260}, {620, 150}, "HOME", kBlue, ui,
               "HomeButton");
    ui->gameOverPanel = over;

    GameObject* revive = EndPanel("RevivePanel", canvas, "REVIVE?");
    GameObject* ring = UiObject("Countdown", revive->transform(), kCentre, {0, 150}, {360, 360});
    Image* fill = AddImage(ring, kGreen, Sprite::Circle);
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Radial360;
    fill->fillOrigin = 2;
    ui->fillbar = fill;
    MakeButton("ReviveButton", revive->transform(), kCentre, {0, -200}, {620, 170}, "REVIVE",
               kGreen, ui, "ReviveButton");
    MakeButton("SkipButton", revive->transform(), kCentre, {0, -400}, {500, 120}, "NO THANKS",
               kGrey, ui, "SkipButton");
    ui->revivePanel = revive;

    ui->playButton = Hidden(MakeButton("PlayButton", canvas, kCentre, {0, 0}, {520, 170}, "PLAY",
                                       kGreen, ui, "PlayButton")
                                ->gameObject());
}

void BuildConfetti(MainSceneParts& parts, Transform* canvas) {
    GameObject* confetti = Hidden(Stretched("Confetti", canvas));
    const Color colors[] = {kGold, kGreen, kBlue, kOrange, {0.9f, 0.3f, 0.6f, 1}};
    for (int i = 0; i < 56; ++i) {
        // A fixed pattern, so every win looks the same and seeded runs stay seeded.
        const float x = float((i * 263) % 1000) / 1000.0f;
        // From the top half of the screen to well above it: the first pieces are already falling
        // as the panel opens, the rest follow.
        const float y = 0.5f + float((i * 541) % 1000) / 1000.0f;
        // Paper strips and stars of two sizes.
        const Vector2 size = i % 2 ? Vector2(40, 40) : Vector2(i % 4 ? 18 : 26, i % 4 ? 36 : 26);
        GameObject* bit =
            UiObject("Bit" + std::to_string(i), confetti->transform(), {x, y}, {0, 0}, size);
        bit->transform()->SetLocalEulerAngles({0, 0, float((i * 37) % 360)});
        AddImage(bit, colors[i % 5], i % 2 ? Sprite::Star : Sprite::None)->raycastTarget = false;
    }
    confetti->AddComponent<ConfettiFall>();
    parts.ui->confetti = confetti;
}

// The iris: a black frame around a square opening whose scale opens (15) and closes (0.01) the
// view. The frame's bars reach far enough to cover the screen even when closed to 0.01.
void BuildIris(MainSceneParts& parts, Transform* canvas) {
    GameObject* black = Hidden(Stretched("BlackImage", canvas));
    GameObject* mask = UiObject("BlackImageMask", black->transform(), kCentre, {0, 0}, {200, 200});
    mask->transform()->SetLocalScale({15, 15, 15});
    const float reach = 200000;
    const struct {
        const char* name;
        Vector2 position, size;
    } bars[] = {{"Top", {0, 100 + reach / 2}, {2 * reach, reach}},
                {"Bottom", {0, -100 - reach / 2}, {2 * reach, reach}},
                {"Left", {-100 - reach / 2, 0}, {reach, 200}},
                {"Right", {100 + reach / 2, 0}, {reach, 200}}};
    for (const auto& bar : bars) {
        AddImage(UiObject(bar.name, mask->transform(), kCentre, bar.position, bar.size),
                 Color::black());
    }
    parts.director->BlackImage = black;
    parts.director->BlackImageMask = mask->transform();
}

}  // namespace

void BuildCanvas(MainSceneParts& parts) {
    parts.ui = parts.managers->AddComponent<EX_UIManager>();
    parts.canvas = GameObject::Create("Canvas", nullptr, std::make_unique<RectTransform>());
    parts.canvas->AddComponent<Canvas>();
    Transform* canvas = parts.canvas->transform();

    // The HUD and the controls keep clear of a notch and rounded corners; the panels' dimmed
    // backgrounds still cover the whole screen.
    GameObject* playUi = Stretched("PlayUI", canvas);
    playUi->AddComponent<SafeArea>();
    parts.ui->playUi = playUi;
    GameObject* banner = UiObject("Banner", canvas, kBottom, {0, 60}, {1080, 120});
    AddImage(banner, {0, 0, 0, 0.5f});
    parts.director->Banner = banner;

    BuildHangarUi(parts, canvas, playUi->transform());
    BuildRunUi(parts, playUi->transform());
    BuildLevelEndUi(parts, playUi->transform());
    BuildEndPanels(parts, canvas);
    BuildConfetti(parts, canvas);
    BuildCheatUi(parts);
    BuildIris(parts, canvas);
    BuildShellUi(parts);
}

}  // namespace scene
