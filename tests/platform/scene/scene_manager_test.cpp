/*
 * Checks scene loading from request to activation: what is destroyed, what survives, and in which
 * frame the switch happens. The fixture registers two scenes as builder functions and starts a
 * fresh host on "First", so every test begins with that scene built and no frame run.
 * LoadSceneAsync only queues the change and returns an operation to poll or await; a later Step
 * activates the scene. Hook lines from the scenes' recorders and lines added by the tests share
 * one log, which makes their relative order checkable.
 */
#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene_manager.h"
#include "platform/tasks/task.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/headless_test.h"
#include "tests/support/recorder.h"
#include "tests/support/log_expectations.h"

using namespace platform;
using Calls = std::vector<std::string>;

class Scenes : public axe_test::HeadlessTest {
protected:
    axe_test::CallLog calls;
    // The base set-up comes first, then the scenes are registered, because the host looks up its
    // first scene by name when it starts. The old host is released before the new one is made, so
    // two engines never overlap.
    void SetUp() override {
        HeadlessTest::SetUp();
        SceneManager::Register("First", [this] {
            GameObject::Create("InFirst")->AddComponent<axe_test::Recorder>()->Init(calls, "first");
            GameObject* keeper = GameObject::Create("Keeper");
            keeper->AddComponent<axe_test::Recorder>()->Init(calls, "keeper");
            // Moves the object out of "First", so replacing that scene leaves it alone.
            DontDestroyOnLoad(keeper);
        });
        SceneManager::Register("Second", [this] {
            GameObject::Create("InSecond")->AddComponent<axe_test::Recorder>()->Init(calls, "second");
        });
        // A fresh engine that starts with "First".
        host.reset();
        HeadlessHost::Options options;
        options.runBeforeFirstScene = false;
        options.firstScene = "First";
        host = std::make_unique<HeadlessHost>(options);
        host->Start();
    }
};

TEST_F(Scenes, FirstSceneIsBuiltBeforeTheFirstFrame) {
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    EXPECT_NE(GameObject::Find("InFirst"), nullptr);
    // Awake is recorded, which means Init ran before it: a scene builder delays waking just as a
    // prefab's does.
    EXPECT_EQ(calls.Take(), (Calls{"first.Awake", "first.OnEnable", "keeper.Awake", "keeper.OnEnable"}));
}

TEST_F(Scenes, LoadingReplacesTheSceneButKeepsSurvivors) {
    std::vector<std::string> loaded;
    SceneManager::AddSceneLoaded([&](const Scene& s) {
        loaded.push_back(s.name);
        calls.Add("loaded " + s.name);
    });
    Step();
    calls.Take();
    auto op = SceneManager::LoadSceneAsync("Second");
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->isDone());
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_EQ(GameObject::Find("InFirst"), nullptr);
    ASSERT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("Keeper")->scene().name, "DontDestroyOnLoad");
    // The old scene is gone before the new one wakes, and the loaded callback comes after the new
    // objects' OnEnable. The keeper adds no line, so it was neither disabled nor woken again.
    EXPECT_EQ(calls.Take(), (Calls{"first.OnDisable", "first.OnDestroy", "second.Awake", "second.OnEnable", "loaded Second"}));
}

TEST_F(Scenes, ActivationWaitsWhileNotAllowed) {
    auto op = SceneManager::LoadSceneAsync("Second");
    // Setting this after the call is early enough, since activation cannot happen before the next
    // Step. Progress then holds at 0.9 until the flag is set again.
    op->allowSceneActivation = false;
    StepFrames(3);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
}

TEST_F(Scenes, TaskOnASurvivorAwaitsTheLoad) {
    auto* keeper = GameObject::Find("Keeper")->GetComponent<axe_test::Recorder>();
    bool after = false;
    // The task runs on the keeper because a script in "First" would be destroyed by the load it
    // awaits. The flag is passed as a parameter, not captured: the coroutine keeps its parameters,
    // while the temporary lambda and its captures are gone after this statement.
    keeper->StartCoroutine([](bool& done) -> Task {
        co_await SceneManager::LoadSceneAsync("Second");
        done = GameObject::Find("InSecond") != nullptr;
    }(after));
    StepFrames(2);
    EXPECT_TRUE(after);
}

TEST_F(Scenes, UnknownSceneIsAnErrorAndNoOperation) {
    axe_test::ExpectError("Scene 'Nowhere' couldn't be loaded because it has not been r");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log->Contains(LogChannel::Error, "Nowhere"));
}

namespace {
struct Marker : Script {
    int value = 0;
    // Starts at -1, so a marker that never woke can be told from one that woke with value 0.
    int valueAtAwake = -1;
    void Awake() override { valueAtAwake = value; }
};
}  // namespace

TEST_F(Scenes, InstantiateSetsTheTemplatePoseAndFindObjectOfTypeSeesIt) {
    Prefab prefab("Robot", [](GameObject& root) { root.AddComponent<Marker>()->value = 7; });
    prefab.layer = 9;
    prefab.localScale = {2, 2, 2};
    Transform& parent = GameObject::Create("Field")->transform();
    parent.SetPosition({0, 0, 5});
    // The new object sits at the parent's origin, which puts it at (0, 0, 5) in the world. The
    // layer and scale come from the prefab's own fields, not from its builder.
    auto* marker = InstantiateAs<Marker>(prefab, &parent);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->valueAtAwake, 7);  // the builder's fields were set before Awake
    EXPECT_EQ(marker->gameObject()->layer(), 9);
    EXPECT_EQ(marker->transform()->localScale(), glm::vec3(2));
    EXPECT_EQ(marker->transform()->position(), glm::vec3(0, 0, 5));
    EXPECT_EQ(FindObjectOfType<Marker>(), marker);
    marker->gameObject()->SetActive(false);
    // Inactive objects are left out of the search unless the argument asks for them.
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Marker>(true), marker);
}

namespace {

// Asks for "Second" from one place, then notes which scene its LateUpdate and its end-of-frame
// wait see in the frame it asked.
struct LoadAsker : Script, IPointerClickHandler {
    enum class From { Update, FixedUpdate, PointerClick };
    From from = From::Update;
    // Off during the warm-up frames, so the request falls in the one frame the test measures.
    bool armed = false;
    axe_test::CallLog* calls = nullptr;
    std::shared_ptr<SceneLoadOperation> op;

    void FixedUpdate() override {
        if (from == From::FixedUpdate) Ask();
    }
    void Update() override {
        if (from == From::Update) Ask();
    }
    void OnPointerClick(PointerEventData&) override {
        if (from == From::PointerClick) Ask();
    }
    void LateUpdate() override {
        if (op) calls->Add("LateUpdate in " + SceneManager::GetActiveScene().name);
    }
    void Ask() {
        // The second condition limits the asker to one request; otherwise Update would ask again
        // every frame.
        if (!armed || op) return;
        op = SceneManager::LoadSceneAsync("Second");
        // The script is handed over as a parameter for the same lifetime reason as in the keeper's
        // task: a capture would not outlive this statement.
        StartCoroutine([](LoadAsker& self) -> Task {
            co_await WaitForEndOfFrame{};
            self.calls->Add("end of frame in " + SceneManager::GetActiveScene().name);
        }(*this));
    }
};

}  // namespace

TEST_F(Scenes, ALoadAskedForDuringAFrameActivatesInALaterOneAfterTheAskerFinishedItsFrame) {
    struct Case {
        const char* name;
        LoadAsker::From from;
    };
    const Case cases[] = {{"Update", LoadAsker::From::Update},
                          {"FixedUpdate", LoadAsker::From::FixedUpdate},
                          {"a pointer handler", LoadAsker::From::PointerClick}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();  // a fresh engine on "First"
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        // A full-screen element carrying the asker, so a click anywhere reaches it.
        GameObject* field = GameObject::Create<RectTransform>("Field");
        auto* rt = static_cast<RectTransform*>(&field->transform());
        rt->SetParent(&canvas->transform(), false);
        // Anchors at opposite corners with no extra size stretch the element over the whole
        // canvas, so (50, 50) hits it.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        field->AddComponent<Image>();
        auto* asker = field->AddComponent<LoadAsker>();
        asker->from = c.from;
        asker->calls = &calls;
        Step();
        // The press is handled in a frame of its own and the release is left waiting. The armed
        // Step below then sees the release, so the click falls in the measured frame.
        if (c.from == LoadAsker::From::PointerClick) {
            host->MouseDown({50, 50});
            Step();
            host->MouseUp({50, 50});
        }
        calls.Take();
        asker->armed = true;
        Step(0.05f);  // long enough for a fixed step
        ASSERT_TRUE(asker->op);
        // A shared copy, because the asker belongs to "First" and is destroyed with it before the
        // operation is checked for the last time.
        auto op = asker->op;
        EXPECT_FALSE(op->isDone());
        EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
        EXPECT_EQ(calls.Take(), (Calls{"LateUpdate in First", "end of frame in First"}));
        Step();
        EXPECT_TRUE(op->isDone());
        EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
        EXPECT_EQ(GameObject::Find("Field"), nullptr);
        TearDown();
    }
    SetUp();  // the fixture's own TearDown follows
}
