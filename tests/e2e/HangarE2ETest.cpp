// The hangar through the real program and its console, the way a finger plays it: from a fresh
// store with money and three pool gems, one level-1 gem dragged onto the other merges them, the
// 4 and the new 2 are dragged into gun slots, "NEW GEM" is bought, the evolve button shows at
// the requirement and the ship evolves; the run then shows the new model and gun 0's bullet
// label. Every position comes from `screenpos`, every check from `gems` and the store. The
// hangar with gems in the pool and the slots, the full evolve bar and the upgrade cards is drawn
// and checked by region.

#ifndef __EMSCRIPTEN__

#include <gtest/gtest.h>

#include "LiveConsole.h"
#include "Picture.h"
#include "RunGame.h"

namespace orbit::testing {
namespace {

constexpr const char* kCards = "Canvas/HangarUI/IncrementalButtons/Incrementals";

// The screen point of an object, as `drag` and `tap` take it.
std::string Where(LiveConsole& game, const std::string& path) {
    std::string at = game.Value("screenpos \"" + path + "\"");
    EXPECT_EQ(at.find("off screen"), std::string::npos) << path << " at " << at;
    return at;
}

void Drag(LiveConsole& game, const std::string& from, const std::string& to) {
    game.Run("drag " + Where(game, from) + " " + Where(game, to) + " 0.5");
    game.Run("wait 0.3");  // past the save a merge leaves for 0.1 s later
}

bool Purple(Rgb c) {
    return c.r > 120 && c.b > 170 && c.g < c.r - 30;
}
bool Green(Rgb c) {
    return c.g > 130 && c.g > c.r + 50 && c.g > c.b + 50;
}
bool CardBlue(Rgb c) {
    return c.b > 200 && c.r < 110 && c.g > 90 && c.g < 170;
}

TEST(HangarE2E, DragMergeSlotBuyAndEvolveLikeAFinger) {
    const auto dir = FreshDir("hangar-drag");
    LiveConsole game(dir, {"SDL_VIDEODRIVER=offscreen"});
    game.Run("store set int level 1");  // the second level opens in the hangar
    game.Run("store set string GemsInPool 1,1,4");
    game.Run("store set float Currency 1000");
    game.Run("load");
    game.Run("wait 1.5");  // the gems settle in the pool, the upgrade panel slides in
    ASSERT_EQ(game.Value("gems"), "pool [1,1,4] slots [0,0,0,0,0,0]");

    // Gem1 onto Gem2: one level-2 gem in Gem2's place, saved.
    Drag(game, "Hangar World/Gems/Gem1", "Hangar World/Gems/Gem2");
    EXPECT_EQ(game.Value("gems"), "pool [2,4] slots [0,0,0,0,0,0]");
    EXPECT_EQ(game.Value("store get GemsInPool"), "2,4");
    EXPECT_EQ(game.Value("store get HintDragDone"), "1");

    // The 4 into gun slot 0, the 2 into gun slot 1: the slots are stored, the pool is empty.
    Drag(game, "Hangar World/Gems/Gem3", "Hangar World/Slot0");
    EXPECT_EQ(game.Value("store get GemsInSlot"), "4,0,0,0,0,0");
    EXPECT_EQ(game.Value("get " + std::string(kCards) + "/EvolveBtn.activeSelf"), "false");
    Drag(game, "Hangar World/Gems/Gem2", "Hangar World/Slot1");
    EXPECT_EQ(game.Value("gems"), "pool [] slots [4,2,0,0,0,0]");
    EXPECT_EQ(game.Value("store get GemsInSlot"), "4,2,0,0,0,0");
    EXPECT_EQ(game.Value("store get GemsInPool"), "");

    // "NEW GEM": a gem of the planet level + 1 in the pool, its price off the balance.
    game.Run("tap " + Where(game, std::string(kCards) + "/AddOre/Buy"));
    game.Run("wait 1");
    EXPECT_EQ(game.Value("gems"), "pool [1] slots [4,2,0,0,0,0]");
    EXPECT_EQ(game.Value("store get Currency"), "950");

    // The slots' 6 meets the first ship's requirement: the bar is full and the evolve button
    // shows in its place.
    EXPECT_EQ(game.Value("get " + std::string(kCards) + "/EvolveBar/Count:Text.text"), "6 / 6");
    EXPECT_EQ(game.Value("get " + std::string(kCards) + "/EvolveBtn.activeSelf"), "true");
    const auto shot = dir / "hangar.png";
    game.Run("screenshot " + shot.string() + " 540x960");

    game.Run("tap " + Where(game, std::string(kCards) + "/EvolveBtn/Evolve/Buy"));
    game.Run("wait 0.5");
    EXPECT_EQ(game.Value("store get ShipIndex"), "1");
    // The first evolution costs its base price; the next one is priced from EvolveCosts.
    EXPECT_EQ(game.Value("store get Currency"), "750");
    EXPECT_EQ(game.Value("store get IncEvolveCost"), "500");
    EXPECT_EQ(game.Value("get \"Hangar World/SlotFrame1.activeSelf\""), "true");
    EXPECT_EQ(game.Value("get " + std::string(kCards) + "/EvolveBtn.activeSelf"), "false");

    // RUN: the run shows ship model 1, and gun 0's label the level-4 gem's bullets.
    game.Run("tap " + Where(game, "Canvas/HangarUI/RunButton"));
    game.Run("wait 1.5");
    EXPECT_EQ(game.Value("get Ship/ModelHolder/Ship1.activeSelf"), "true");
    EXPECT_EQ(game.Value("get Ship/ModelHolder/Ship0.activeSelf"), "false");
    EXPECT_EQ(game.Value("get Canvas/PlayUI/RunUI/RunHud/Bullets/Bullet0/Label:Text.text"), "5");
    EXPECT_EQ(game.Finish(), 0) << ReadFile(dir / "err.txt");

    const Picture p(shot);
    ASSERT_EQ(p.width, 540);
    // The level-1 gem in the pool, the 4 on gun 1 and the 2 on gun 2 beside the ship.
    EXPECT_GT(p.Count(0.18f, 0.54f, 0.32f, 0.59f, Green), 300) << "no gem in the pool";
    EXPECT_GT(p.Count(0.13f, 0.35f, 0.25f, 0.40f, Red), 300) << "no gem on gun 1";
    EXPECT_GT(p.Count(0.26f, 0.38f, 0.36f, 0.42f, Blue), 300) << "no gem on gun 2";
    // The two upgrade cards side by side, the EVOLVE card over the full bar; the pool's front
    // edge above them is not covered.
    EXPECT_LT(p.Count(0.1f, 0.655f, 0.9f, 0.675f, Purple), 100) << "something covers the pool";
    EXPECT_GT(p.Count(0.06f, 0.73f, 0.48f, 0.82f, CardBlue), 10000) << "no NEW GEM card";
    EXPECT_GT(p.Count(0.52f, 0.73f, 0.94f, 0.82f, Purple), 10000) << "no EVOLVE card";
    EXPECT_GT(p.Count(0.75f, 0.02f, 0.95f, 0.07f, White), 150) << "no balance";
}

// The outer guns' tags stand clear of the inner guns' rings, which show whole beside them, at a
// phone's half and full resolution.
TEST(HangarE2E, TheSlotTagsKeepOffTheNeighbouringRings) {
    for (const char* size : {"540x960", "1080x1920"}) {
        SCOPED_TRACE(size);
        const auto dir = FreshDir("hangar-tags");
        const auto shot = dir / "hangar.png";
        const GameRun run = RunScript(
            dir,
            "store set int level 1\nload\nwait 2\nscreenshot " + shot.string() + " " + size + "\n",
            "", "SDL_VIDEODRIVER=offscreen");
        ASSERT_EQ(run.status, 0) << run.err;
        const Picture p(shot);
        const auto tagBack = [](Rgb c) { return c.r + c.g + c.b < 120; };
        EXPECT_GT(p.Count(0.08f, 0.4f, 0.24f, 0.43f, Gold), 200) << "no GUN 1 tag";
        EXPECT_GT(p.Count(0.76f, 0.4f, 0.92f, 0.43f, Gold), 200) << "no GUN 4 tag";
        EXPECT_EQ(p.Count(0.255f, 0.405f, 0.29f, 0.43f, tagBack), 0) << "a tag on gun 2's ring";
        EXPECT_EQ(p.Count(0.71f, 0.405f, 0.745f, 0.43f, tagBack), 0) << "a tag on gun 3's ring";
    }
}

}  // namespace
}  // namespace orbit::testing

#endif  // __EMSCRIPTEN__
