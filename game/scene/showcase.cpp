#include "game/scene/showcase.h"

#include "game/scene/showcase_ui.h"
#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/app/application.h"
#include "platform/app/screen.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/gui.h"
#include "platform/render/texture2d.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/script.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

using namespace platform;

namespace Sources {
namespace {

// Turns its object slowly about its up axis, so a screenshot shows the lighting at work.
class Turntable : public Script {
public:
    float degreesPerSecond = 30;

protected:
    void Update() override { transform()->Rotate({0, degreesPerSecond * Time::deltaTime(), 0}); }
};

// Escape (the phone's back key) leaves: the showcase is the top screen, so back quits.
class BackQuits : public Script {
protected:
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape)) Application::Quit();
    }
};

// A strip across the top drawn through the immediate-mode GUI, as the test ad network draws.
class GuiBanner : public Script {
public:
    GuiBanner() : _image(std::make_shared<Texture2D>(4, 64)) {
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 4; ++x) _image->SetPixel(x, y, glm::vec4(glm::vec3(0.15f + 0.08f * float(y) / 63.0f), 1));
        _image->Apply();
    }

protected:
    void OnGUI() override {
        const float w = float(Screen::width()), h = float(Screen::height()) * 0.07f;
        Gui::DrawTexture({0, 0, w, h}, _image.get());
        GuiStyle style;
        style.fontSize = int(h * 0.4f);
        style.bold = true;
        style.alignment = TextAnchor::MiddleCenter;
        Gui::Label({0, 0, w, h}, "Axe Defence engine showcase", style);
    }

private:
    std::shared_ptr<Texture2D> _image;
};

// The same robot in two levels of detail: the coarse one, for robots far off, keeps the outline
// with fewer sides on every round part. Vertices are what the software rasteriser pays for
// serially, so even the near robot keeps its round parts to few sides.
std::shared_ptr<Mesh> BuildRobotMesh(bool coarse) {
    const glm::vec4 steel{0.75f, 0.78f, 0.82f, 1}, dark{0.25f, 0.27f, 0.3f, 1}, eye{1, 0.3f, 0.2f, 1};
    auto at = [](glm::vec3 p, glm::vec3 euler = {}) {
        glm::mat4 m = glm::translate(glm::mat4(1), p);
        m = glm::rotate(m, glm::radians(euler.y), {0, 1, 0});
        m = glm::rotate(m, glm::radians(euler.x), {1, 0, 0});
        return glm::rotate(m, glm::radians(euler.z), {0, 0, 1});
    };
    // What is sunk into the body or the head is left out: hidden triangles still cost the
    // software rasteriser their setup. The head's lower third sits in the body, each eye's back
    // half in the head (the eyes' domes face forward), the legs' ends in the body and the ground.
    auto eyeMesh = [&] { return coarse ? Mesh::Dome(0.08f, -0.02f, 3, 1) : Mesh::Dome(0.08f, -0.02f, 5, 2); };
    std::vector<Mesh::Part> parts = {
        {Mesh::Box({0.9f, 0.5f, 1.1f}), at({0, 0.75f, 0}), steel},
        {coarse ? Mesh::Dome(0.3f, -0.15f, 5, 2) : Mesh::Dome(0.3f, -0.15f, 8, 3), at({0, 1.15f, 0.25f}), dark},
        {eyeMesh(), at({-0.12f, 1.22f, 0.52f}, {90, 0, 0}), eye},
        {eyeMesh(), at({0.12f, 1.22f, 0.52f}, {90, 0, 0}), eye},
        {Mesh::Cone(0.05f, 0.35f, coarse ? 3 : 5), at({0, 1.55f, 0.15f}), dark},
    };
    for (int side : {-1, 1})
        for (float z : {-0.4f, 0.0f, 0.4f})
            parts.push_back({Mesh::Cylinder(0.06f, 0.8f, coarse ? 3 : 5, false), at({side * 0.6f, 0.35f, z}, {0, 0, side * 35.0f}), dark});
    return Mesh::Merge(parts);
}

std::shared_ptr<Mesh> RobotMesh() {
    static const std::shared_ptr<Mesh> mesh = BuildRobotMesh(false);
    return mesh;
}

std::shared_ptr<Mesh> RobotMeshCoarse() {
    static const std::shared_ptr<Mesh> mesh = BuildRobotMesh(true);
    return mesh;
}

GameObject* Model(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, glm::vec3 at) {
    GameObject* obj = GameObject::Create(name);
    obj->transform().SetPosition(at);
    auto* r = obj->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetMaterial(std::move(material));
    return obj;
}

void CameraAndLight(glm::vec3 cameraAt, float pitch) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(cameraAt);
    cam->transform().SetEulerAngles({pitch, 0, 0});
    cam->AddComponent<Camera>()->backgroundColor = {0.47f, 0.62f, 0.8f, 1};
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({55, -35, 0});
    sun->AddComponent<Light>();
}

std::shared_ptr<Material> Lit(const char* name, glm::vec4 color) { return std::make_shared<Material>(name, color); }

// A cool sky fading to a pale horizon, and fog of that colour, so the ground melts into the
// distance instead of ending in an edge.
void Atmosphere(float fogStart, float fogEnd) {
    SkyGradient sky;
    sky.enabled = true;
    sky.zenith = {0.27f, 0.5f, 0.86f};
    sky.horizon = {0.8f, 0.87f, 0.93f};
    sky.zenithHeight = 0.2f;
    RenderSettings::SetSky(sky);
    DistanceFog fog;
    fog.enabled = true;
    fog.start = fogStart;
    fog.end = fogEnd;
    RenderSettings::SetFog(fog);
}
GameObject* Shadowed(GameObject* obj, float radius = 0) {
    obj->AddComponent<BlobShadow>()->radius = radius;
    return obj;
}

void BuildShowcase() {
    CameraAndLight({0, 8.5f, -12.5f}, 24);
    Atmosphere(14, 85);
    GameObject* ground = Model("Ground", Mesh::Plane(80, 90, 1), Lit("Ground", {0.42f, 0.55f, 0.35f, 1}), {0, 0, 30});
    auto* groundCollider = ground->AddComponent<BoxCollider>();  // a thin slab with its top at y = 0
    groundCollider->SetSize({80, 0.02f, 90});
    groundCollider->SetCenter({0, -0.01f, 0});

    GameObject* robot = Shadowed(Model("Robot", RobotMesh(), Lit("Robot", glm::vec4(1)), {0, 0, 2}), 0.9f);
    robot->AddComponent<Turntable>();
    auto shield = std::make_shared<Material>("Shield", glm::vec4(0.3f, 0.6f, 1, 0.35f), BlendMode::Transparent);
    shield->emission = {0.05f, 0.1f, 0.25f};
    Model("Shield", Mesh::Sphere(1.1f, 24, 12), shield, {0, 0.8f, 2});

    Shadowed(Model("Home", Mesh::Box({2.2f, 1.6f, 1.4f}), Lit("Home", {0.8f, 0.55f, 0.35f, 1}), {0, 0.8f, -4.5f}), 1.7f);
    Model("Roof", Mesh::Cone(1.7f, 1.1f, 4), Lit("Roof", {0.6f, 0.2f, 0.15f, 1}), {0, 2.15f, -4.5f})
        ->transform().SetEulerAngles({0, 45, 0});
    Shadowed(Model("Barrel", Mesh::Cylinder(0.4f, 1.0f, 16), Lit("Barrel", {0.3f, 0.35f, 0.7f, 1}), {-3, 0.5f, 0}), 0.6f);
    Shadowed(Model("Post", Mesh::Capsule(0.3f, 1.6f, 16), Lit("Post", {0.9f, 0.85f, 0.3f, 1}), {3, 0.8f, 0}), 0.5f);
    // Floating: its shadow is fainter and wider, which tells its height.
    GameObject* ring = Shadowed(Model("Ring", Mesh::Torus(0.6f, 0.15f, 32, 12), Lit("Ring", {0.85f, 0.4f, 0.8f, 1}), {3, 1.6f, 4}), 0.7f);
    ring->transform().SetEulerAngles({70, 0, 0});
    ring->AddComponent<Turntable>()->degreesPerSecond = 45;

    auto* laser = GameObject::Create("Laser")->AddComponent<LineRenderer>();
    laser->SetPositions({{0.0f, 1.2f, 1.4f}, {0.0f, 1.0f, -3.7f}});
    laser->startWidth = 0.08f;
    laser->endWidth = 0.05f;
    laser->startColor = {1, 0.25f, 0.2f, 1};
    laser->endColor = {1, 0.8f, 0.3f, 1};

    auto* sparks = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    sparks->transform()->SetPosition({-3, 1.1f, 0});
    sparks->loop = true;
    sparks->rateOverTime = 40;
    sparks->shape = ParticleSystem::Shape::Cone;
    sparks->coneAngle = 20;
    sparks->startSpeed = {2.5f, 4};
    sparks->startLifetime = {0.6f, 1.0f};
    sparks->startSize = {0.12f, 0.2f};
    sparks->gravityModifier = 0.6f;
    sparks->startColor = {1, 0.75f, 0.3f, 1};
    sparks->colorOverLifetimeEnd = {1, 0.3f, 0.1f, 0};
    sparks->blend = BlendMode::Additive;
    sparks->Play();
    sparks->Simulate(1);  // already going in the first frame

    GameObject::Create("Banner")->AddComponent<GuiBanner>();
    GameObject::Create("Back")->AddComponent<BackQuits>();

    Slider* health = BuildShowcasePanel();
    Ref<Image> bar(BuildWorldBar(robot->transform(), 2.1f, health->value()));
    health->onValueChanged.AddListener(health, [bar](float v) {
        if (Image* fill = bar.get()) fill->fillAmount = v;
    });
    BuildGroundBurst();
}

void BuildBench() {
    CameraAndLight({0, 14, -12}, 45);
    Atmosphere(24, 60);
    Model("Ground", Mesh::Plane(30, 40, 1), Lit("Ground", {0.42f, 0.55f, 0.35f, 1}), {0, 0, 8});
    auto robotMaterial = Lit("Robot", glm::vec4(1));
    for (int i = 0; i < 300; ++i) {
        const float x = float(i % 20) - 9.5f, z = float(i / 20) * 1.6f - 4;
        GameObject* robot = Model("Robot", RobotMesh(), robotMaterial, {x * 1.3f, 0, z});
        auto* renderer = robot->GetComponent<MeshRenderer>();
        renderer->lodMesh = RobotMeshCoarse();
        // Only the front rows need the round parts; the coarse robot keeps the outline.
        renderer->lodScreenHeight = 0.16f;
        Shadowed(robot, 0.7f);
        robot->AddComponent<Turntable>()->degreesPerSecond = 20.0f + float(i % 7) * 10;
        BuildWorldBar(robot->transform(), 1.9f, 0.2f + 0.8f * float((i * 37) % 100) / 100.0f);
    }
    for (int i = 0; i < 4; ++i) {
        auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
        ps->transform()->SetPosition({float(i) * 6 - 9, 1, 6});
        ps->loop = true;
        ps->rateOverTime = 50;  // 50 a second for one second each: about 200 alive
        ps->startLifetime = {1, 1};
        ps->startSpeed = {1, 3};
        ps->startSize = {0.2f, 0.3f};
        ps->blend = BlendMode::Additive;
        ps->startColor = {1, 0.6f, 0.2f, 1};
        ps->Play();
        ps->Simulate(1);
    }
}

}  // namespace

void RegisterShowcase() {
    SceneManager::Register("Showcase", BuildShowcase);
    SceneManager::Register("ShowcaseBench", BuildBench);
}

}  // namespace Sources
