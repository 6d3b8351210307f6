// The input module as start-up selects it, fed by injected touches and the mouse.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/game.h"
#include "framework/core/game_scene.h"
#include "framework/core/game_ticks.h"
#include "framework/core/tick_interfaces.h"
#include "framework/input/dummy_game_module_input.h"
#include "framework/input/game_input.h"
#include "framework/input/game_input_2d.h"
#include "framework/input/game_input_3d.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "tests/support/log_expectations.h"
#include "tests/framework/support/framework_host_test.h"

namespace {

using Quorvel::DataInputHit;
using Quorvel::Game;
using Quorvel::Modules::IModuleInput;

// Screen 1080x1920. The camera sits at z = -10 looking along +z; a pointer at the centre of the
// screen looks at the origin.
constexpr glm::vec2 kCentre{540, 960};
// Far enough from the centre to miss the target in both kinds of scene.
constexpr glm::vec2 kCorner{10, 10};

// Builds the camera and one target. The 3D box is centred on the origin, so its face towards the
// camera lies at z = -1. The 2D box lies off centre and covers x from 1 to 3 and y from 0 to 2, so
// a hit on it depends on the conversion from pixels to world units.
void BuildScene(bool orthographic) {
    auto* cam = platform::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<platform::Camera>();
    camera->orthographic = orthographic;
    camera->orthographicSize = 5;
    if (orthographic) {
        auto* target = platform::GameObject::Create("Target2D");
        target->transform().SetPosition({2, 1, 0});
        target->AddComponent<platform::BoxCollider2D>()->SetSize({2, 2});
    } else {
        auto* target = platform::GameObject::Create("Target");
        target->AddComponent<platform::BoxCollider>()->SetSize({2, 2, 2});
    }
}

// Gives one line per event, such as "Down 3 (540,960) on Target". The stream prints whole floats
// without decimals, which keeps the expected texts short, and a hit without a transform reads
// "nothing".
std::string Describe(const char* kind, const DataInputHit& hit) {
    std::ostringstream out;
    out << kind << " " << hit.finger << " (" << hit.screenPoint.x << "," << hit.screenPoint.y << ") on "
        << (hit.transform ? hit.transform->gameObject()->name() : std::string("nothing"));
    return out.str();
}

// Ticks after the input module; notes how many events had arrived when it ran.
class TickProbe : public platform::Object, public Quorvel::ITick {
public:
    explicit TickProbe(const std::vector<std::string>& seen) : _seen(seen) {}
    void OnTick(float) override { eventsAtTick.push_back(_seen.size()); }
    std::vector<std::size_t> eventsAtTick;

private:
    // Refers to the fixture's list instead of copying it, so each tick sees the size at that
    // moment.
    const std::vector<std::string>& _seen;
};

class GameInputTest : public axe_test::FrameworkHostTest {
protected:
    // Mode 1 selects 2D input and gets the orthographic scene; mode 2 selects 3D input with a
    // perspective camera. The start-up asset has to be written before the framework starts, and
    // the listeners can be added only once the module exists.
    void Start(int mode) {
        WriteStartup(R"("Input": )" + std::to_string(mode));
        StartFramework([mode] { BuildScene(mode == 1); });
        ASSERT_TRUE(Game::Input());
        Listen(*Game::Input());
    }
    void Listen(IModuleInput& input) {
        input.OnPointDown().Add([this](DataInputHit hit) { Record("Down", hit); });
        input.OnPointMove().Add([this](DataInputHit hit) { Record("Move", hit); });
        input.OnPointUp().Add([this](DataInputHit hit) { Record("Up", hit); });
    }
    // Both lists grow together, so events[i] and hits[i] describe the same event.
    void Record(const char* kind, const DataInputHit& hit) {
        events.push_back(Describe(kind, hit));
        hits.push_back(hit);
    }
    // Returns the texts and empties both lists, so the next check sees only newer events. Read
    // hits before calling this.
    std::vector<std::string> Take() {
        hits.clear();
        return std::exchange(events, {});
    }

    std::vector<std::string> events;
    std::vector<DataInputHit> hits;
};

// Mode 0 registers no input service, so the lookup by interface gives null. Game::Input() is only
// checked for not being one of the two real modules.
TEST_F(GameInputTest, StartupRegistersTheModuleTheAssetNames) {
    struct Case {
        int mode;
        bool is2D, is3D;
    };
    for (Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}}) {
        SCOPED_TRACE(c.mode);
        WriteStartup(R"("Input": )" + std::to_string(c.mode));
        StartFramework();
        auto input = Game::Input();
        EXPECT_EQ(std::dynamic_pointer_cast<Quorvel::Processing::GameInput2D>(input) != nullptr, c.is2D);
        EXPECT_EQ(std::dynamic_pointer_cast<Quorvel::Processing::GameInput3D>(input) != nullptr, c.is3D);
        EXPECT_EQ(Game::Get<IModuleInput>() != nullptr, c.mode != 0);
    }
}

// A finger that rests still sends a Move in every frame, so moving finger 3 also brings an event
// for finger 7.
TEST_F(GameInputTest, TouchesIn3DCarryWhatTheCameraRayMeets) {
    Start(2);
    host->TouchDown(3, kCentre);
    host->TouchDown(7, kCorner);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Down 3 (540,960) on Target", "Down 7 (10,10) on nothing"}));

    host->TouchMove(3, {541, 960});
    Step();
    ASSERT_EQ(hits.size(), 2u);  // the moved finger and the one that stayed
    EXPECT_EQ(events[0], "Move 3 (541,960) on Target");
    EXPECT_EQ(events[1], "Move 7 (10,10) on nothing");
    EXPECT_NEAR(hits[0].hitPoint.z, -1.0f, 1e-3f);  // the box's near face
    // A miss leaves hitPoint at zero, which is also a valid position, so the transform is what
    // tells hit from miss.
    EXPECT_EQ(hits[1].hitPoint, glm::vec3(0.0f));
    Take();

    // A cancelled touch ends where it last was.
    host->TouchMove(7, {20, 30});
    Step();
    Take();
    // Finger 7 is ended first, yet the Up of finger 3 is expected first: the events come in the
    // same order as the Downs, not in the order of these calls.
    host->TouchCancel(7);
    host->TouchUp(3, kCentre);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Up 3 (540,960) on Target", "Up 7 (20,30) on nothing"}));
}

// The view is 10 units high over 1920 pixels, so 192 pixels make one unit. Pixel (924,1152) is 384
// and 192 pixels from the centre, which gives (2, 1). The corner is -530 and -950 away, which
// gives about (-2.7604, -4.9479). A miss still carries its worldPoint; only hitPoint stays zero.
TEST_F(GameInputTest, TouchesIn2DArePointTestsWhereThePointerMeetsThePlane) {
    Start(1);
    // Half the view is 5 units high and 2.8125 wide: pixel (924, 1152) is world (2, 1).
    host->TouchDown(0, {924, 1152});
    host->TouchDown(1, kCorner);
    Step();
    ASSERT_EQ(events, (std::vector<std::string>{"Down 0 (924,1152) on Target2D", "Down 1 (10,10) on nothing"}));
    EXPECT_NEAR(hits[0].worldPoint.x, 2.0f, 1e-3f);
    EXPECT_NEAR(hits[0].worldPoint.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hits[0].hitPoint.x, 2.0f, 1e-3f);
    EXPECT_NEAR(hits[0].hitPoint.y, 1.0f, 1e-3f);
    EXPECT_EQ(hits[0].hitPoint.z, 0.0f);
    EXPECT_NEAR(hits[1].worldPoint.x, -2.7604f, 1e-2f);
    EXPECT_NEAR(hits[1].worldPoint.y, -4.9479f, 1e-2f);
    EXPECT_EQ(hits[1].hitPoint, glm::vec3(0.0f));
}

// A mouse press sends Down and Move in the same frame, while the first frame of a touch sends only
// Down. The release sends just an Up. When a touch and a mouse press fall in one frame, the mouse
// adds nothing.
TEST_F(GameInputTest, MouseIsAFingerWithIdMinusOneAndIgnoredWhileTouchesAreDown) {
    Start(2);
    host->MouseDown(kCentre);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Down -1 (540,960) on Target", "Move -1 (540,960) on Target"}));
    host->MouseUp(kCorner);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Up -1 (10,10) on nothing"}));

    host->TouchDown(2, kCorner);
    host->MouseDown(kCentre);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Down 2 (10,10) on nothing"}));
}

// During the tick pass of the frame with the touch the probe still counts 0 events, and after the
// step there is 1. Listeners therefore never run in the middle of a tick pass.
TEST_F(GameInputTest, EventsArriveAfterTheTickPassNotDuringThePoll) {
    Start(2);
    auto probe = std::make_shared<TickProbe>(events);
    Game::Ticks()->Add(probe);
    host->TouchDown(0, kCentre);
    Step();
    // The probe is freed when the test ends, and the scheduler reports subscribers that go away
    // without Remove.
    Game::Ticks()->Remove(probe);
    EXPECT_EQ(probe->eventsAtTick.back(), 0u);
    EXPECT_EQ(events.size(), 1u);
}

// The listeners are added once, before the change of scene. A single Down afterwards shows that
// they were kept, and that the module did not end up subscribed twice.
TEST_F(GameInputTest, ASceneChangeSubscribesAgainAndTakesTheNewCamera) {
    WriteStartup(R"("Input": 2, "StartScene": "Boot")");
    platform::SceneManager::Register("Level", [] {
        BuildScene(false);
        // The new scene's camera looks along -z from the other side: the target is behind it
        // unless the module takes this camera.
        auto* cam = platform::GameObject::Find("Main Camera");
        cam->transform().SetPosition({0, 0, 10});
        cam->transform().SetEulerAngles({0, 180, 0});
        // The box now spans z from 4 to 6. Seen from the new camera at z = 10 the first face is at
        // 6; a ray coming from the old side would meet 4.
        platform::GameObject::Find("Target")->transform().SetPosition({0, 0, 5});
        platform::GameObject::Create("[SCENE]")->AddComponent<Quorvel::GameScene>();
    });
    StartFramework([] {
        BuildScene(false);
        platform::GameObject::Create("[SCENE]")->AddComponent<Quorvel::GameScene>();
    });
    Listen(*Game::Input());
    platform::SceneManager::LoadSceneAsync("Level");
    // Loading and activation each take some frames, so the test waits for one and then the other.
    // The limit of 60 steps makes a stuck load end in a failed assertion instead of an endless
    // loop.
    for (int i = 0; i < 60 && platform::SceneManager::GetActiveScene().name != "Level"; ++i) Step();
    for (int i = 0; i < 60 && !Game::State().Awakened; ++i) Step();
    ASSERT_EQ(platform::SceneManager::GetActiveScene().name, "Level");
    ASSERT_TRUE(Game::State().Awakened);

    host->TouchDown(0, kCentre);
    Step();
    ASSERT_EQ(events, (std::vector<std::string>{"Down 0 (540,960) on Target"}));
    EXPECT_NEAR(hits[0].hitPoint.z, 6.0f, 1e-3f);  // the near face seen from +z
}

// No scene is built, so there is no camera to cast a ray from. The events still arrive, with
// "nothing" as their target, and the warning is logged once although two frames had touches.
TEST_F(GameInputTest, AModuleWithNoCameraWarnsOnceAndStillSendsEvents) {
    axe_test::ExpectWarning("the scene has no main camera");
    WriteStartup(R"("Input": 2)");
    StartFramework();
    Listen(*Game::Input());
    host->TouchDown(0, kCentre);
    Step();
    host->TouchUp(0, kCentre);
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Down 0 (540,960) on nothing", "Up 0 (540,960) on nothing"}));
    EXPECT_EQ(log->Count(platform::LogChannel::Warning, "no main camera"), 1);
}

// Listeners may be attached before start-up has chosen the input module. With mode 2 the real
// module replaces the dummy and takes the listeners over; with mode 0 the dummy stays in place as
// the service.
TEST_F(GameInputTest, DummyHoldsEarlyListenersAndHandsThemToTheSelectedModule) {
    for (int mode : {0, 2}) {
        SCOPED_TRACE(mode);
        // Both rounds share the fixture's lists, so each one starts by emptying them.
        Take();
        std::shared_ptr<Quorvel::Dummies::DummyGameModuleInput> dummy;
        WriteStartup(R"("Input": )" + std::to_string(mode));
        StartFramework([] { BuildScene(false); },
                       [&] {
                           dummy = Game::Add<Quorvel::Dummies::DummyGameModuleInput>();
                           Listen(*dummy);
                       });
        host->TouchDown(0, kCentre);
        Step();
        auto service = Game::Get<IModuleInput>();
        if (mode == 0) {
            // Input switched off: the dummy keeps its listeners and never fires them.
            EXPECT_EQ(service, dummy);
            EXPECT_EQ(dummy->OnPointDown().Count(), 1u);
            EXPECT_TRUE(events.empty());
        } else {
            EXPECT_EQ(service, Game::Input());
            // The listeners were moved rather than copied, so a touch gives one event and not two.
            EXPECT_TRUE(dummy->OnPointDown().Empty());
            EXPECT_EQ(events, (std::vector<std::string>{"Down 0 (540,960) on Target"}));
        }
    }
}

}  // namespace
