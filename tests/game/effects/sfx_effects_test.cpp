// The fight's effects on the real game scene: each taken from its own pool at its height, each
// with its sound, and all of them gone again at a reset.

#include "game/effects/sfx_effects.h"

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "framework/common/scene_object_pool.h"
#include "framework/sounds/i_game_sound.h"
#include "game/enemies/enemy.h"
#include "game/round/game.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "tests/game/support/robot_fixture.h"

namespace Sources {
namespace {

// Hears what the effects ask the sound module to play.
class RecordingSound : public platform::Object, public Quorvel::Modules::IGameSound {
public:
    // One entry for each sound asked for by name. The time kept in at is the game clock at the
    // moment of the request, not the moment the delay would run out.
    struct Played {
        std::string name;
        float delay;
        float at;
    };
    std::vector<Played> played;

    platform::Type ServiceInterface() const override { return platform::Type::Of<Quorvel::Modules::IGameSound>(); }
    std::shared_ptr<platform::AudioClip> Get(const std::string&) override { return nullptr; }
    // Both overloads that take a name end up in the same list. An effect that used this one would
    // be recorded with a delay of 0 and fail a check for 0.1.
    float Play(const std::string& clip) override { return Play(clip, 0); }
    float Play(const std::string& clip, float delay) override {
        played.push_back({clip, delay, platform::Time::time()});
        return 0;
    }
    // Sounds given as a clip object and music are not recorded, so the tests see only what is
    // asked for by name.
    void Play(const std::shared_ptr<platform::AudioClip>&, float) override {}
    void ResetConsistentClip(const std::string&) override {}
    void PlayMusic(const std::string&) override {}
    void PlayMusic(const std::string&, float) override {}
    void StopMusic() override {}
    void StopMusic(float) override {}

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Played& p : played) names.push_back(p.name);
        return names;
    }
};

class SfxEffectsTest : public axe_test::RobotTest {
protected:
    void SetUp() override {
        RobotTest::SetUp();
        sound = std::make_shared<RecordingSound>();
        // The recorder goes in after the fixture's own set-up, and the assertion below proves that
        // Game::Sound() now answers with it. Otherwise the tests would be checking a list that
        // nothing fills.
        Game::Add(sound);
        ASSERT_EQ(Game::Sound().get(), sound.get());
        effects = Game::SFX_Effects();
    }
    // Returns the first active item, in list order, of a pool whose prefab has this name. That is
    // the effect just taken only while no other of its kind is active. Null means either that no
    // such pool exists or that nothing in it is active.
    static platform::GameObject* LastTaken(const char* prefabName) {
        for (SceneObjectPool* pool : platform::FindObjectsOfType<SceneObjectPool>(true)) {
            if (!pool->_prefab || pool->_prefab->name() != prefabName) continue;
            for (const auto& item : pool->_items)
                if (item && item->activeSelf()) return item.get();
        }
        return nullptr;
    }
    std::shared_ptr<RecordingSound> sound;
    std::shared_ptr<SFX_Effects> effects;
};

TEST_F(SfxEffectsTest, EachEffectComesFromItsPoolAtItsHeightWithItsSound) {
    struct Case {
        // A pointer to the member function, which lets one loop call seven different methods.
        void (SFX_Effects::*play)(glm::vec3);
        const char* prefab;
        float offset;
        const char* sound;
    };
    const Case cases[] = {
        {&SFX_Effects::GetHitRobotSFX, "HitEnemyEffect", 0, "MetallImpact"},
        {&SFX_Effects::GetHitBarricadeSFX, "HitBarricadeEffect", 0, "BarricadeImpact"},
        {&SFX_Effects::GetFadeoutEnemySFX, "FadeoutEnemyEffect", 0, "FadeoutEnemy"},
        {&SFX_Effects::GetExplosionEnemySFX, "ExplosionEnemyEffect", 0.4f, "ExplosionEnemy"},
        {&SFX_Effects::GetAnnigilationEnemySFX, "AnnigilationEnemyEffect", 0.4f, "ExplosionEnemy"},
        {&SFX_Effects::GetAnnigilationLightningEnemySFX, "AnnigilationLightningEffect", 0.2f, "AnnigilationEnemy"},
        {&SFX_Effects::GetSpawnBarricadeSFX, "SpawnBarricadeEffect", 0, "SpawnBarricade"},
    };
    const glm::vec3 at{1, 0.5f, 7};
    for (const Case& c : cases) {
        // Emptied for each case, so the size check below counts only the sounds of this one
        // effect.
        sound->played.clear();
        ((*effects).*c.play)(at);
        platform::GameObject* effect = LastTaken(c.prefab);
        ASSERT_NE(effect, nullptr) << c.prefab;
        // The offset is added to the height asked for: an explosion at y 0.5 with an offset of 0.4
        // has to stand at 0.9.
        EXPECT_LT(glm::distance(effect->transform().position(), at + glm::vec3(0, c.offset, 0)), 1e-4f) << c.prefab;
        // Exactly one sound per effect. This has to be an ASSERT, because the next two lines read
        // entry 0.
        ASSERT_EQ(sound->played.size(), 1u) << c.prefab;
        EXPECT_EQ(sound->played[0].name, c.sound);
        EXPECT_FLOAT_EQ(sound->played[0].delay, 0.1f);
    }
    effects->ResetAllSFX();
    // No frame is stepped between the plays and the reset, so it is the reset that switches the
    // effects off and not their running out.
    for (const Case& c : cases) EXPECT_EQ(LastTaken(c.prefab), nullptr) << c.prefab;
}

TEST_F(SfxEffectsTest, EffectsGoBackToTheirPoolOnceTheyHavePlayed) {
    effects->GetExplosionEnemySFX({0, 0, 8});
    platform::GameObject* first = LastTaken("ExplosionEnemyEffect");
    ASSERT_NE(first, nullptr);
    // Long enough for the effect to finish and switch itself off, which is what makes it available
    // to the next call.
    StepSeconds(2);
    EXPECT_FALSE(first->activeSelf());
    effects->GetExplosionEnemySFX({0, 0, 9});
    EXPECT_EQ(LastTaken("ExplosionEnemyEffect"), first);  // reused, not made anew
}

TEST_F(SfxEffectsTest, AxeHitSoundsTwiceAndAnAnnihilationStrikesThenBlowsUp) {
    Enemy* robot = Spawn(e_RobotType::SpiderLittle, {0, 0, 12});
    const glm::vec3 p = robot->transform()->position() + glm::vec3(0, 0.4f, 0);
    // The path runs 3 units from side to side through the middle of the robot, 0.4 above its base.
    Throw(p + glm::vec3(-1.5f, 0, 0), p + glm::vec3(1.5f, 0, 0));
    EXPECT_EQ(sound->Names(), (std::vector<std::string>{"MetallImpact", "MetallImpact"}));
    // Exact equality works on these floats because both were read from the clock within the same
    // frame.
    EXPECT_EQ(sound->played[0].at, sound->played[1].at);  // both from the same touch

    sound->played.clear();
    robot->OnAnnigilation();
    // Checked before any frame is stepped: the strike sounds within the call itself, and the
    // explosion must not be heard yet.
    EXPECT_EQ(sound->Names(), std::vector<std::string>{"AnnigilationEnemy"});
    // Covers the wait until the robot is removed. The list is not cleared in between, so the last
    // check also proves the order of the two sounds.
    StepSeconds(2.5f);
    ASSERT_FALSE(robot->gameObject()->activeSelf());
    EXPECT_EQ(sound->Names(), (std::vector<std::string>{"AnnigilationEnemy", "ExplosionEnemy"}));
}

}  // namespace
}  // namespace Sources
