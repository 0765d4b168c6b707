/*
 * Builds a small run scene in code and drives it frame by frame, so tests need neither shipped
 * levels nor real time. SetUp brings the engine, input, screen size, random seed and log to a
 * known state and points the assets at a temporary folder with one empty level. BuildScene then
 * creates managers, templates, camera and ship, and fills the pointers the other helpers and the
 * tests use, so it has to come before them. Finger helpers only queue input, which the next Step
 * delivers. TearDown empties the engine before it switches the assets root back.
 */
#include "scene/run/RunFixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "director/EX_TimeManager.h"
#include "economy/EX_CurrencyManager.h"
#include "framework/DPManager.h"
#include "framework/EX_LevelManager.h"
#include "framework/ObjectPool.h"
#include "framework/ParticleManager.h"
#include "framework/Singleton.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Random.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/Store.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "runner/PlayerController.h"
#include "runner/PlayerStatManager.h"
#include "scene/PrefabFixture.h"
#include "services/CheatManager.h"
#include "track/GateBehaviour.h"

namespace runtest {

using namespace orbit;

void ProbePiece::Interact() {
    ++interactions;
    // Taken at the moment of contact, since the state may change before the test looks. A later
    // contact overwrites it.
    stateAtInteract = EX_GameManager::Instance()->state;
}

namespace {

// An assets folder whose only level is an empty track: the fixture places its own pieces.
std::string FixtureAssets() {
    // A static local, so the folder is written once per process and shared by all tests in it.
    static const std::string root = [] {
        // The process id keeps test programs that run side by side out of each other's files.
        const auto dir = std::filesystem::temp_directory_path() /
                         ("orbit-run-fixture-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Levels");
        std::filesystem::create_directories(dir / "Tracks");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything reads it. Its name ends in the level name that SetUp stores
        // under "levels".
        std::ofstream(dir / "Levels" / "Level_Fixture.json")
            << R"({ "LevelTemplate": "Tracks/Fixture" })";
        std::ofstream(dir / "Tracks" / "Fixture.json") << R"({ "name": "Empty Track" })";
        return dir.string();
    }();
    return root;
}

}  // namespace

void RunFixture::SetUp() {
    savedAssetsRoot_ = Assets::root();
    Assets::SetRoot(FixtureAssets());
    Engine::Get().Reset();
    Store::Install(nullptr);
    Haptics::Reset();
    Input::Reset();
    Screen::SetSize(1080, 1920);
    // A fixed seed makes random offsets and amounts repeat from run to run.
    Random::InitState(7);
    // Cleared after the resets, so that lines they may log do not enter a test's counts.
    Log::ClearCapture();
    // Has to follow Store::Install, as it writes into the store that is current from then on.
    Store::Current().SetString("levels", "Fixture");
}

void RunFixture::TearDown() {
    Input::Reset();
    Engine::Get().Reset();
    Assets::SetRoot(savedAssetsRoot_);
}

void RunFixture::BuildScene(bool play) {
    managers = GameObject::Create("Managers");
    // Kept inactive while components are added and wired, so none of them wakes up with a field
    // still unset. They wake together further down.
    managers->SetActive(false);
    director = managers->AddComponent<EX_GameManager>();
    managers->AddComponent<DPManager>();
    auto* pool = managers->AddComponent<ObjectPool>();
    auto* particles = managers->AddComponent<ParticleManager>();
    managers->AddComponent<EX_CurrencyManager>();
    managers->AddComponent<CheatManager>();
    GameObject::Create("Time Manager")->AddComponent<EX_TimeManager>();

    GameObject* templates = GameObject::Create("Templates");
    // Everything under this parent stays inactive: the objects are only patterns for the pool to
    // copy and must not act in the scene themselves.
    templates->SetActive(false);
    bulletTemplate = Prefabs::Create("Bullet", templates->transform());
    pool->objectsToPool.push_back({bulletTemplate, 4});
    GameObject* spark = GameObject::Create("BulletHitParticle", templates->transform());
    spark->AddComponent<ParticleSystem>()->playOnAwake = false;
    particles->BulletHitParticle = spark;
    pool->objectsToPool.push_back({spark, 2});
    GameObject* impact = GameObject::Create("ObstacleHitParticle", templates->transform());
    impact->AddComponent<ParticleSystem>()->playOnAwake = false;
    particles->ObstacleHitParticle = impact;
    pool->objectsToPool.push_back({impact, 2});

    GameObject* rig = GameObject::Create("Camera Rig");
    auto* cameraRig = rig->AddComponent<EX_CameraManager>();
    GameObject* camera = GameObject::Create("Main Camera", rig->transform());
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    camera->transform()->SetLocalPosition({0, 9, -11});
    cameraRig->Camera = camera->transform();
    cameraRig->CameraParent = rig->transform();
    for (int i = 0; i < 3; ++i) {
        GameObject* marker = GameObject::Create("Station " + std::to_string(i), rig->transform());
        // Each station sits one unit higher and one further back than the last: (0, 4, -11), (0,
        // 5, -12), (0, 6, -13).
        marker->transform()->SetLocalPosition({0, 4 + float(i), -11 - float(i)});
        cameraRig->CameraPositions.emplace_back(marker->transform());
    }

    shipObject = Prefabs::Create("Ship");
    ship = shipObject->GetComponent<PlayerController>();
    stats = shipObject->GetComponent<PlayerStatManager>();
    ship->BulletTemplate = bulletTemplate;
    // Taken from the shipped tuning, so steering tests run with the value the game uses.
    ship->runSpeedSideways = scenetest::ShippedTuning("PlayerController", "runSpeedSideways");
    director->player = ship;
    cameraRig->target = shipObject->transform();

    // Comes after the pool, particles, camera and player are set, because waking components may
    // read them.
    managers->SetActive(true);
    GameObject::Create("Level Manager")->AddComponent<EX_LevelManager>();
    // One frame before StartGame lets all components finish their own start-up first.
    Step();
    if (play)
        director->StartGame();
}

void RunFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        Engine::Get().Frame(kDt);
}

void RunFixture::StepSeconds(float seconds) {
    // Rounds up to whole frames. The small subtraction absorbs float error, so 0.2 seconds gives
    // 12 frames and not 13, while 0.01 seconds still gives one.
    Step(int(std::ceil(seconds / kDt - 1e-4f)));
}

void RunFixture::FingerDown() {
    Input::QueueContactDown(0, {Screen::width() / 2.0f, Screen::height() / 2.0f});
}

void RunFixture::FingerMove(float dx) {
    // The move starts from the touch as last delivered, so a Step is needed between moves for them
    // to add up. Without a touch it starts from a default one.
    const Touch current = Input::touchCount() > 0 ? Input::GetTouch(0) : Touch{};
    Input::QueueContactMove(0, current.position + Vector2(dx, 0));
}

void RunFixture::FingerUp() {
    Input::QueueContactUp(0);
}

ProbePiece* RunFixture::AddProbe(const Vector3& at, const std::string& tag, const Vector3& size) {
    GameObject* go = GameObject::Create("Probe " + tag);
    go->tag = tag;
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    // A trigger reports contact without pushing the ship off its course.
    box->isTrigger = true;
    box->size = size;
    return go->AddComponent<ProbePiece>();
}

GateBehaviour* RunFixture::AddGate(const Vector3& at, const Json& fields) {
    // With no fields given the gate keeps the prefab's values; otherwise they are wrapped under
    // the component's name, as BuildPrefab expects.
    return scenetest::BuildPrefab<GateBehaviour>(
        "StatGate", at, fields.is_null() ? Json() : Json{{"GateBehaviour", fields}});
}

std::vector<std::string> RunFixture::Alerts() const {
    std::vector<std::string> texts;
    // Before the ship has a message canvas there are no messages, so the list is empty.
    if (!ship->CanvasT)
        return texts;
    for (Text* label : ship->CanvasT->GetComponentsInChildren<Text>())
        texts.push_back(label->text);
    return texts;
}

int RunFixture::LogLines(const std::string& text) {
    int n = 0;
    // Counts lines, not occurrences: a line that holds the text twice counts once.
    for (const LogLine& line : Log::Captured())
        n += line.text.find(text) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace runtest
