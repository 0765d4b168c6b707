// The console's level map, for a designer who wants to see a level without playing it:
//   map LEVEL FILE.png   draws the track of Levels/Level_LEVEL from above into a PNG
//   map all FOLDER       the same for every level asset, as FOLDER/Level_N.png
// The picture is the track cut into strips of 120 m laid side by side, the start at the bottom
// left, each strip read upwards as the ship flies. The view looks down the track at 55 degrees
// without perspective, so lengths along the track keep one scale while the upright pieces (gates
// and their numbers, walls, planets) still show their faces; every piece is drawn by the renderer
// with its own look, after its set-up has run, on the run's ground, with a length scale of 10 m
// ticks and a label every 50 m, and the finish marked. The scene must be loaded (`load`): the copy
// of the track stands far beside the scene's own and borrows its light and a copy of its ground;
// the scene's cameras, screen canvases and other drawings are switched off for the picture and
// back on after it. One frame of the game runs, so the pieces set themselves up; the level-end
// flight at the copy's finish stays switched off (it belongs to the sky above the finish).

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/BuildKit.h"
#include "app/Console.h"
#include "framework/Level.h"
#include "levelend/LevelEnd.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Field.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Sky.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Canvas.h"

namespace orbit {
namespace {

namespace fs = std::filesystem;

// Far enough beside the scene's track that no piece of one meets a piece of the other.
constexpr float kMapX = 1000;
constexpr float kPixelsPerMetre = 12;  // across the track; along it, times the sine of the pitch
constexpr float kPitch = 55;           // degrees below the horizon
constexpr float kStripLength = 120;
// Across a strip: the scale's labels and ticks left of the ground (x -14 to -8.2), the 16 m
// ground, a metre beyond it.
constexpr float kStripLeft = -14;
constexpr float kStripRight = 9;
constexpr int kGapPixels = 6;
// How far back along the view the camera stands from the strip's middle.
constexpr float kCameraDistance = 80;
// The ship starts at z 0; a little of the run-up shows. Strips then meet at 115, 235, 355 ...,
// between the round distances where pieces usually stand.
constexpr float kStartZ = -5;
// The finish's pad and the flight's launch point lie within this much past its position.
constexpr float kPastFinish = 20;
// Far longer than any level; a track data slip (a finish at z 1e6) must not ask for a picture
// of gigabytes.
constexpr float kMaxLength = 6000;

bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// The drawings of the scene switched off for the picture, switched back on when it is taken.
class SceneDrawingsOff {
public:
    explicit SceneDrawingsOff(const std::vector<const Transform*>& keep) {
        Engine::Get().ForEachObject([&](GameObject& go) {
            for (const Transform* k : keep) {
                if (go.transform() == k || go.transform()->IsChildOf(k))
                    return;
            }
            Collect<Camera>(go);
            Collect<MeshRenderer>(go);
            Collect<ParticleSystem>(go);
            Collect<TrailRenderer>(go);
            Collect<Sky>(go);
            if (auto* canvas = go.GetComponent<Canvas>();
                canvas && canvas->enabled() && canvas->renderMode != RenderMode::WorldSpace)
                Switch(canvas);
        });
    }
    ~SceneDrawingsOff() {
        for (Ref<Component>& c : off_) {
            if (c)
                c->SetEnabled(true);
        }
    }
    SceneDrawingsOff(const SceneDrawingsOff&) = delete;
    SceneDrawingsOff& operator=(const SceneDrawingsOff&) = delete;

private:
    template <class T>
    void Collect(GameObject& go) {
        if (T* c = go.GetComponent<T>(); c && c->enabled())
            Switch(c);
    }
    void Switch(Component* c) {
        c->SetEnabled(false);
        off_.emplace_back(c);
    }
    std::vector<Ref<Component>> off_;
};

// A flat bar of the scale, white on the dark ground.
void Tick(Transform* parent, const Material& white, float z, float length) {
    kit::MeshPart("Tick", parent, Mesh::Box(), white, {-8.2f - length / 2, 0.05f, z}, {0, 0, 0},
                  {length, 0.1f, z == 0 ? 0.5f : 0.3f});
}

// A label beside the ground, turned to face the map's camera.
void FacingLabel(Transform* parent, const std::string& text, Vector3 at, Vector2 size,
                 Color color) {
    GameObject* holder = GameObject::Create("Label", parent);
    holder->transform()->SetPosition(at);
    holder->transform()->SetEulerAngles({kPitch, 0, 0});
    GameObject* canvas = kit::WorldCanvas("Canvas", holder->transform(), {0, 0, 0}, size);
    kit::AddText(kit::Stretched("Text", canvas->transform()), text, size.y, color, kit::Lines::One);
}

// The scale and the finish mark beside the track, from kStartZ to `end`.
GameObject* BuildScale(float finishZ, float end) {
    GameObject* root = GameObject::Create("Map Scale");
    root->transform()->SetPosition({kMapX, 0, 0});
    const Material white = kit::Unlit(Color::white(), "Map Scale");
    for (int metres = 0; float(metres) <= end; metres += 10) {
        const bool major = metres % 50 == 0;
        Tick(root->transform(), white, float(metres), major ? 1.6f : 0.7f);
        if (major) {
            FacingLabel(root->transform(), std::to_string(metres) + " m",
                        {kMapX - 11.9f, 0.06f, float(metres)}, {4.2f, 1.6f}, Color::white());
        }
    }
    kit::MeshPart("Finish Line", root->transform(), Mesh::Box(),
                  kit::Unlit({1, 0.85f, 0.2f, 1}, "Map Finish"), {0.5f, 0.05f, finishZ}, {0, 0, 0},
                  {17, 0.1f, 0.4f});
    FacingLabel(root->transform(), "FINISH", {kMapX - 11.9f, 0.06f, finishZ + 2.2f}, {4.2f, 1.6f},
                {1, 0.85f, 0.2f, 1});
    return root;
}

// Where the track's finish stands: the piece that carries the level-end flight, else the
// farthest piece.
float FinishZ(const GameObject& track) {
    float farthest = 0;
    for (int i = 0; i < track.transform()->childCount(); ++i) {
        const Transform* piece = track.transform()->GetChild(i);
        if (piece->gameObject()->GetComponentInChildren<LevelEnd>(true))
            return piece->localPosition().z;
        farthest = std::max(farthest, piece->localPosition().z);
    }
    return farthest;
}

void Remove(GameObject* go) {
    if (!go)
        return;
    go->SetActive(false);
    Destroy(go);
}

// The strips of `camera`'s view from kStartZ to `end`, side by side, into one picture.
bool DrawStrips(Camera& camera, float end, PixelImage& map, std::string& error) {
    const int stripW = int(std::lround((kStripRight - kStripLeft) * kPixelsPerMetre));
    const float sine = std::sin(glm::radians(kPitch));
    const int stripH = int(std::lround(kStripLength * kPixelsPerMetre * sine));
    const int strips = std::max(1, int(std::ceil((end - kStartZ) / kStripLength)));
    map.width = strips * stripW + (strips - 1) * kGapPixels;
    map.height = stripH;
    map.rgba.assign(size_t(map.width) * size_t(map.height) * 4, 0);
    for (size_t i = 3; i < map.rgba.size(); i += 4)
        map.rgba[i] = 255;
    for (int s = 0; s < strips; ++s) {
        const Vector3 middle(kMapX + (kStripLeft + kStripRight) / 2, 0,
                             kStartZ + (float(s) + 0.5f) * kStripLength);
        camera.transform()->SetPosition(middle - camera.transform()->forward() * kCameraDistance);
        PixelImage strip;
        if (!Screenshot::Capture(stripW, stripH, strip, error))
            return false;
        for (int y = 0; y < stripH; ++y) {
            std::copy_n(
                strip.rgba.begin() + ptrdiff_t(size_t(y) * size_t(stripW) * 4), size_t(stripW) * 4,
                map.rgba.begin() +
                    ptrdiff_t((size_t(y) * size_t(map.width) + size_t(s * (stripW + kGapPixels))) *
                              4));
        }
    }
    return true;
}

// Draws one level's map; the level asset path is "Levels/Level_" + `level`.
bool DrawMap(Console& console, const std::string& level, const std::string& file,
             std::string& error) {
    GameObject* ground = GameObject::Find("Ground");
    if (!ground)
        return Fail(error, "map: the scene has no Ground; load the main scene first (`load`)");
    const std::string asset = "Levels/Level_" + level;
    const std::shared_ptr<EX_Level> loaded = EX_Level::Load(asset);
    if (!loaded || !loaded->LevelTemplate)
        return Fail(error, "map: '" + asset + "' is no level asset that loads (see `log`)");

    const GameObject& templ = *loaded->LevelTemplate;
    const float finishZ = FinishZ(templ);
    const float end = finishZ + kPastFinish;
    if (!(end - kStartZ <= kMaxLength)) {
        Destroy(loaded->LevelTemplate.get());
        return Fail(error, "map: '" + asset + "' runs to z " + FormatFloat(finishZ) +
                               "; a map covers at most " + FormatFloat(kMaxLength) + " m");
    }
    // Built switched off, so the level-end flight can be left out before anything wakes.
    GameObject* track = GameObject::Create("Map Track");
    track->SetActive(false);
    track->transform()->SetPosition({kMapX, 0, 0});
    Instantiate(&templ, track->transform());
    for (LevelEnd* flight : track->GetComponentsInChildren<LevelEnd>(true))
        flight->gameObject()->SetActive(false);
    track->SetActive(true);
    GameObject* mapGround =
        Instantiate(ground, ground->transform()->position() + Vector3(kMapX, 0, 0),
                    ground->transform()->rotation());
    GameObject* scale = BuildScale(finishZ, end);
    GameObject* eye = GameObject::Create("Map Camera");
    eye->transform()->SetEulerAngles({kPitch, 0, 0});  // the track's +z up the picture
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = kStripLength * std::sin(glm::radians(kPitch)) / 2;
    camera->fitWidthAspect = 0;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 2 * kCameraDistance;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.05f, 0.06f, 0.12f, 1};
    camera->audioListenerEnabled = false;
    camera->depth = 1000;
    // The pieces' set-up (shown fuel group, planet shape, obstacle look, arrow tiling) runs.
    console.StepFrames(1);

    PixelImage map;
    bool drawn = false;
    {
        const SceneDrawingsOff off(
            {track->transform(), mapGround->transform(), scale->transform(), eye->transform()});
        drawn = DrawStrips(*camera, end, map, error);
    }
    Remove(eye);
    Remove(scale);
    Remove(mapGround);
    Remove(track);
    Destroy(loaded->LevelTemplate.get());
    if (!drawn)
        return Fail(error, "map: " + error);
    if (!map.WritePng(file, error))
        return Fail(error, "map: " + error);
    console.out() << "map " << asset << " " << file << " " << map.width << "x" << map.height
                  << " length " << FormatFloat(finishZ) << " m\n";
    return true;
}

// The numbers N of the level assets Levels/Level_N.json, in increasing order.
std::vector<int> LevelNumbers() {
    std::vector<int> numbers;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(Assets::root()) / "Levels", ec)) {
        const std::string stem = entry.path().stem().string();
        int n = 0;
        if (entry.path().extension() == ".json" && stem.rfind("Level_", 0) == 0 &&
            ParseIntText(stem.substr(6), n) && n >= 0 && stem.substr(6) == std::to_string(n))
            numbers.push_back(n);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

bool Map(Console& c, const ConsoleArgs& a, std::string& e) {
    if (a.size() != 3)
        return Fail(e, "usage: map LEVEL FILE.png | map all FOLDER");
    if (a[1] != "all") {
        int n = 0;
        if (!ParseIntText(a[1], n) || n < 0)
            return Fail(e, "map: LEVEL is the number N of Levels/Level_N, not '" + a[1] + "'");
        if (fs::path(a[2]).extension() != ".png")
            return Fail(
                e, "map: the map is a PNG file: the name must end in .png, not '" + a[2] + "'");
        return DrawMap(c, std::to_string(n), a[2], e);
    }
    const std::vector<int> numbers = LevelNumbers();
    if (numbers.empty())
        return Fail(e, "map: no level assets (Levels/Level_N.json) in '" + Assets::root() + "'");
    std::error_code ec;
    fs::create_directories(a[2], ec);
    if (ec)
        return Fail(e, "map: cannot make the folder '" + a[2] + "': " + ec.message());
    // One level that cannot be drawn does not keep the others from being drawn.
    std::string failed;
    for (int n : numbers) {
        const std::string file =
            (fs::path(a[2]) / ("Level_" + std::to_string(n) + ".png")).string();
        std::string why;
        if (!DrawMap(c, std::to_string(n), file, why))
            failed += "\n  " + why;
    }
    if (!failed.empty())
        return Fail(e, "map: some levels were not drawn:" + failed);
    return true;
}

const ConsoleCommandRegistrar kMap{
    {"map", "map LEVEL FILE.png | map all FOLDER",
     "draw the track of Levels/Level_LEVEL from above into a PNG (strips of 120 m, a length "
     "scale, the finish marked), or every level's into FOLDER/Level_N.png; needs the loaded "
     "scene and runs one frame",
     Map}};

}  // namespace
}  // namespace orbit
