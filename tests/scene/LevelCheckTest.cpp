// Every shipped level: its asset names a track, the track builds without a warning (no unknown
// prefab, component or field), every piece stands on the lane without overlapping another (a
// piece's reach includes where it slides, swings or turns), and the track ends with one finish.
// A failure names the file and the problem.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "levelend/LevelEnd.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneData.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/store/Store.h"
#include "track/ObstacleMovement.h"
#include "track/ObstacleRL.h"
#include "track/Platforms.h"
#include "track/Traps.h"

namespace {

using namespace orbit;

constexpr float kLane = 4;         // the ship's x stays within ±kLane
constexpr float kTrackEdge = 6.5;  // nothing reaches past the ground's edge
constexpr float kStartClear = 10;  // the ship starts at z 0: room to see the first piece

// A piece's reach on the ground (x and z), in world units.
struct Reach {
    // The bounds start inverted, so the first point added sets all four edges. A reach that never
    // got a point keeps x0 > x1, which is what empty() tests.
    float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
    bool empty() const { return x0 > x1; }
    void Add(const Vector3& p) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        z0 = std::min(z0, p.z);
        z1 = std::max(z1, p.z);
    }
    // Each amount is added with its sign, so widening to the left or toward the start takes a
    // negative number: Grow(-2, 2, 0, 0) turns x 1..3 into -1..5.
    void Grow(float dx0, float dx1, float dz0, float dz1) {
        x0 += dx0;
        x1 += dx1;
        z0 += dz0;
        z1 += dz1;
    }
    // The comparisons are strict, so pieces that only touch do not overlap: one ending at z 20 and
    // one starting at z 20 may follow each other.
    bool Overlaps(const Reach& o) const { return x0 < o.x1 && o.x0 < x1 && z0 < o.z1 && o.z0 < z1; }
};

// Height is dropped by Reach::Add, so two colliders one above the other count as covering the same
// ground.
Reach ColliderReach(GameObject& piece) {
    Reach r;
    for (BoxCollider* box : piece.GetComponentsInChildren<BoxCollider>(true)) {
        // The three low bits of i pick the sign on x, y and z: i = 5 (binary 101) is the corner at
        // +x, -y, +z. All eight are needed because the box may be turned: a 4 by 2 box turned 45
        // degrees reaches 2.12 each way on both axes, while two opposite corners alone would give
        // 0.71 on one of them.
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner =
                box->center.get() + Vector3((i & 1 ? 0.5f : -0.5f) * box->size.get().x,
                                            (i & 2 ? 0.5f : -0.5f) * box->size.get().y,
                                            (i & 4 ? 0.5f : -0.5f) * box->size.get().z);
            r.Add(box->transform()->TransformPoint(corner));
        }
    }
    for (SphereCollider* sphere : piece.GetComponentsInChildren<SphereCollider>(true)) {
        const Vector3 c = sphere->transform()->TransformPoint(sphere->center.get());
        const Vector3 s = sphere->transform()->lossyScale();
        // The largest axis scale applies to the whole sphere: radius 0.5 under a scale of (1, 2,
        // 1) reaches 1 in every direction.
        const float radius = sphere->radius * std::max({s.x, s.y, s.z});
        r.Add(c - Vector3(radius));
        r.Add(c + Vector3(radius));
    }
    return r;
}

// Where the piece's moving parts can go, added to where they stand.
Reach FullReach(GameObject& piece) {
    Reach r = ColliderReach(piece);
    // Without a collider there are no real edges to grow. The empty reach is handed back as it is,
    // and CheckTrack reports the piece.
    if (r.empty())
        return r;
    if (!piece.GetComponentsInChildren<ObstacleRL>(true).empty())
        r.Grow(-ObstacleRL::kSide, ObstacleRL::kSide, 0, 0);
    for (ObstacleMovement* m : piece.GetComponentsInChildren<ObstacleMovement>(true)) {
        // Both fields are taken as offsets from where the part stands. Comparing with 0 leaves the
        // side it moves away from in place: an x offset of -3 moves x0 by -3 and x1 by 0. The two
        // growths add up, so target 2 and movementDir 3 on one axis widen that side by 5.
        for (const Vector3& offset : {m->target, m->movementDir})
            r.Grow(std::min(offset.x, 0.0f), std::max(offset.x, 0.0f), std::min(offset.z, 0.0f),
                   std::max(offset.z, 0.0f));
    }
    for (Traps* trap : piece.GetComponentsInChildren<Traps>(true)) {
        Vector3 moved{0, 0, 0}, low{0, 0, 0}, high{0, 0, 0};
        bool turns = false;
        // Moves are summed in phase order and the extremes of the running sum are kept. Moves of 2
        // and then -5 along x pass through 2 and -3, so low.x is -3 and high.x is 2. Starting from
        // zero keeps the resting place inside.
        for (const Phase& phase : trap->Phases) {
            if (phase.mode == Phase::Mode::move) {
                moved += phase.vector;
                low = glm::min(low, moved);
                high = glm::max(high, moved);
            } else if (phase.mode == Phase::Mode::rotate) {
                turns = turns || phase.vector != Vector3(0);
            }
        }
        // A turning part the ship can meet sweeps a circle through the reach's farthest corner
        // about its pivot; a turning part without a collider (a saw's blade) changes nothing.
        if (turns && trap->GetComponentInChildren<BoxCollider>(true)) {
            const Vector3 p = trap->transform()->position();
            const float radius = std::max({std::abs(r.x0 - p.x), std::abs(r.x1 - p.x),
                                           std::abs(r.z0 - p.z), std::abs(r.z1 - p.z)});
            r.Add(p - Vector3(radius));
            r.Add(p + Vector3(radius));
        }
        // The moves come after the turn, so the whole area covered by turning is carried along
        // with them. The other way round, a part that both turns and travels would get too small a
        // reach.
        r.Grow(low.x, high.x, low.z, high.z);
    }
    return r;
}

// What the pair checks need from a piece, kept so that its reach is worked out once and not again
// for each pair.
struct Placed {
    std::string name;
    Reach reach;
    bool flat = false;  // platforms lie under the others
};

// Returns every problem found, or an empty list for a good track. Each direct child of the track
// counts as one piece. The first pass checks pieces on their own; overlaps and the finish wait
// until all reaches are known.
std::vector<std::string> CheckTrack(GameObject& track) {
    std::vector<std::string> problems;
    std::vector<Placed> pieces;
    const GameObject* finish = nullptr;
    float finishZ = 0;
    for (int i = 0; i < track.transform()->childCount(); ++i) {
        GameObject& piece = *track.transform()->GetChild(i)->gameObject();
        // This is the piece's own position, held to the narrower lane limit, while its reach is
        // held to the track's edge: a piece at x 4 may still reach out to 6.5.
        const float x = piece.transform()->position().x;
        // The finish carries the level-end flight among its parts.
        if (piece.GetComponentInChildren<LevelEnd>(true)) {
            if (finish)
                problems.push_back("a second finish '" + piece.name + "'");
            // A later finish replaces the earlier one, so with two of them the "beyond" check
            // below measures against the last.
            finish = &piece;
            finishZ = piece.transform()->position().z;
            // The finish skips the lane, edge and overlap checks and never enters the list of
            // pieces.
            continue;
        }
        const Reach reach = FullReach(piece);
        if (reach.empty()) {
            problems.push_back("'" + piece.name + "' has nothing the ship or a bullet can meet");
            continue;
        }
        if (std::abs(x) > kLane)
            problems.push_back("'" + piece.name + "' stands at x " + FormatFloat(x) +
                               ", outside the ship's lane");
        if (reach.x0 < -kTrackEdge || reach.x1 > kTrackEdge)
            problems.push_back("'" + piece.name + "' reaches past the track's edge (x " +
                               FormatFloat(reach.x0) + " to " + FormatFloat(reach.x1) + ")");
        // The near edge counts, not the position: a piece at z 12 that reaches 3 back starts at z
        // 9 and is reported.
        if (reach.z0 < kStartClear)
            problems.push_back("'" + piece.name + "' starts at z " + FormatFloat(reach.z0) +
                               ", on top of the ship's start");
        pieces.push_back({piece.name, reach, piece.GetComponent<Platforms>() != nullptr});
    }
    for (size_t a = 0; a < pieces.size(); ++a) {
        for (size_t b = a + 1; b < pieces.size(); ++b) {
            // Only pieces of the same kind are compared. A gate may stand on a platform, but two
            // platforms must not share ground.
            if (pieces[a].flat == pieces[b].flat && pieces[a].reach.Overlaps(pieces[b].reach))
                problems.push_back("'" + pieces[a].name + "' and '" + pieces[b].name + "' overlap");
        }
    }
    if (!finish) {
        problems.push_back("no finish");
    } else {
        // The far edge is compared, so a piece placed before the finish but reaching past it is
        // reported too. This runs only when a finish was found; otherwise finishZ is still 0 and
        // nearly every piece would seem to lie beyond it.
        for (const Placed& p : pieces) {
            if (p.reach.z1 > finishZ)
                problems.push_back("'" + p.name + "' lies beyond the finish");
        }
    }
    return problems;
}

class LevelCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        Store::Install(nullptr);
        Assets::SetRoot(ORBIT_TEST_ASSETS);
    }
    void TearDown() override { Engine::Get().Reset(); }
};

// Problems on a track are added as failures and the loop goes on, so one run lists them for all
// levels. A missing asset or track, or a failed build, is an assertion and ends the test at that
// level.
TEST_F(LevelCheckTest, EveryLevelBuildsCleanlyOnTheLaneAndEndsWithAFinish) {
    std::vector<std::string> levels;
    // The levels come from the folder itself, so a new Level_*.json is checked without a change
    // here.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(ORBIT_TEST_ASSETS) + "/Levels")) {
        const std::string name = entry.path().stem().string();
        if (name.rfind("Level_", 0) == 0 && entry.path().extension() == ".json")
            levels.push_back(name);
    }
    // The directory is listed in no fixed order; sorting keeps the order of failures the same from
    // run to run.
    std::sort(levels.begin(), levels.end());
    // Without a lower bound, an empty folder would let the loop below check nothing and the test
    // pass.
    EXPECT_GE(levels.size(), 20u);
    for (const std::string& level : levels) {
        const std::string file = "Levels/" + level + ".json";
        const auto asset = Assets::LoadJson("Levels/" + level);
        ASSERT_TRUE(asset && asset->is_object() && asset->contains("LevelTemplate"))
            << file << ": no LevelTemplate";
        const std::string trackPath = (*asset)["LevelTemplate"].get<std::string>();
        const auto track = Assets::LoadJson(trackPath);
        ASSERT_TRUE(track) << file << ": its track '" << trackPath << "' does not load";
        std::vector<std::string> logged;
        // The sink listens only while this track is built, so each line belongs to it. It writes
        // into a local of this loop pass and must be removed before that goes out of scope.
        const int sink = Log::AddSink([&logged](const LogLine& line) {
            if (line.level >= LogLevel::Warning)
                logged.push_back(line.text);
        });
        GameObject* built = SceneData::Build(*track, nullptr, trackPath);
        Log::RemoveSink(sink);
        for (const std::string& line : logged)
            ADD_FAILURE() << trackPath << ".json: " << line;
        ASSERT_NE(built, nullptr) << trackPath << ".json: nothing was built";
        for (const std::string& problem : CheckTrack(*built))
            ADD_FAILURE() << trackPath << ".json: " << problem;
        Destroy(built);
        Engine::Get().Reset();
    }
}

// The check itself: a small track with each fault it must find.
TEST_F(LevelCheckTest, TheCheckFindsPiecesOffTheLaneOverlappingOrBeyondAMissingFinish) {
    // None of these children is a finish, which gives the last fault. "Beside" shares z 120 with
    // "Slide" but stands 3.5 to its side, so that pair depends on reach and not on position alone.
    const Json track = Json::parse(R"({ "name": "Faulty", "children": [
        { "prefab": "StatGate", "name": "Off", "position": [5, 0, 40] },
        { "prefab": "Planet", "name": "A", "position": [0, 0, 80] },
        { "prefab": "ObstacleWall", "name": "B", "position": [0.5, 0, 80.5] },
        { "prefab": "ObstacleSlider", "name": "Slide", "position": [0, 0, 120] },
        { "prefab": "StatGate", "name": "Beside", "position": [3.5, 0, 120] },
        { "prefab": "Platform", "name": "Under", "position": [0, 0, 120], "scale": [8, 1, 10] },
        { "prefab": "FuelGate", "name": "Early", "position": [0, 0, 4] } ] })");
    GameObject* built = SceneData::Build(track, nullptr, "faulty");
    const std::vector<std::string> problems = CheckTrack(*built);
    auto has = [&problems](const std::string& text) {
        return std::any_of(problems.begin(), problems.end(), [&text](const std::string& p) {
            return p.find(text) != std::string::npos;
        });
    };
    EXPECT_TRUE(has("'Off' stands at x 5")) << ::testing::PrintToString(problems);
    EXPECT_TRUE(has("'A' and 'B' overlap"));
    EXPECT_TRUE(has("'Slide' and 'Beside' overlap"));
    // "Under" covers the same ground as "Slide" but is a platform, so no message of any kind may
    // name it.
    EXPECT_FALSE(has("'Under'"));
    EXPECT_TRUE(has("'Early' starts at z"));
    EXPECT_TRUE(has("no finish"));
}

}  // namespace
