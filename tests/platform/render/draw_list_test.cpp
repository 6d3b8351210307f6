/*
 * Places objects in a headless engine, calls `DrawList::Build` with the main camera and checks the
 * opaque, transparent, line, particle and shadow lists it fills. The fixture gives each test its
 * own camera, cube, two materials and `DrawList`, so a test body mainly places objects and reads
 * results. Several tests change the scene and build again into the same list, so they also rely on
 * `Build` dropping what the last call left there. Order counts as well as content, which is why
 * draws are turned into names and compared in sequence.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "tests/support/headless_test.h"
#include "tests/support/log_expectations.h"

using namespace platform;

class DrawListTest : public axe_test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        GameObject* obj = GameObject::Create("Main Camera");
        obj->SetTag("MainCamera");
        camera = obj->AddComponent<Camera>();  // at the origin, looking along +Z
    }

    // Puts the object on the view axis, so z is its depth while the camera stays at the origin.
    // The material may be null, which one test uses to reach the default one.
    MeshRenderer* Put(const char* name, float z, std::shared_ptr<Material> material) {
        auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
        r->mesh = cube;
        r->SetMaterial(std::move(material));
        r->transform()->SetPosition({0, 0, z});
        return r;
    }
    // Keeps the order of the draws, so one comparison checks both which objects are drawn and how
    // they are sorted.
    static std::vector<std::string> Names(const std::vector<MeshDraw>& draws) {
        std::vector<std::string> out;
        for (const MeshDraw& d : draws) out.push_back(d.renderer->gameObject()->name());
        return out;
    }

    Camera* camera = nullptr;
    // One unit wide and centred on its object, so it reaches 0.5 each way; the shadow and culling
    // numbers below depend on that.
    std::shared_ptr<Mesh> cube = Mesh::Box();
    std::shared_ptr<Material> solid = std::make_shared<Material>("Solid");
    std::shared_ptr<Material> glass = std::make_shared<Material>("Glass", glm::vec4(0, 0, 1, 0.4f), BlendMode::Transparent);
    DrawList list;
};

TEST_F(DrawListTest, OpaqueNearestFirstThenTransparentFarthestFirst) {
    // Created in mixed order, so creation order cannot pass for sorting. Solids at 20 and 4 come
    // out as 4, 20, and glass at 5, 30 and 10 as 30, 10, 5, because blending needs what lies
    // behind to be drawn already.
    Put("far solid", 20, solid);
    Put("near glass", 5, glass);
    Put("near solid", 4, solid);
    Put("far glass", 30, glass);
    Put("mid glass", 10, glass);
    list.Build(*camera);
    EXPECT_EQ(Names(list.opaque), (std::vector<std::string>{"near solid", "far solid"}));
    EXPECT_EQ(Names(list.transparent), (std::vector<std::string>{"far glass", "mid glass", "near glass"}));
}

TEST_F(DrawListTest, HiddenRenderersAreLeftOutAndASwappedMaterialMovesTheDraw) {
    MeshRenderer* a = Put("a", 5, solid);
    MeshRenderer* b = Put("b", 6, solid);
    MeshRenderer* c = Put("c", 7, solid);
    MeshRenderer* d = Put("d", 8, nullptr);
    MeshRenderer* e = Put("e", 9, solid);
    // From here each of a, b, c and e gets a different reason to be skipped: component off, object
    // inactive, layer masked out, no mesh. Only d stays, although it has no material.
    a->SetEnabled(false);
    b->gameObject()->SetActive(false);
    c->gameObject()->SetLayer(5);
    // Clears bit 5 alone, so objects on the other layers stay visible.
    camera->cullingMask = ~(1u << 5);
    e->mesh = nullptr;
    list.Build(*camera);
    ASSERT_EQ(Names(list.opaque), (std::vector<std::string>{"d"}));
    EXPECT_EQ(list.opaque[0].material->name(), "Default");

    d->SetMaterial(glass);
    a->SetEnabled(true);
    list.Build(*camera);
    EXPECT_EQ(Names(list.opaque), (std::vector<std::string>{"a"}));
    EXPECT_EQ(Names(list.transparent), (std::vector<std::string>{"d"}));

    // Its own copy: fading this one leaves the shared material alone.
    d->OwnMaterial().color.a = 0.1f;
    EXPECT_FLOAT_EQ(glass->color.a, 0.4f);
    // The pointer differs because `OwnMaterial` gave d a separate material in place of the shared
    // one.
    EXPECT_NE(d->material(), glass);
}

TEST_F(DrawListTest, LinesBecomeRibbonsFacingTheCameraWithWidthAndColourAlongThem) {
    auto* line = GameObject::Create("Laser")->AddComponent<LineRenderer>();
    line->SetPositions({{-1, 0, 10}, {0, 0, 10}, {1, 0, 10}});
    line->startWidth = 0.2f;
    line->endWidth = 0.6f;
    line->startColor = {1, 0, 0, 1};
    line->endColor = {0, 0, 1, 1};
    list.Build(*camera);
    ASSERT_EQ(list.lines.size(), 12u);  // two segments, two triangles each
    // The first corner sits half the start width off the line, across the view (along Y here).
    EXPECT_NEAR(std::abs(list.lines[0].position.y), 0.1f, 1e-5f);
    EXPECT_NEAR(list.lines[0].position.z, 10, 1e-5f);
    EXPECT_EQ(list.lines[0].color, glm::vec4(1, 0, 0, 1));
    // Each segment takes six vertices, so 6 to 11 belong to the second and vertex 8 is at its far
    // end: half of 0.6 is 0.3.
    EXPECT_NEAR(std::abs(list.lines[8].position.y), 0.3f, 1e-5f);  // the last point
    EXPECT_EQ(list.lines[8].color, glm::vec4(0, 0, 1, 1));

    // Local points move with the object; a line of one point draws nothing.
    line->useWorldSpace = false;
    line->transform()->SetPosition({0, 5, 0});
    list.Build(*camera);
    // The tolerance covers the widest half width, 0.3, so the check holds on whichever side of the
    // line the corner falls.
    EXPECT_NEAR(list.lines[0].position.y, 5, 0.31f);
    line->SetPositionCount(1);
    list.Build(*camera);
    EXPECT_TRUE(list.lines.empty());
}

TEST_F(DrawListTest, LinePositionOutOfRangeIsRefused) {
    axe_test::ExpectError("LineRenderer on");
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    // With two points the valid indices are 0 and 1, so 2 is the first one refused.
    line->SetPosition(2, {1, 1, 1});
    EXPECT_TRUE(log->Contains(LogChannel::Error, "position 2 is out of range"));
    line->SetPosition(1, {1, 2, 3});
    line->SetPositionCount(3);  // grows with copies of the last point
    EXPECT_EQ(line->GetPosition(2), glm::vec3(1, 2, 3));
    // Reading outside the range gives a zero vector.
    EXPECT_EQ(line->GetPosition(-1), glm::vec3(0));
}

TEST_F(DrawListTest, ParticlesAreCameraFacingQuadsFarthestFirstAndNothingBehindTheEye) {
    // Turned off the world axes, so quads that merely faced along Z would fail the plane checks
    // below.
    camera->transform()->SetEulerAngles({0, 30, 0});
    auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    // Without speed the particles stay where they were emitted, and the equal size limits fix
    // their edge at 1.
    ps->startSpeed = {0, 0};
    ps->startSize = {1, 1};
    // The emitter moves between emits while earlier particles stay behind, leaving them at depths
    // 5, 9 and -3. The last is behind the eye, so two quads of six vertices remain.
    ps->transform()->SetPosition(camera->transform()->forward() * 5.0f);
    ps->Emit(1);
    ps->transform()->SetPosition(camera->transform()->forward() * 9.0f);
    ps->Emit(1);
    ps->transform()->SetPosition(camera->transform()->forward() * -3.0f);
    ps->Emit(1);
    list.Build(*camera);
    ASSERT_EQ(list.particles.size(), 12u);
    const glm::vec3 f = camera->transform()->forward();
    for (const FlatVertex& v : list.particles) EXPECT_GE(v.uv.x, 0.0f);
    // The farther particle comes first; every corner lies in the plane facing the camera.
    EXPECT_NEAR(glm::dot(list.particles[0].position, f), 9, 1e-4f);
    EXPECT_NEAR(glm::dot(list.particles[6].position, f), 5, 1e-4f);
    const glm::vec3 edge = list.particles[1].position - list.particles[0].position;
    EXPECT_NEAR(glm::dot(edge, f), 0, 1e-5f);
    // Vertices 0 and 1 share a side of the quad; a diagonal would measure about 1.41.
    EXPECT_NEAR(glm::length(edge), 1, 1e-5f);

    ps->blend = BlendMode::Additive;
    list.Build(*camera);
    EXPECT_TRUE(list.particles.empty());
    EXPECT_EQ(list.additiveParticles.size(), 12u);
}

TEST_F(DrawListTest, AFreshEngineForgetsTheOldRenderers) {
    Put("old", 5, solid);
    ASSERT_EQ(MeshRenderer::allEnabled().size(), 1u);
    // Since `OnDisable` does not run, renderers cannot take themselves off the static lists, which
    // must be emptied separately. The fixture's camera is dropped too, so it must not be used
    // after this.
    host->Start();  // a reset drops objects without their OnDisable
    EXPECT_TRUE(MeshRenderer::allEnabled().empty());
    EXPECT_TRUE(ParticleSystem::allEnabled().empty());
}

TEST_F(DrawListTest, MeshesWhollyOutsideTheViewAreLeftOut) {
    // 60 degrees high and 1080/1920 wide at z 10: about 5.8 up and 3.2 to the side.
    struct Case {
        const char* name;
        glm::vec3 at;
        bool drawn;
    };
    // The edge case has its centre outside the 3.2 limit, but its cube reaches in to x -3.0, so
    // testing centres alone would lose it. The one above starts at y 7.5, past 5.8.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, true},         {"behind", {0, 0, -10}, false},
        {"far left", {-8, 0, 10}, false},    {"edge overlapping", {-3.5f, 0, 10}, true},
        {"above", {0, 8, 10}, false},        {"past the far plane", {0, 0, 2000}, false},
        {"around the eye", {0, 0, 0}, true},
    };
    for (const Case& c : cases) Put(c.name, 0, solid)->transform()->SetPosition(c.at);
    list.Build(*camera);
    std::vector<std::string> drawn = Names(list.opaque), expected;
    for (const Case& c : cases)
        if (c.drawn) expected.push_back(c.name);
    // Only membership matters here, so both lists are sorted before comparing.
    std::sort(drawn.begin(), drawn.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(drawn, expected);
}

TEST_F(DrawListTest, ObjectsThatLookSmallTakeTheirCoarserMesh) {
    auto coarse = Mesh::Box();
    MeshRenderer* near = Put("near", 3, solid);
    MeshRenderer* far = Put("far", 40, solid);
    Put("plain far", 41, solid);
    near->lodMesh = far->lodMesh = coarse;
    // A unit cube's sphere (radius 0.87) at depth 40 spans 0.87 / (40 tan 30deg), about 0.04.
    far->lodScreenHeight = 0.05f;
    list.Build(*camera);
    ASSERT_EQ(list.opaque.size(), 3u);
    // At depth 3 the same sphere spans about 0.5, so this one keeps its full mesh although it has
    // a coarser one.
    EXPECT_EQ(list.opaque[0].mesh, cube.get());
    EXPECT_EQ(list.opaque[1].mesh, coarse.get());
    EXPECT_TRUE(list.opaque[1].lod);
    EXPECT_EQ(list.opaque[2].mesh, cube.get());  // none to take

    // The span of about 0.04 is now above the threshold, so the full mesh returns.
    far->lodScreenHeight = 0.03f;
    list.Build(*camera);
    EXPECT_EQ(list.opaque[1].mesh, cube.get());
}

// A wide ground that reaches far back comes after the small thing standing on it, though its
// centre is nearer: the thing is drawn first and the ground only fills what is left.
TEST_F(DrawListTest, WideSurfacesReachingFarBackComeAfterWhatStandsOnThem) {
    MeshRenderer* ground = Put("ground", 10, solid);
    ground->mesh = Mesh::Plane(10, 30);
    // The plane runs from z 0 to 30 with its centre at 15. By centres it would come before the
    // robot at 18; by far ends the order is 18.5, 30, 40.5, as expected below.
    ground->transform()->SetPosition({0, -1, 15});
    Put("robot", 18, solid);
    Put("beyond the ground", 40, solid);
    list.Build(*camera);
    EXPECT_EQ(Names(list.opaque), (std::vector<std::string>{"robot", "ground", "beyond the ground"}));
}

TEST_F(DrawListTest, BlobShadowsLieOnTheGroundUnderTheirMeshAndFadeWithHeight) {
    // From height 10, looking down at 45 degrees, the view axis meets the ground at z 10, where
    // both cubes are placed.
    camera->transform()->SetPosition({0, 10, 0});
    camera->transform()->SetEulerAngles({45, 0, 0});
    MeshRenderer* standing = Put("standing", 10, solid);
    standing->transform()->SetPosition({2, 0.5f, 10});  // the cube's foot on the ground
    auto* shadow = standing->gameObject()->AddComponent<BlobShadow>();
    MeshRenderer* flying = Put("flying", 10, solid);
    flying->transform()->SetPosition({-2, 4.5f, 10});  // foot 4 above the ground
    auto* high = flying->gameObject()->AddComponent<BlobShadow>();
    high->fadeHeight = 8;
    list.Build(*camera);
    ASSERT_EQ(list.shadows.size(), 12u);  // two quads

    const BlobShadow::Footprint low = shadow->footprint(), up = high->footprint();
    EXPECT_EQ(low.center, glm::vec3(2, 0, 10));
    EXPECT_FLOAT_EQ(low.radius, 0.5f);  // half the cube's width
    EXPECT_FLOAT_EQ(low.opacity, shadow->opacity);
    EXPECT_EQ(up.center, glm::vec3(-2, 0, 10));
    // The foot is 4 up with a fade height of 8, so 1 - 4/8 leaves half the opacity.
    EXPECT_FLOAT_EQ(up.opacity, high->opacity * 0.5f);
    EXPECT_GT(up.radius, low.radius);
    for (const FlatVertex& v : list.shadows) {
        EXPECT_FLOAT_EQ(v.position.y, 0.0f);
        EXPECT_GE(v.uv.x, 0.0f);  // discs, not flat colour
    }

    // At the fade height, disabled, or off the view: nothing to draw.
    flying->transform()->SetPosition({-2, 8.5f, 10});
    // The flying cube's foot is now at 8.5 - 0.5 = 8, exactly its fade height, so nothing of its
    // shadow is left.
    shadow->SetEnabled(false);
    MeshRenderer* behind = Put("behind", -20, solid);
    behind->gameObject()->AddComponent<BlobShadow>();
    list.Build(*camera);
    EXPECT_TRUE(list.shadows.empty());
}
