/*
 * Drives a particle system through simulated frames and checks what it has emitted, moved or ended
 * after each. Most tests configure the component after AddComponent and before the first Step,
 * since the values set in that gap are the ones the first frame uses. Time then advances by fixed
 * amounts, so counts and positions can be worked out by hand. Two tests skip the frame loop and
 * call Emit directly, with playOnAwake off so that no automatic play adds particles.
 */
#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "tests/support/headless_test.h"

using namespace platform;

class ParticleSystemTest : public axe_test::HeadlessTest {
protected:
    // Builds one burst at time 0. The equal ends of the lifetime range make all particles die
    // together, and the 0.1 s duration ends emission long before they do.
    ParticleSystem* MakeBurst(int count, float lifetime) {
        auto* ps = GameObject::Create("Effect")->AddComponent<ParticleSystem>();
        ps->bursts = {{0, count}};
        ps->startLifetime = {lifetime, lifetime};
        ps->duration = 0.1f;
        return ps;
    }
};

TEST_F(ParticleSystemTest, BurstPlaysOutThenTheStopActionDeactivatesAndReactivationReplays) {
    ParticleSystem* ps = MakeBurst(12, 0.5f);
    ps->stopAction = ParticleSystem::StopAction::Disable;  // set after AddComponent: still counts
    Step(0.05f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 12);
    StepFrames(8, 0.05f);  // 0.45 s: alive, no longer emitting
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->gameObject()->activeSelf());
    // Total time is now 0.55 s, past the 0.5 s lifetime. The stop action waits for the last
    // particle, not for the end of emission at 0.1 s.
    StepFrames(2, 0.05f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->gameObject()->activeSelf());

    // A pool hands it out again: it plays from the start by itself.
    ps->gameObject()->SetActive(true);
    Step(0.05f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(ParticleSystemTest, PlayOnAwakeOffWaitsForPlayAndInactiveObjectsIgnoreIt) {
    ParticleSystem* ps = MakeBurst(5, 1);
    ps->playOnAwake = false;
    Step();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    // Play on an inactive object is dropped, not remembered: after reactivation a second Play is
    // needed, because playOnAwake is off.
    ps->gameObject()->SetActive(false);
    ps->Play();
    EXPECT_FALSE(ps->isPlaying());
    ps->gameObject()->SetActive(true);
    ps->Play();
    Step();
    EXPECT_EQ(ps->particleCount(), 5);
}

// The 10 s lifetime outlasts the three simulated seconds, so nothing dies and the counts only add
// up. The tolerance of 1 absorbs rounding in the per-frame emission.
TEST_F(ParticleSystemTest, RateEmitsEvenlyAndLoopingRepeatsBursts) {
    auto* ps = GameObject::Create("Rate")->AddComponent<ParticleSystem>();
    ps->rateOverTime = 50;
    ps->duration = 1;
    ps->loop = true;
    ps->bursts = {{0.5f, 3}};
    ps->startLifetime = {10, 10};
    StepFrames(60, 1.0f / 60.0f);  // one whole cycle, one burst
    EXPECT_NEAR(ps->particleCount(), 50 + 3, 1);
    StepFrames(60, 1.0f / 60.0f);  // the burst fires again in the second cycle
    EXPECT_NEAR(ps->particleCount(), 100 + 6, 1);
    EXPECT_TRUE(ps->isPlaying());

    // Without the cap the third cycle would reach about 159. Only the few particles that still fit
    // under 110 are added.
    ps->maxParticles = 110;
    StepFrames(60, 1.0f / 60.0f);
    EXPECT_EQ(ps->particleCount(), 110);
}

TEST_F(ParticleSystemTest, StopLetsParticlesPlayOutClearEndsThemAndNeitherRestarts) {
    ParticleSystem* ps = MakeBurst(4, 1);
    ps->loop = true;
    ps->stopAction = ParticleSystem::StopAction::Disable;
    Step(0.05f);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    StepFrames(4, 0.1f);  // the looping burst does not come back
    EXPECT_EQ(ps->particleCount(), 4);
    // 1.15 s in total, so the 1 s particles are gone and the stop action has run even though the
    // system was stopped by hand.
    StepFrames(7, 0.1f);
    EXPECT_FALSE(ps->gameObject()->activeSelf());

    ParticleSystem* other = MakeBurst(4, 5);
    other->stopAction = ParticleSystem::StopAction::Destroy;
    Step(0.05f);
    // The 5 s lifetime shows that the zero count comes from clearing, not from age. Destroy still
    // waits for the next Step, so the object can be found until then.
    other->Stop(true);
    EXPECT_EQ(other->particleCount(), 0);
    other->gameObject()->setName("Other");
    ASSERT_NE(GameObject::Find("Other"), nullptr);
    Step();
    EXPECT_EQ(GameObject::Find("Other"), nullptr);
}

TEST_F(ParticleSystemTest, MotionFollowsSpeedAndGravityAndStandsStillAtTimeScaleZero) {
    auto* ps = GameObject::Create("Fountain")->AddComponent<ParticleSystem>();
    ps->transform()->SetPosition({1, 2, 3});
    ps->shape = ParticleSystem::Shape::Cone;
    ps->coneAngle = 0;  // straight up
    ps->startSpeed = {4, 4};
    ps->gravityModifier = 1;
    ps->startLifetime = {5, 5};
    ps->bursts = {{0, 1}};
    Step(0.02f);  // emitted at the end of this step, not yet moved
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_NEAR(ps->particles()[0].position.y, 2, 1e-5f);
    for (int i = 0; i < 10; ++i) Step(0.02f);
    const ParticleSystem::Particle& p = ps->particles()[0];
    // Ten steps of 0.02 s are 0.2 s of gravity: 4 - 1.962 = 2.038 upward.
    EXPECT_NEAR(p.velocity.y, 4 - 9.81f * 0.2f, 1e-3f);
    EXPECT_GT(p.position.y, 2.5f);
    EXPECT_NEAR(p.position.x, 1, 1e-4f);

    // A copy, so the later positions are compared with a value that cannot move along with the
    // particle.
    const glm::vec3 before = p.position;
    Time::SetTimeScale(0);
    StepFrames(5);
    EXPECT_EQ(ps->particles()[0].position, before);
    ps->useUnscaledTime = true;
    Step();
    EXPECT_NE(ps->particles()[0].position, before);
}

TEST_F(ParticleSystemTest, SizeAndColourRunOverEachLife) {
    auto* ps = GameObject::Create("Fade")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->startSize = {2, 2};
    ps->startColor = {1, 0.5f, 0, 1};
    ps->sizeOverLifetime = {1, 0};
    ps->colorOverLifetimeStart = {1, 1, 1, 1};
    ps->colorOverLifetimeEnd = {1, 1, 1, 0};
    ps->startLifetime = {1, 1};
    ps->Emit(1);
    ps->Simulate(0.25f);
    const auto& p = ps->particles().at(0);
    // A quarter of the 1 s life has passed, so the size factor is 0.75 and the size 2 * 0.75 =
    // 1.5. Alpha fades likewise, while green stays at 0.5 * 1.
    EXPECT_NEAR(ps->SizeOf(p), 1.5f, 1e-4f);
    EXPECT_NEAR(ps->ColorOf(p).a, 0.75f, 1e-4f);
    EXPECT_NEAR(ps->ColorOf(p).g, 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    auto run = [](ParticleSystem* ps) {
        ps->playOnAwake = false;
        ps->startSpeed = {1, 5};
        ps->SetRandomSeed(42);
        ps->Emit(10);
        return ps->particles();
    };
    const auto a = run(GameObject::Create("A")->AddComponent<ParticleSystem>());
    const auto b = run(GameObject::Create("B")->AddComponent<ParticleSystem>());
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].velocity, b[i].velocity);
    // Guards against a generator that gives every particle the same velocity, which would satisfy
    // the comparison above.
    EXPECT_NE(a[0].velocity, a[1].velocity);
}
