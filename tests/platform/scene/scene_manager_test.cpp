#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene_manager.h"
#include "platform/tasks/task.h"
#include "tests/support/headless_test.h"
#include "tests/support/recorder.h"
#include "tests/support/log_expectations.h"

using namespace platform;
using Calls = std::vector<std::string>;

class Scenes : public axe_test::HeadlessTest {
protected:
    axe_test::CallLog calls;
    void SetUp() override {
        HeadlessTest::SetUp();
        SceneManager::Register("First", [this] {
            GameObject::Create("InFirst")->AddComponent<axe_test::Recorder>()->Init(calls, "first");
            GameObject* keeper = GameObject::Create("Keeper");
            keeper->AddComponent<axe_test::Recorder>()->Init(calls, "keeper");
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
    EXPECT_EQ(calls.Take(), (Calls{"first.OnDisable", "first.OnDestroy", "second.Awake", "second.OnEnable", "loaded Second"}));
}

TEST_F(Scenes, ActivationWaitsWhileNotAllowed) {
    auto op = SceneManager::LoadSceneAsync("Second");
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
    auto* marker = InstantiateAs<Marker>(prefab, &parent);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->valueAtAwake, 7);  // the builder's fields were set before Awake
    EXPECT_EQ(marker->gameObject()->layer(), 9);
    EXPECT_EQ(marker->transform()->localScale(), glm::vec3(2));
    EXPECT_EQ(marker->transform()->position(), glm::vec3(0, 0, 5));
    EXPECT_EQ(FindObjectOfType<Marker>(), marker);
    marker->gameObject()->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Marker>(true), marker);
}
