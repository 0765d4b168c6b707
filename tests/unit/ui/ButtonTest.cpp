/*
 * Drives buttons and a slider with queued touches, taps and mouse state, and checks what they call
 * and how they look. Each test gets a canvas and a click target; buttons from the helper start out
 * bound by method name to that target, whose counter and last argument record the calls. Input
 * takes effect when frames run, so press, move and release are given separate frames where the
 * state between them matters. The last test sends no input and reads the draw list instead.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiEvents.h"
#include "unit/ui/UiFixture.h"

namespace orbit::testing {

// A scene component with public handlers for buttons to call.
class UiClickTarget : public Component {
    ORBIT_COMPONENT(UiClickTarget)
public:
    int clicks = 0;
    std::string last;
    void Next() { ++clicks; }
    // The argument is the string stored with the listener, so last shows that this binding ran
    // where the shared counter could not.
    void Buy(std::string id) {
        ++clicks;
        last = id;
    }
    // Listeners name their method as a string, and these entries tie the names to member
    // functions. A name changed here must change in the listeners and in the JSON check as well.
    void methods(MethodVisitor& m) override {
        m("Next", this, &UiClickTarget::Next);
        m("Buy", this, &UiClickTarget::Buy);
    }
};

namespace {

class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        target = GameObject::Create("Manager")->AddComponent<UiClickTarget>();
    }
    // A 200 x 100 button centred at a reference point (the screen is at reference size).
    Button* MakeButton(const std::string& name, Vector2 center, Transform* parent = nullptr) {
        RectTransform* rt =
            MakeRect(name, parent ? parent : canvas->transform(), {0, 0}, center, {200, 100});
        // MakeRect uses its anchor as the pivot too, here the lower left corner. With the pivot in
        // the middle, a button at {540, 300} covers x 440 to 640 and y 250 to 350.
        rt->SetPivot({0.5f, 0.5f});
        // Set after the pivot, because the anchored position says where the pivot lies.
        rt->SetAnchoredPosition(center);
        rt->gameObject()->AddComponent<Image>();
        Button* b = rt->gameObject()->AddComponent<Button>();
        b->onClick.AddPersistentListener(target, "Next");
        return b;
    }
    Canvas* canvas = nullptr;
    UiClickTarget* target = nullptr;
};

TEST_F(ButtonTest, ATapOnTheButtonClicksItOnceOnRelease) {
    Button* b = MakeButton("Next", {540, 300});
    Input::QueueContactDown(0, {560, 310});
    Frames();
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(b->graphic()->tint, b->pressedColor);
    EXPECT_EQ(target->clicks, 0);
    // The game still sees the touch.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The release comes in a frame of its own, so that the pressed state and the tint could be
    // seen in between.
    Input::QueueContactUp(0);
    Frames();
    EXPECT_EQ(target->clicks, 1);
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(b->graphic()->tint, b->normalColor);
    // Further frames without input must not repeat the click.
    Frames(3);
    EXPECT_EQ(target->clicks, 1);
}

TEST_F(ButtonTest, NoClickWhenReleasedElsewhereCanceledOrNotInteractable) {
    Button* b = MakeButton("Next", {540, 300});
    Input::QueueContactDown(0, {540, 300});
    Frames();
    // The button ends at y 350, so the finger is now well outside it.
    Input::QueueContactMove(0, {540, 800});
    Frames();
    EXPECT_FALSE(b->isPressed()) << "the pressed look goes when the finger slides off";
    Input::QueueContactUp(0);
    Frames();
    EXPECT_EQ(target->clicks, 0);

    Input::QueueContactDown(0, {540, 300});
    Frames();
    // The flag cancels the contact. It is still over the button, so the cancel alone must keep the
    // click from happening.
    Input::QueueContactUp(0, true);
    Frames();
    EXPECT_EQ(target->clicks, 0);

    b->interactable = false;
    TapPixels({540, 300});
    EXPECT_EQ(target->clicks, 0);
    CollectUi();
    EXPECT_EQ(b->graphic()->tint, b->disabledColor);

    // Made interactable again, so that being inactive is the one thing left to stop the tap.
    b->interactable = true;
    b->gameObject()->SetActive(false);
    TapPixels({540, 300});
    EXPECT_EQ(target->clicks, 0);
}

TEST_F(ButtonTest, TheTopMostGraphicTakesTheTouch) {
    Button* below = MakeButton("Below", {540, 300});
    Button* above = MakeButton("Above", {600, 300});
    // Drops the "Next" listener from MakeButton; otherwise one tap would call both methods and
    // count two clicks.
    above->onClick = Event{};
    above->onClick.AddPersistentListener(target, "Buy", {"AddOre"});
    // Overlap: the later sibling is drawn on top.
    TapPixels({570, 300});
    // The buttons cover x 440 to 640 and 500 to 700, so 570 lies on both and the single click must
    // come from the upper one.
    EXPECT_EQ(target->last, "AddOre");
    EXPECT_EQ(target->clicks, 1);
    // x 460 lies on the lower button alone. Its Next counts the click but leaves last as it was.
    TapPixels({460, 300});
    EXPECT_EQ(target->clicks, 2);
    EXPECT_EQ(target->last, "AddOre");

    // A canvas with a higher sorting order covers both with a transparent panel.
    Canvas* overlay = MakeCanvas("Overlay");
    overlay->sortingOrder = 5;
    canvas->sortingOrder = 1;
    RectTransform* panel = MakeRect("Blocker", overlay->transform(), {0, 0}, {0, 0}, {1080, 600});
    // A fully clear colour still takes touches: what blocks is the graphic's rect, not what can be
    // seen of it.
    panel->gameObject()->AddComponent<Image>()->color = Color::clear();
    TapPixels({570, 300});
    EXPECT_EQ(target->clicks, 2);
    // Now below the canvas's order of 1, so the same tap gets past the panel to the button again.
    overlay->sortingOrder = 0;
    TapPixels({570, 300});
    EXPECT_EQ(target->clicks, 3);
    (void)below;
}

TEST_F(ButtonTest, ALabelOnTheButtonStillPressesIt) {
    Button* b = MakeButton("Next", {540, 300});
    RectTransform* label = MakeRect("Label", b->transform(), {0.5f, 0.5f}, {0, 0}, {200, 100});
    Text* text = label->gameObject()->AddComponent<Text>();
    text->text = "NEXT";
    // The label covers the whole button and takes the hit itself, so the press has to find its way
    // from the text to the Button on its parent.
    text->raycastTarget = true;
    TapPixels({540, 300});
    EXPECT_EQ(target->clicks, 1);
    EXPECT_EQ(UiEvents::Raycast({540, 300}), text);
}

TEST_F(ButtonTest, TheMouseStandsInWhenThereAreNoTouches) {
    MakeButton("Next", {540, 300});
    // No contact is queued in this test, so the mouse position and button alone must press and
    // release.
    Input::SetMousePosition({540, 300});
    Input::SetMouseButton(0, true);
    Frames();
    Input::BeginFrame();
    Input::SetMouseButton(0, false);
    Frames();
    EXPECT_EQ(target->clicks, 1);
}

TEST_F(ButtonTest, ClonedButtonsCallIntoTheirOwnCopy) {
    // An upgrade row: the button calls a handler on the row itself.
    RectTransform* row = MakeRect("Row", canvas->transform(), {0, 0}, {0, 0}, {1080, 200});
    // The target sits inside the row that gets cloned, unlike the shared target on Manager, so the
    // copy has a handler of its own to point to.
    UiClickTarget* rowTarget = row->gameObject()->AddComponent<UiClickTarget>();
    Button* b = MakeButton("Buy", {540, 100}, row);
    b->onClick = Event{};
    b->onClick.AddPersistentListener(rowTarget, "Next");
    GameObject* copy = Instantiate(row->gameObject(), canvas->transform());
    auto* copyRect = copy->rectTransform();
    // The button's centre is 100 above the row's lower edge, so the copy's button is at y 1100 and
    // the original's stays at 100.
    copyRect->SetAnchoredPosition({0, 1000});
    TapPixels({540, 1100});
    EXPECT_EQ(copy->GetComponent<UiClickTarget>()->clicks, 1);
    // A clone that kept the original reference would count its click here.
    EXPECT_EQ(rowTarget->clicks, 0);

    // The same binding as scene data.
    const Json j = FieldTraits<Event>::ToJson(b->onClick);
    EXPECT_EQ(j[0]["method"], "Next");
    // A target is written as the object's path in the scene, a colon and the component type.
    EXPECT_EQ(j[0]["target"], "Canvas/Row:UiClickTarget");
    Event loaded;
    std::string error;
    ASSERT_TRUE(FieldTraits<Event>::FromJson(loaded, j, error)) << error;
    ASSERT_EQ(loaded.persistentCalls().size(), 1u);
    // Loading looks the path up in the live scene and must arrive at the same component the
    // listener was bound to.
    EXPECT_EQ(loaded.persistentCalls()[0].target.get(), rowTarget);
    // An entry that names a method but no target is refused.
    EXPECT_FALSE(
        FieldTraits<Event>::FromJson(loaded, Json::parse(R"([{"method": "Next"}])"), error));
}

TEST_F(ButtonTest, SliderShowsItsValueAndFollowsADrag) {
    RectTransform* area = MakeRect("Slider", canvas->transform(), {0, 0}, {140, 500}, {800, 40});
    area->SetPivot({0, 0});
    area->SetAnchoredPosition({140, 500});
    area->gameObject()->AddComponent<Image>();
    Slider* slider = area->gameObject()->AddComponent<Slider>();
    GameObject* fillGo = GameObject::Create("Fill", area, std::make_unique<RectTransform>());
    auto* fill = fillGo->rectTransform();
    // With no size of its own the fill is as large as its anchors span, so a quarter of the 800
    // wide slider is 200.
    fill->SetSizeDelta({0, 0});
    fillGo->AddComponent<Image>();
    slider->fillRect = fill;

    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_NEAR(fill->ScreenRect().width, 200, 1e-3f);
    // Values above the range are clamped to 1.
    slider->SetValue(3);
    EXPECT_FLOAT_EQ(slider->value(), 1);

    // The slider starts at x 140, so 600 of its 800 units give 0.75; the move below to 100 gives
    // 0.125.
    Input::QueueContactDown(0, {140 + 600, 520});
    Frames();
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    Input::QueueContactMove(0, {140 + 100, 520});
    Frames();
    EXPECT_NEAR(slider->value(), 0.125f, 1e-4f);
    // Switched off while the finger is still down. Had the drag gone on, the next move would set
    // the value to 1.
    slider->interactable = false;
    Input::QueueContactMove(0, {140 + 800, 520});
    Frames();
    EXPECT_NEAR(slider->value(), 0.125f, 1e-4f);
}

TEST_F(ButtonTest, TheDrawListKeepsCanvasAndSceneOrder) {
    MakeButton("A", {200, 200});
    MakeButton("B", {400, 200});
    Canvas* front = MakeCanvas("Front");
    front->sortingOrder = 2;
    MakeRect("Cover", front->transform(), {0, 0}, {0, 0}, {100, 100})
        ->gameObject()
        ->AddComponent<Image>();
    const std::vector<UiCanvasBatch> batches = CollectUi();
    // One batch for each canvas, the lower sorting order first; inside a batch the items follow
    // the order in which the siblings were made.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].canvas, canvas);
    ASSERT_EQ(batches[0].items.size(), 2u);
    EXPECT_EQ(batches[0].items[0].graphic->name(), "A");
    EXPECT_EQ(batches[1].canvas, front);
    // Screen canvases map local rect space straight to window pixels.
    const glm::vec4 p = batches[0].items[0].model * glm::vec4(0, 0, 0, 1);
    EXPECT_NEAR(p.x, 200, 1e-3f);
    EXPECT_NEAR(p.y, 200, 1e-3f);
}

}  // namespace
}  // namespace orbit::testing
