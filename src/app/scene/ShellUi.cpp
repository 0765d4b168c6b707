// The player's shell around the game: the run's pause button and settings panel, the first-run
// hints, the app's pause overlay, the notice for a game without a playable level, and the
// developer panel with its invisible tap areas and speed button.
//
// The overlay and the settings panel sit on a canvas of their own drawn above the main one, so
// nothing of the game shows through or takes the tap that resumes.

#include "app/BuildKit.h"
#include "app/scene/MainScene.h"
#include "director/AppLifecycle.h"
#include "director/FirstRunHints.h"
#include "director/NoLevelPanel.h"
#include "director/SettingsPanel.h"
#include "framework/Keys.h"
#include "hangar/HintHand.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "services/CheatManager.h"

namespace scene {

using namespace orbit;
using namespace kit;

namespace {

const Color kDim{0.02f, 0.03f, 0.08f, 0.88f};
const Color kCard{0.09f, 0.11f, 0.2f, 0.97f};
const Color kGreen{0.2f, 0.75f, 0.35f, 1};
const Color kGrey{0.35f, 0.38f, 0.45f, 1};
const Color kRed{0.92f, 0.25f, 0.25f, 1};
const Color kGold{1, 0.82f, 0.2f, 1};
const Color kMuted{0.75f, 0.78f, 0.86f, 1};

// The shell canvas draws after (above) the main canvas.
constexpr int kShellSortingOrder = 100;

// An icon with a red bar across it, shown while the setting is off; returns the bar.
GameObject* StruckIcon(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                       float size, Sprite sprite) {
    GameObject* icon = UiObject(name, parent, anchor, position, {size, size});
    AddImage(icon, Color::white(), sprite);
    GameObject* strike =
        UiObject("Strike", icon->transform(), kCentre, {0, 0}, {size * 0.14f, size * 1.25f});
    AddImage(strike, kRed, Sprite::RoundedRect);
    strike->transform()->SetLocalEulerAngles({0, 0, 45});
    return strike;
}

// One row of the settings card: an icon or nothing, a name, and an ON/OFF switch button.
Text* SwitchRow(Transform* card, const std::string& name, float y, const std::string& title,
                Component* target, const std::string& method) {
    GameObject* row = UiObject(name, card, kCentre, {0, y}, {800, 130});
    AddImage(row, {1, 1, 1, 0.06f}, Sprite::RoundedRect);
    Text* label = AddText(UiObject("Name", row->transform(), {0, 0.5f}, {330, 0}, {420, 90}), title,
                          52, Color::white(), Lines::One);
    label->alignment = TextAnchor::MiddleLeft;
    Button* button = MakeButton("Switch", row->transform(), {1, 0.5f}, {-120, 0}, {200, 100}, "",
                                kGrey, target, method);
    return AddText(UiObject("State", button->transform(), kCentre, {0, 0}, {180, 90}), "ON", 48,
                   kGreen, Lines::One);
}

void BuildSettingsPanel(SettingsPanel* settings, Transform* shell) {
    GameObject* panel = Hidden(Stretched("SettingsPanel", shell));
    AddImage(panel, kDim);
    GameObject* card = UiObject("Card", panel->transform(), kCentre, {0, 0}, {920, 1240});
    AddImage(card, kCard, Sprite::RoundedRect, 2);
    Transform* c = card->transform();
    Label("Title", c, kTop, {0, -95}, {800, 110}, "SETTINGS", 80, kGold);
    Label("Hint", c, kTop, {0, -175}, {800, 60}, "The game waits while this is open", 34, kMuted);

    settings->SoundState = SwitchRow(c, "Sound", 330, "Sound", settings, "ToggleSound");
    settings->SoundStrike =
        StruckIcon("Icon", c->Find("Sound"), {0, 0.5f}, {70, 0}, 80, Sprite::Speaker);
    settings->HapticState = SwitchRow(c, "Vibration", 180, "Vibration", settings, "ToggleHaptic");
    settings->HapticStrike =
        StruckIcon("Icon", c->Find("Vibration"), {0, 0.5f}, {70, 0}, 80, Sprite::Vibrate);
    settings->MotionState =
        SwitchRow(c, "ReduceMotion", 30, "Reduce motion", settings, "ToggleReduceMotion");
    GameObject* motionIcon =
        UiObject("Icon", c->Find("ReduceMotion"), {0, 0.5f}, {70, 0}, {76, 76});
    AddImage(motionIcon, Color::white(), Sprite::Bolt);

    GameObject* steer = UiObject("Steering", c, kCentre, {0, -170}, {800, 230});
    AddImage(steer, {1, 1, 1, 0.06f}, Sprite::RoundedRect);
    Text* name = AddText(UiObject("Name", steer->transform(), {0, 1}, {350, -50}, {460, 80}),
                         "Steering", 52, Color::white(), Lines::One);
    name->alignment = TextAnchor::MiddleLeft;
    AddImage(UiObject("Icon", steer->transform(), {0, 1}, {70, -50}, {76, 76}), Color::white(),
             Sprite::ArrowRight);
    settings->SensitivityText =
        AddText(UiObject("Value", steer->transform(), {1, 1}, {-120, -50}, {200, 80}), "1.0x", 52,
                kGold, Lines::One);
    GameObject* track = UiObject("Slider", steer->transform(), kBottom, {0, 65}, {680, 34});
    AddImage(track, {1, 1, 1, 0.18f}, Sprite::RoundedRect);
    GameObject* fillArea = Stretched("FillArea", track->transform());
    GameObject* fill = Stretched("Fill", fillArea->transform());
    AddImage(fill, kGreen, Sprite::RoundedRect);
    GameObject* handleArea = Stretched("HandleArea", track->transform());
    // The slider stretches the handle over the track's height; 36 more makes it round.
    GameObject* handle = UiObject("Handle", handleArea->transform(), kCentre, {0, 0}, {70, 36});
    AddImage(handle, Color::white(), Sprite::Circle);
    auto* slider = track->AddComponent<Slider>();
    slider->minValue = Keys::SteerSensitivityMin;
    slider->maxValue = Keys::SteerSensitivityMax;
    slider->fillRect = fill->rectTransform();
    slider->handleRect = handle->rectTransform();
    slider->SetValue(Keys::SteerSensitivityDefault);
    slider->onValueChanged.AddPersistentListener(settings, "SensitivityChanged");
    settings->SensitivitySlider = slider;

    MakeButton("CloseButton", c, kBottom, {0, 130}, {600, 160}, "RESUME", kGreen, settings,
               "Close");
    settings->Panel = panel;
}

void BuildPauseOverlay(AppLifecycle* lifecycle, Transform* shell) {
    GameObject* overlay = Hidden(Stretched("PauseOverlay", shell));
    // The whole screen is the button, so the resuming tap lands on nothing else.
    Image* dim = AddImage(overlay, kDim);
    Button* tap = overlay->AddComponent<Button>();
    tap->targetGraphic = dim;
    tap->onClick.AddPersistentListener(lifecycle, "Resume");
    AddImage(UiObject("Icon", overlay->transform(), kCentre, {0, 260}, {220, 220}), Color::white(),
             Sprite::Pause);
    Label("Title", overlay->transform(), kCentre, {0, 20}, {1000, 120}, "PAUSED — tap to resume",
          66, kGold);
    lifecycle->PauseOverlay = overlay;
}

void BuildNoLevelPanel(NoLevelPanel* notice, Transform* shell) {
    GameObject* panel = Hidden(Stretched("NoLevelPanel", shell));
    AddImage(panel, kDim);
    Label("Title", panel->transform(), kCentre, {0, 300}, {960, 130}, "NO LEVEL TO PLAY", 84,
          kGold);
    Label("Reason", panel->transform(), kCentre, {0, 120}, {900, 200},
          "The level files could not be loaded. Reinstall the game to play on.", 46);
    MakeButton("BackButton", panel->transform(), kCentre, {0, -150}, {620, 160}, "HANGAR", kGrey,
               notice, "Back");
    notice->Panel = panel;
}

// A round button with an icon and no text.
Button* IconButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position,
                   Sprite icon, Component* target, const std::string& method) {
    Button* button = MakeButton(name, parent, anchor, position, {130, 130}, "", {0, 0, 0, 0.45f},
                                target, method);
    AddImage(UiObject("Icon", button->transform(), kCentre, {0, 0}, {80, 80}), Color::white(),
             icon);
    return button;
}

// A hint hand over the whole of `group` with its caption, both drawn above the group's display.
HintHand* Hint(const std::string& name, Transform* group, const std::string& caption,
               float captionY) {
    GameObject* layer = Stretched(name, group);
    HintHand* hand = BuildHintHand("Hand", layer->transform());
    Text* words = Label("Caption", layer->transform(), {0.5f, captionY}, {0, 0}, {900, 110},
                        caption, 64, kGold);
    words->raycastTarget = false;
    hand->Caption = Hidden(words->gameObject());
    return hand;
}

void BuildFirstRunHints(MainSceneParts& parts) {
    auto* hints = parts.managers->AddComponent<FirstRunHints>();
    Transform* playUi = parts.canvas->transform()->Find("PlayUI");
    if (!playUi) {
        Log::Error("[scene] no PlayUI on the canvas; the first-run hints have nowhere to show");
        return;
    }
    if (Transform* run = playUi->Find("RunUI"))
        hints->SteerHint = Hint("SteerHint", run, "SWIPE TO STEER", 0.5f);
    if (Transform* levelEnd = playUi->Find("LevelEndUI"))
        hints->BoostHint = Hint("BoostHint", levelEnd, "HOLD TO BOOST", 0.79f);
}

}  // namespace

void BuildShellUi(MainSceneParts& parts) {
    auto* settings = parts.managers->AddComponent<SettingsPanel>();
    auto* notice = parts.managers->AddComponent<NoLevelPanel>();
    auto* lifecycle = parts.managers->GetComponent<AppLifecycle>();

    // Top right, beside the guns' row: the steering finger works the lower half of the screen.
    if (Transform* run = parts.canvas->transform()->Find("PlayUI/RunUI"))
        IconButton("PauseButton", run, {1, 1}, {-95, -330}, Sprite::Pause, settings, "Open");
    BuildFirstRunHints(parts);

    GameObject* shell =
        GameObject::Create("ShellCanvas", nullptr, std::make_unique<RectTransform>());
    shell->AddComponent<Canvas>()->sortingOrder = kShellSortingOrder;
    BuildNoLevelPanel(notice, shell->transform());
    BuildSettingsPanel(settings, shell->transform());
    BuildPauseOverlay(lifecycle, shell->transform());
}

void BuildCheatUi(MainSceneParts& parts) {
    auto* cheats = parts.managers->GetComponent<CheatManager>();
    Transform* canvas = parts.canvas->transform();

    GameObject* panel = Hidden(Stretched("CheatPanel", canvas));
    AddImage(panel, kDim);
    Transform* p = panel->transform();
    Label("Title", p, kCentre, {0, 700}, {960, 130}, "DEVELOPER PANEL", 84, kGold);
    Label("Frozen", p, kCentre, {0, 590}, {960, 80}, "The game is frozen until you press CLOSE", 44,
          kMuted);
    MakeButton("AddMoney", p, kCentre, {0, 400}, {760, 140}, "+10000 MONEY", kGreen, cheats,
               "AddMoney");
    MakeButton("PrevLevel", p, kCentre, {-200, 230}, {360, 140}, "< LEVEL", kGrey, cheats,
               "PrevLevel");
    MakeButton("NextLevel", p, kCentre, {200, 230}, {360, 140}, "LEVEL >", kGrey, cheats,
               "NextLevel");
    cheats->SpeedONOFFButton = MakeButton("SpeedONOFF", p, kCentre, {0, 60}, {760, 140},
                                          "Speed: OFF", kGrey, cheats, "ShowSpeedButton")
                                   ->gameObject();
    cheats->AdsONOFFButton = MakeButton("AdsONOFF", p, kCentre, {0, -110}, {760, 140}, "ADS: ON",
                                        kGrey, cheats, "ShowAds")
                                 ->gameObject();
    MakeButton("ResetGame", p, kCentre, {0, -280}, {760, 140}, "RESET GAME", kRed, cheats,
               "ResetGame");
    MakeButton("CloseButton", p, kCentre, {0, -500}, {760, 180}, "CLOSE", kGreen, cheats,
               "CloseCheatPanel");
    cheats->CheatPanel = panel;

    // The tap areas at the middle of the left and right edges, above the panel (whose controls
    // keep clear of the edges) so taps go on counting while it is open; invisible once the
    // manager starts, and gone once the run starts.
    GameObject* areas = Stretched("CheatButtons", canvas);
    MakeButton("Left", areas->transform(), {0, 0.5f}, {80, 150}, {160, 300}, "", kGrey, cheats,
               "AddLeft");
    MakeButton("Right", areas->transform(), {1, 0.5f}, {-80, 150}, {160, 300}, "", kGrey, cheats,
               "AddRight");
    cheats->Buttons = areas;

    // Invisible like the tap areas: a developer knows where it is.
    Button* speed = MakeButton("SpeedButton", canvas, {1, 0.5f}, {-80, -250}, {160, 220}, "", kGrey,
                               cheats, "SetSpeedMode");
    cheats->SpeedButton = Hidden(speed->gameObject());
}

}  // namespace scene
