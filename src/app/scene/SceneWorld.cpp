// The main scene's world: light, sky, the camera rig with its three stations, the ship, the
// hangar's and the level end's world groups, and the switched-off templates the pool copies.

#include "app/BuildKit.h"
#include "app/scene/MainScene.h"
#include "director/EX_CameraManager.h"
#include "director/EX_GameManager.h"
#include "director/GroundTextureAdjuster.h"
#include "director/TrackTheme.h"
#include "framework/ObjectPool.h"
#include "framework/ParticleManager.h"
#include "platform/core/Layers.h"
#include "platform/core/Prefabs.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sky.h"
#include "platform/render/Texture.h"
#include "runner/PlayerController.h"

namespace scene {

using namespace orbit;

namespace {

// A lit mesh with a material of its own.
GameObject* MeshObject(const std::string& name, Transform* parent, const Mesh& mesh,
                       const Color& color, const Vector3& position,
                       const Vector3& scale = {1, 1, 1}) {
    return kit::MeshPart(name, parent, mesh, Material::Create(ShaderKind::Lit, color), position,
                         {0, 0, 0}, scale);
}

// A short burst of sparks that plays when the pool hands it out.
GameObject* BurstTemplate(const std::string& name, Transform* parent, const Color& from,
                          const Color& to, int count, float speed, float size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 1.0f;
    ps->emissionRate = 0;
    ps->bursts = {ParticleBurst{0.0f, count}};
    ps->startLifetime = 0.6f;
    ps->startSpeed = speed;
    ps->startSize = size;
    ps->variation = 0.4f;
    ps->sizeOverLife = {1.0f, 0.1f};
    ps->startColor = from;
    ps->endColor = to;
    ps->gravityModifier = 0.5f;
    ps->shape = ParticleShape::Sphere;
    ps->simulationSpace = ParticleSpace::World;
    return go;
}

void BuildCameraRig(MainSceneParts& parts) {
    GameObject* rig = GameObject::Create("Camera Rig");
    auto* cameraManager = rig->AddComponent<EX_CameraManager>();
    cameraManager->CameraParent = rig->transform();
    GameObject* cameraObject = GameObject::Create("Main Camera", rig->transform());
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 60;
    camera->farClipPlane = 1500;
    cameraManager->Camera = cameraObject->transform();
    // Hangar: in front of and above the ship, looking back down at it and the pool before it;
    // run: behind and above; finish: further back and lower, looking up the climb.
    const struct {
        const char* name;
        Vector3 position;
        Vector3 euler;
    } stations[] = {{"Idle Station", {0, 6.4f, 8.6f}, {46, 180, 0}},
                    {"Run Station", {0, 4.5f, -6.5f}, {22, 0, 0}},
                    {"Finish Station", {0, 2.5f, -14}, {-12, 0, 0}}};
    for (const auto& s : stations) {
        GameObject* marker = GameObject::Create(s.name, rig->transform());
        marker->transform()->SetLocalPosition(s.position);
        marker->transform()->SetLocalEulerAngles(s.euler);
        cameraManager->CameraPositions.emplace_back(marker->transform());
    }
    cameraObject->transform()->SetLocalPosition(stations[0].position);
    cameraObject->transform()->SetLocalEulerAngles(stations[0].euler);
    if (parts.ship)
        cameraManager->target = parts.ship->transform();
}

void BuildShip(MainSceneParts& parts) {
    parts.ship = Prefabs::Create("Ship");
    if (!parts.ship)
        return;
    parts.director->player = parts.ship->GetComponent<PlayerController>();
    // The climb's engine flame, behind the ship: the boost opens it while a finger is held.
    GameObject* flame = GameObject::Create("BoostFlame", parts.ship->transform());
    flame->transform()->SetLocalPosition({0, 0, -1.1f});
    flame->transform()->SetLocalEulerAngles({0, 180, 0});
    auto* ps = flame->AddComponent<ParticleSystem>();
    ps->emissionRate = 0;
    ps->startLifetime = 0.5f;
    ps->startSpeed = 9;
    ps->startSize = 0.8f;
    ps->variation = 0.35f;
    ps->sizeOverLife = {1, 0.2f};
    ps->startColor = {0.55f, 0.8f, 1, 1};
    ps->endColor = {0.3f, 0.2f, 1, 0};
    ps->shapeAngle = 8;
    ps->shapeRadius = 0.2f;
    ps->simulationSpace = ParticleSpace::World;
    ps->blend = BlendMode::Additive;
    parts.director->BoostParticle = ps;
}

void BuildTemplates(MainSceneParts& parts) {
    parts.templates = GameObject::Create("Templates");
    parts.templates->SetActive(false);
    Transform* t = parts.templates->transform();
    auto* particles = parts.managers->GetComponent<ParticleManager>();
    particles->BulletHitParticle =
        BurstTemplate("BulletHitParticle", t, {1, 0.9f, 0.4f, 1}, {1, 0.3f, 0.1f, 0}, 12, 4, 0.25f);
    particles->ObstacleHitParticle = BurstTemplate("ObstacleHitParticle", t, {1, 0.6f, 0.2f, 1},
                                                   {0.4f, 0.4f, 0.4f, 0}, 24, 7, 0.45f);
    particles->MoneyCollectParticle =
        BurstTemplate("MoneyCollectParticle", t, {1, 0.85f, 0.1f, 1}, {1, 1, 0.6f, 0}, 20, 3, 0.3f);
    particles->MergeParticle =
        BurstTemplate("MergeParticle", t, {0.5f, 0.9f, 1, 1}, {1, 1, 1, 0}, 30, 3, 0.3f);
    particles->EvolveParticle =
        BurstTemplate("EvolveParticle", t, {0.9f, 0.5f, 1, 1}, {1, 1, 1, 0}, 60, 6, 0.4f);

    auto* pool = parts.managers->GetComponent<ObjectPool>();
    if (GameObject* bullet = Prefabs::Create("Bullet", t)) {
        pool->objectsToPool.push_back({bullet, 20});
        if (parts.director->player)
            parts.director->player->BulletTemplate = bullet;
    }
    for (GameObject* effect :
         {particles->BulletHitParticle.get(), particles->ObstacleHitParticle.get(),
          particles->MergeParticle.get(), particles->EvolveParticle.get()}) {
        pool->objectsToPool.push_back({effect, 5});
    }
}

// The run's track: one long surface whose texture repeats every 10 units and glowing rails along
// both edges with posts that stream past, coloured by the level's theme. Beside and below the
// track the sky shows, its lower half tinted by the theme too: no plane out there to fill.
void BuildTrack(Light* light) {
    constexpr float kHalfWidth = 5, kLength = 1000, kMiddle = 400, kSurface = -0.5f;
    GameObject* ground =
        MeshObject("Ground", nullptr, kit::SharedMesh(&Mesh::Plane, 1), Color::white(),
                   {0, kSurface, kMiddle}, {2 * kHalfWidth, 1, kLength});
    ground->layer = LayerMask::NameToLayer("Ground");
    ground->AddComponent<GroundTextureAdjuster>();
    auto* theme = ground->AddComponent<TrackTheme>();
    theme->TrackSurface = ground->GetComponent<MeshRenderer>();
    theme->SceneLight = light;

    const Material edge = kit::Glowing({0.23f, 0.95f, 1, 1}, 0.7f, "Track Edge");
    std::vector<kit::BoxSpec> rails, posts;
    for (float side : {-1.0f, 1.0f}) {
        rails.push_back({{side * (kHalfWidth + 0.12f), 0.15f, 0}, {0.24f, 0.3f, kLength}});
        for (float z = -kLength / 2; z <= kLength / 2; z += 12)
            posts.push_back({{side * (kHalfWidth + 0.12f), 0.45f, z}, {0.32f, 0.9f, 0.32f}});
    }
    GameObject* edges = kit::MeshPart("Rails", nullptr, kit::MergedBoxes(rails, "Track Rails"),
                                      edge, {0, kSurface, kMiddle});
    kit::MeshPart("Posts", nullptr, kit::MergedBoxes(posts, "Track Posts"), edge,
                  {0, kSurface, kMiddle});
    theme->Edges = edges->GetComponent<MeshRenderer>();
}

void BuildGroups(MainSceneParts& parts) {
    EX_GameManager* director = parts.director;
    // The hangar's world: a pad the ship stands on while it is fitted.
    GameObject* hangar = GameObject::Create("Hangar World");
    MeshObject("Pad", hangar->transform(), kit::SharedMesh(&Mesh::Cylinder, 4, 0.3f, 48),
               {0.25f, 0.3f, 0.4f, 1}, {0, -0.6f, 0});
    MeshObject("Pad Ring", hangar->transform(), kit::SharedMesh(&Mesh::Torus, 4.1f, 0.12f, 48, 16),
               {0.3f, 0.8f, 1, 1}, {0, -0.45f, 0});
    director->IdleSceneObjects.emplace_back(hangar);

    BuildTrack(parts.light);
}

}  // namespace

void BuildWorld(MainSceneParts& parts) {
    GameObject* light = GameObject::Create("Directional Light");
    light->transform()->SetEulerAngles({50, -30, 0});
    parts.light = light->AddComponent<Light>();
    GameObject* sky = GameObject::Create("Sky");
    sky->AddComponent<Sky>()->material =
        Material::Sky({0.05f, 0.06f, 0.2f, 1}, {0.35f, 0.45f, 0.8f, 1}, {0.15f, 0.1f, 0.3f, 1});

    BuildShip(parts);
    BuildCameraRig(parts);
    BuildTemplates(parts);
    BuildGroups(parts);
    BuildHangarWorld(parts);
}

}  // namespace scene
