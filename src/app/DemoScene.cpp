/*
 * Builds a small showcase scene from code: lit and unlit shapes, a sky, a trail, particles, a
 * label in the world and a screen canvas. RegisterDemoScene hands BuildDemoScene to the engine,
 * which runs it to fill the scene. The small builders make an object or component and return it,
 * and settings made afterwards override what the builder chose. Movement comes from DemoMotion
 * components, whose kind picks one behaviour each frame.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sky.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace orbit {

enum class DemoMotionKind { Spin, Orbit, ScrollTexture, PulseFill, FaceCamera };

}  // namespace orbit

// The names stand in the order of the enumerators, so a new kind needs its name at the same place
// in this list.
ORBIT_ENUM_NAMES(orbit::DemoMotionKind, "Spin", "Orbit", "ScrollTexture", "PulseFill",
                 "FaceCamera");

namespace orbit {

// The demo's motion: spinning shapes, an orbiting moon with its trail, a scrolling floor, a
// pulsing fill bar and a label that keeps facing the camera. One small component keeps the
// demo in this file.
class DemoMotion : public Component {
    ORBIT_COMPONENT(DemoMotion)
public:
    using Kind = DemoMotionKind;
    Kind kind = Kind::Spin;
    Vector3 axis{0, 1, 0};
    float speed = 45.0f;  // degrees, texture repeats or fill cycles per second
    Vector3 centre{0, 0, 0};
    float radius = 2.0f;

    void fields(FieldVisitor& v) override {
        v("kind", kind);
        v("axis", axis);
        v("speed", speed);
        v("centre", centre);
        v("radius", radius);
    }

    // Spin and ScrollTexture add a step scaled by the frame's time, so they keep their pace at any
    // frame rate. Orbit and PulseFill compute their state from the total time, so no error builds
    // up.
    void Update() override {
        const float t = Time::time;
        switch (kind) {
            case Kind::Spin:
                // World space keeps the axis still while the object turns about it.
                transform()->Rotate(axis, speed * Time::deltaTime, Space::World);
                break;
            case Kind::Orbit: {
                const float a = glm::radians(speed * t);
                // The height runs at twice the angle, so the object rises and dips twice a turn:
                // at 45 degrees it is 0.35 above the centre, at 90 level with it and at 135 it is
                // 0.35 below.
                transform()->SetPosition(centre + Vector3(std::cos(a) * radius,
                                                          0.35f * std::sin(a * 2.0f),
                                                          std::sin(a) * radius));
                break;
            }
            case Kind::ScrollTexture:
                if (auto* r = GetComponent<MeshRenderer>()) {
                    Material& m = r->material();
                    // Moves on from the present offset; at a speed of 0.6 the texture shifts by
                    // one repeat in about 1.7 s.
                    m.SetMainTextureOffset({0, m.mainTextureOffset().y - speed * Time::deltaTime});
                }
                break;
            case Kind::PulseFill:
                // The fill swings between 0.45 and 0.95, so the bar is never empty or full. At a
                // speed of 1.5 one swing takes 2 pi / 1.5, about 4.2 s.
                if (auto* image = GetComponent<Image>())
                    image->SetFillAmount(0.7f + 0.25f * std::sin(t * speed));
                break;
            case Kind::FaceCamera:
                break;
        }
    }

    // Turning in the late pass lets the object use the place the camera has reached once this
    // frame's Update calls are done.
    void LateUpdate() override {
        if (kind != Kind::FaceCamera)
            return;
        if (Camera* cam = Camera::main()) {
            // A canvas is read from its -z side, so its forward axis must point away from the
            // camera; turned the other way, the text would show mirrored.
            const Vector3 away = transform()->position() - cam->transform()->position();
            // At the camera's own position the direction has no length, and normalising it would
            // give NaN.
            if (glm::length(away) > 1e-4f)
                transform()->SetRotation(Mathf::LookRotation(glm::normalize(away)));
        }
    }
};

namespace {

// Makes a root object with one uniform scale. A caller that needs an uneven one sets it
// afterwards, as the ground does.
GameObject* Shape(const char* name, const Mesh& mesh, const Material& material,
                  const Vector3& position, float scale = 1.0f) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(Vector3(scale));
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->SetSharedMaterial(material);
    return go;
}

// Normalises the axis, so callers can give a rough direction such as {0.3, 1, 0.2}. It must not be
// zero, which has no direction to normalise.
DemoMotion* Spin(GameObject* go, const Vector3& axis, float speed) {
    auto* m = go->AddComponent<DemoMotion>();
    m->kind = DemoMotion::Kind::Spin;
    m->axis = glm::normalize(axis);
    m->speed = speed;
    return m;
}

// The RectTransform is passed at creation to serve as the object's transform. Both anchors are the
// same point, so the size delta is the size itself and does not stretch with the parent.
RectTransform* UiObject(const char* name, Transform* parent, const Vector2& anchor,
                        const Vector2& position, const Vector2& size) {
    GameObject* go = GameObject::Create(name, parent, std::make_unique<RectTransform>());
    auto* rt = go->rectTransform();
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

// Slicing keeps rounded corners in shape when the rect is wider than the sprite. Other sprites
// keep the default type, which a caller may change, as the fuel bar's fill does.
Image* AddImage(RectTransform* rt, const Color& color, Sprite sprite = Sprite::None) {
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->color = color;
    image->sprite = sprite;
    if (sprite == Sprite::RoundedRect)
        image->type = ImageType::Sliced;
    return image;
}

Text* AddText(RectTransform* rt, const std::string& text, float size, const Color& color) {
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = TextAnchor::MiddleCenter;
    return label;
}

void BuildWorld() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 3.2f, -7.5f});
    // The position has to be set first, since the direction to look in is worked out from it.
    cam->transform()->LookAt(Vector3(0, 1.3f, 3.0f));
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 60;

    GameObject* sky = GameObject::Create("Sky");
    sky->AddComponent<Sky>()->material =
        Material::Sky({0.16f, 0.36f, 0.85f}, {0.72f, 0.84f, 0.98f}, {0.22f, 0.2f, 0.3f});

    GameObject* light = GameObject::Create("Light");
    light->transform()->SetEulerAngles({50, -30, 0});
    light->AddComponent<Light>();

    Material floor = Material::Create(ShaderKind::Lit, {0.45f, 0.5f, 0.62f}, "DemoFloor");
    floor.SetMainTexture(Texture::Arrows(128, Color::white(), {0.55f, 0.6f, 0.7f, 1}));
    floor.SetMainTextureScale({1, 4});
    GameObject* ground = Shape("Ground", Mesh::Plane(), floor, {0, 0, 4});
    ground->transform()->SetLocalScale({0.6f, 1, 2});
    auto* scroll = ground->AddComponent<DemoMotion>();
    scroll->kind = DemoMotion::Kind::ScrollTexture;
    scroll->speed = 0.6f;

    // The planet, the moon's orbit and the label are all placed from this point, so changing it
    // moves them together.
    const Vector3 planetAt{0, 1.6f, 3};
    Shape("Planet", Mesh::Sphere(), Material::Create(ShaderKind::Lit, {1, 0.45f, 0.1f}), planetAt,
          2.4f);
    Spin(Shape("Box", Mesh::Box(), Material::Create(ShaderKind::Lit, {0.2f, 0.45f, 1}),
               {-2.3f, 0.9f, 2}, 1.2f),
         {0.3f, 1, 0.2f}, 50);
    Spin(Shape("Torus", Mesh::Torus(), Material::Create(ShaderKind::Lit, {0.2f, 0.85f, 0.35f}),
               {2.3f, 1.1f, 2}, 1.6f),
         {1, 0.4f, 0}, 70);
    Spin(Shape("Gem", Mesh::Octahedron(), Material::Create(ShaderKind::Lit, {0.9f, 0.2f, 0.9f}),
               {-1.2f, 0.5f, -0.5f}, 0.8f),
         {0, 1, 0}, 90);
    Shape("Cone", Mesh::Cone(), Material::Create(ShaderKind::Lit, {1, 0.85f, 0.2f}),
          {1.3f, 0, -0.6f}, 0.8f);
    Shape("Pillar", Mesh::Cylinder(), Material::Create(ShaderKind::Lit, {0.85f, 0.85f, 0.9f}),
          {-3.0f, 1, 7}, 1.0f);
    // The cells are children of one holder and share one material, so spinning the holder turns
    // them as a single body.
    GameObject* cells = GameObject::Create("Cells");
    cells->transform()->SetPosition({3.0f, 3.4f, 7});
    cells->transform()->SetLocalScale(Vector3(2.2f));
    Material cellMat = Material::Create(ShaderKind::Lit, {0.6f, 0.4f, 1});
    for (const Mesh& cell : Mesh::SphereCells(0.5f, 3, 6)) {
        GameObject* c = GameObject::Create("Cell", cells->transform());
        auto* r = c->AddComponent<MeshRenderer>();
        r->mesh = cell;
        r->SetSharedMaterial(cellMat);
    }
    Spin(cells, {0, 1, 0}, 25);
    Material glass = Material::Create(ShaderKind::Unlit, {0.6f, 0.9f, 1, 0.35f});
    glass.SetBlend(BlendMode::Alpha);
    Shape("Glass", Mesh::Box(), glass, {2.6f, 0.5f, -1.2f}, 0.9f);

    // This is the point Orbit gives for angle 0, with the same 2.1 as its radius. Keep the two
    // equal, or the moon jumps when its motion starts and the trail draws a streak.
    GameObject* moon =
        Shape("Moon", Mesh::Sphere(), Material::Create(ShaderKind::Unlit, {0.85f, 1, 1}),
              planetAt + Vector3(2.1f, 0, 0), 0.35f);
    auto* orbit = moon->AddComponent<DemoMotion>();
    orbit->kind = DemoMotion::Kind::Orbit;
    orbit->centre = planetAt;
    orbit->radius = 2.1f;
    orbit->speed = 80;
    auto* trail = moon->AddComponent<TrailRenderer>();
    // At 80 degrees a second, 0.8 s of trail covers 64 degrees of the orbit, narrowing to nothing
    // and fading out towards its end.
    trail->time = 0.8f;
    trail->startWidth = 0.3f;
    trail->endWidth = 0.0f;
    trail->startColor = {0.5f, 1, 1, 0.9f};
    trail->endColor = {0.2f, 0.5f, 1, 0};

    GameObject* fountain = GameObject::Create("Fountain");
    fountain->transform()->SetPosition({-2.2f, 0, -0.2f});
    fountain->transform()->SetEulerAngles({-90, 0, 0});
    auto* ps = fountain->AddComponent<ParticleSystem>();
    // At 60 a second, each living about 1.2 s, some 72 particles are in flight at a time, besides
    // the burst.
    ps->emissionRate = 60;
    ps->startSpeed = 4.5f;
    ps->startLifetime = 1.2f;
    ps->startSize = 0.35f;
    ps->variation = 0.25f;
    ps->sizeOverLife = {1, 0.3f};
    ps->startColor = {1, 0.9f, 0.3f, 1};
    ps->endColor = {1, 0.3f, 0.1f, 0};
    ps->gravityModifier = 0.6f;
    ps->shapeAngle = 18;
    ps->blend = BlendMode::Additive;
    ps->bursts = {{0.0f, 30}};
    ps->simulationSpace = ParticleSpace::World;

    GameObject* label = GameObject::Create("Label", nullptr, std::make_unique<RectTransform>());
    label->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    // The size first: setting it lays the rect out again, which places it by its anchors.
    label->rectTransform()->SetSizeDelta({600, 100});
    label->transform()->SetPosition(planetAt + Vector3(0, 1.9f, 0));
    // Brings the 600 x 100 canvas units down to 6 x 1 world units.
    label->transform()->SetLocalScale(Vector3(0.01f));
    label->AddComponent<DemoMotion>()->kind = DemoMotion::Kind::FaceCamera;
    AddText(UiObject("Title", label->transform(), {0.5f, 0.5f}, {0, 0}, {600, 100}), "ORBIT RUN",
            64, Color::white());
}

void BuildCanvas() {
    GameObject* canvasGo = GameObject::Create("Canvas", nullptr, std::make_unique<RectTransform>());
    canvasGo->AddComponent<Canvas>();
    Transform* canvas = canvasGo->transform();

    // Anchored to the top left corner, so positive x goes right and negative y goes down into the
    // screen.
    RectTransform* money = UiObject("Money", canvas, {0, 1}, {170, -90}, {260, 90});
    AddImage(money, {0, 0, 0, 0.45f}, Sprite::RoundedRect);
    AddImage(UiObject("Coin", money, {0, 0.5f}, {45, 0}, {64, 64}), {1, 0.8f, 0.15f}, Sprite::Coin);
    AddText(UiObject("Amount", money, {0.5f, 0.5f}, {30, 0}, {170, 80}), "1.2K", 52,
            Color::white());

    RectTransform* bar = UiObject("FuelBar", canvas, {0.5f, 0}, {0, 330}, {800, 70});
    AddImage(bar, {0.12f, 0.12f, 0.16f, 1});
    // Being 20 units smaller than the bar each way, it leaves the dark backing showing as a rim.
    RectTransform* fillRt = UiObject("Fill", bar, {0.5f, 0.5f}, {0, 0}, {780, 50});
    Image* fill = AddImage(fillRt, {0.15f, 0.9f, 0.3f});
    // The fill amount needs the Filled type to show. The 0.75 below holds only until PulseFill's
    // first Update writes its own value.
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->SetFillAmount(0.75f);
    auto* pulse = fillRt->gameObject()->AddComponent<DemoMotion>();
    pulse->kind = DemoMotion::Kind::PulseFill;
    pulse->speed = 1.5f;

    RectTransform* button = UiObject("PlayButton", canvas, {0.5f, 0}, {0, 170}, {460, 140});
    AddImage(button, {1, 0.55f, 0.1f}, Sprite::RoundedRect);
    button->gameObject()->AddComponent<Button>();
    AddText(UiObject("Label", button, {0.5f, 0.5f}, {0, 0}, {420, 120}), "PLAY", 70,
            Color::white());
}

}  // namespace

void BuildDemoScene() {
    BuildWorld();
    BuildCanvas();
}

// Stores the builder without running it. The demo appears once a scene load asks for this index,
// for example through the console's load command.
void RegisterDemoScene() {
    Engine::Get().RegisterScene(kDemoSceneIndex, BuildDemoScene);
}

}  // namespace orbit
