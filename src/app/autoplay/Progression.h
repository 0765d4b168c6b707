#pragma once
// The progression report of an autoplay run: one row per level won, written as CSV, and a small
// plot of the curves over the levels so that a flat or too steep stretch shows at a glance.

#include <string>
#include <vector>

namespace orbit::autoplay {

struct LevelRow {
    int level = 0;          // 1-based, in the order played
    float seconds = 0;      // game time from the level's start to its win
    float fireRate = 0;     // shots per second at the finish
    float range = 0;        // bullet life in seconds at the finish
    float fuel = 0;         // fuel on board at the finish
    float cargo = 0;        // cargo on board at the finish
    float height = 0;       // highest point of the climb
    float moneyEarned = 0;  // balance at the win minus the balance when the run started
    float moneyHeld = 0;    // balance at the win
    int gemTotal = 0;       // sum of the levels fitted in the six slots
    int poolGems = 0;       // loose gems in the pool
    int shipIndex = 0;      // ship model, 0-based
    bool planetReached = false;
    int planetIndex = 0;  // planets reached so far
};

// Writes the rows as CSV with a header line; false with a message when the file cannot be written.
bool WriteProgressionCsv(const std::string& path, const std::vector<LevelRow>& rows,
                         std::string& error);
// Draws fire rate, range, fuel, height, money held and ship index over the levels, each scaled
// to its own largest value, with planet arrivals marked along the bottom; colours in
// docs/progression.md.
bool WriteProgressionPlot(const std::string& path, const std::vector<LevelRow>& rows,
                          std::string& error);

}  // namespace orbit::autoplay
