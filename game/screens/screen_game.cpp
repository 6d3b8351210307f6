/*
 * Ties the in-game screen to the round: showing it starts the game, hiding it stops the game.
 * OnShow reads the current values once and then listens for changes; OnHide drops those listeners.
 * The wave countdown and its banner run in a single coroutine on game time, while the score's pop
 * runs in Update on real time. A zero time scale means the round is held, by a pause or by an
 * interstitial, and the pause paths check it before opening the window.
 */
#include "game/screens/screen_game.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

#include "framework/core/application_events.h"
#include "framework/localization/i_localization.h"
#include "framework/ui/i_game_ui.h"
#include "game/enemies/enemy_spawner.h"
#include "game/hud_model/counter_scores.h"
#include "game/round/game.h"
#include "game/round_manager/game_manager.h"
#include "game/screens/window_pause.h"
#include "platform/animation/animation.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Sources {
namespace {

void SetActive(platform::Animation* anim, bool on) {
    if (anim != nullptr) anim->gameObject()->SetActive(on);
}

// A clip on an inactive object is skipped, so callers must activate the object before they play
// it.
void Play(platform::Animation* anim, const char* clip) {
    if (anim != nullptr && anim->gameObject()->activeInHierarchy()) anim->Play(clip);
}

// The cast to unsigned char is required: toupper is undefined for negative values, which the bytes
// of non-ASCII letters can be.
std::string Upper(std::string text) {
    // Letters outside ASCII keep their case: the fonts' own capitals of them are not needed.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void ScreenGame::OnShow() {
    ScreenBase::OnShow();
    if (platform::GameObject* button = m_barricadeBtn.get()) button->SetActive(true);
    if (platform::GameObject* button = m_annigilationBtn.get()) button->SetActive(true);
    SetActive(m_timerInfoAnim.get(), false);
    SetActive(m_waveInfoAnim.get(), false);
    // The game starts before the values below are read and before the listeners are attached, so
    // the labels show the new round's state.
    Game::GameManager()->StartGame();
    // Zero seconds skips the countdown and goes straight to the wave banner.
    StartWaveTimer(0);

    auto spawner = Game::EnemySpawner();
    auto scores = Game::CounterScores();
    if (spawner) OnChangeInfoSpawner(spawner->CurrentAttack(), spawner->CurrentWave(), spawner->CurrentLanding());
    // A time far past the pop's length means that no pop is running, so the first score appears at
    // rest.
    m_popTime = 1e9f;
    ShowScore(scores ? scores->Scores() : 0);

    if (spawner) {
        m_onSpawnerInfo = spawner->OnChangeSpawnerInfo.Listen(this, &ScreenGame::OnChangeInfoSpawner);
        m_onCountWaves = spawner->OnChangeCountWaves.Listen(this, &ScreenGame::OnChangeCountWave);
    }
    if (scores) m_onScores = scores->OnChangeScores.Listen(this, &ScreenGame::OnChangeScores);
    m_onFocus = Game::Application().OnFocus().Listen(this, &ScreenGame::OnFocus);
    if (auto ads = Game::Ads()) {
        m_onBannerState = ads->OnBannerState().Listen(this, &ScreenGame::OnBannerState);
        // The event only reports later changes, so the present state is applied by hand.
        OnBannerState(ads->IsBannerShown());
    }
    // Reads the flag and clears it in one step: it holds back the interstitial for one showing
    // only.
    if (!std::exchange(m_skipInterstitialOnce, false)) ShowInterstitial();
}

void ScreenGame::OnHide() {
    ScreenBase::OnHide();
    // Comes before StopGame, so changes made while the game stops do not reach a hidden screen.
    Unsubscribe();
    Game::GameManager()->StopGame();
}

void ScreenGame::OnDisable() {
    ScreenBase::OnDisable();
    m_waveTask = {};
}

void ScreenGame::Unsubscribe() {
    m_onSpawnerInfo.Reset();
    m_onCountWaves.Reset();
    m_onScores.Reset();
    m_onFocus.Reset();
    m_onCloseAds.Reset();
    m_onBannerState.Reset();
}

void ScreenGame::OnBannerState(bool shown) {
    platform::RectTransform* bar = m_bottomBar.get();
    if (bar == nullptr) return;
    const float bottom = shown ? m_bannerReserve : 0.0f;
    bar->SetAnchors({0, bottom}, {1, bottom});
}

// Returns null in every case, as there is no screen to go back to; the back key opens the pause
// window instead, unless time is stopped or the game is over.
std::shared_ptr<Quorvel::UI::ScreenBase> ScreenGame::BackScreen() {
    if (platform::Time::timeScale() == 0.0f || Game::GameManager()->GameOver) return nullptr;
    if (auto ui = Game::UI()) ui->Show<WindowPause>();
    return nullptr;
}

void ScreenGame::OnPause() {
    if (auto ui = Game::UI()) ui->Show<WindowPause>();
}

void ScreenGame::OnFocus(bool focused) {
    if (focused) return;
    auto manager = Game::GameManager();
    // An interstitial can take the focus itself, so AdsShowed keeps the pause window from opening
    // behind it.
    if (manager->GameOver || manager->AdsShowed || platform::Time::timeScale() == 0.0f) return;
    if (auto ui = Game::UI()) ui->Show<WindowPause>();
}

// Attack 1, wave 2 and landing 3 show as "1_2_3".
void ScreenGame::OnChangeInfoSpawner(int attack, int wave, int landing) {
    if (platform::Text* label = m_spawnerInfo.get())
        label->text = std::to_string(attack) + "_" + std::to_string(wave) + "_" + std::to_string(landing);
}

void ScreenGame::OnChangeScores(int value) {
    // A new round's reset shows at once and quietly; only a score that rose pops.
    if (value > m_shownScore) m_popTime = 0;
    // Must follow the comparison, because it overwrites the score that the comparison uses.
    ShowScore(value);
}

void ScreenGame::ShowScore(int value) {
    m_shownScore = value;
    if (platform::Text* label = m_scoresInfo.get()) label->text = std::to_string(value);
}

float ScreenGame::ScorePop() const {
    // Also guards the division below against a pop length of zero.
    if (m_scorePopSeconds <= 0 || m_popTime >= m_scorePopSeconds) return 1.0f;
    // Up fast, settling back: a sine hump over the pop's time.
    const float t = m_popTime / m_scorePopSeconds;
    // With a pop scale of 0.2, halfway through gives 1 + 0.2 * 1 * 0.85 = 1.17; at both ends the
    // sine is about 0, so the scale starts and ends at 1.
    return 1.0f + m_scorePopScale * std::sin(t * 3.14159265f) * (1.0f - 0.3f * t);
}

void ScreenGame::Update() {
    // The frame that passes the end still sets the label, and ScorePop then returns exactly 1, so
    // no leftover scale remains once this test starts to return early.
    if (m_popTime >= m_scorePopSeconds) return;
    m_popTime += platform::Time::unscaledDeltaTime();
    if (platform::Text* label = m_scoresInfo.get()) label->transform()->SetLocalScale(glm::vec3(ScorePop()));
}

void ScreenGame::OnChangeCountWave(int seconds) {
    if (m_waveTask) StopCoroutine(m_waveTask);
    // Activated before Play, which ignores inactive objects. The banner of an earlier wave is
    // hidden in case its coroutine is cut short.
    SetActive(m_timerInfoAnim.get(), true);
    Play(m_timerInfoAnim.get(), kShowTimerWave);
    SetActive(m_waveInfoAnim.get(), false);
    StartWaveTimer(seconds);
}

void ScreenGame::StartWaveTimer(int seconds) {
    // Stops the running countdown first, so two coroutines never write to the same labels.
    if (m_waveTask) StopCoroutine(m_waveTask);
    m_waveTask = StartCoroutine(WaveTimer(seconds));
}

platform::Task ScreenGame::WaveTimer(int seconds) {
    // Game time throughout: a pause or an interstitial holds the countdown and the banner.
    for (int i = seconds; i > 0; --i) {
        // A value of 3 shows 3, 2 and 1 for a second each; zero or less skips the loop.
        if (platform::Text* label = m_timerToNewWave.get()) label->text = std::to_string(i);
        co_await platform::WaitForSeconds{1.0f};
    }
    Play(m_timerInfoAnim.get(), kHideTimerWave);
    auto loc = Game::Localization();
    auto spawner = Game::EnemySpawner();
    // Falls back to the plain word and to wave 1 when a service is absent, giving "WAVE 1".
    if (platform::Text* title = m_waveTitle.get())
        title->text = Upper(loc ? loc->Get("wave") : std::string("wave")) + " " +
                      std::to_string(spawner ? spawner->CountWaves : 1);
    SetActive(m_waveInfoAnim.get(), true);
    Play(m_waveInfoAnim.get(), kShowNewWavePanel);
    co_await platform::WaitForSeconds{m_waveInfoShowInSeconds};
    // The timer is switched off only after the banner's showing time, which leaves its hide clip
    // time to play.
    SetActive(m_timerInfoAnim.get(), false);
    Play(m_waveInfoAnim.get(), kHideNewWavePanel);
    // Gives the banner's hide clip a second before its object is switched off.
    co_await platform::WaitForSeconds{1.0f};
    SetActive(m_waveInfoAnim.get(), false);
    m_waveTask = {};
}

void ScreenGame::ShowInterstitial() {
    auto ads = Game::Ads();
    // With no ad ready the round simply carries on.
    if (!ads || !ads->IsInterstitialReady()) return;
    ads->ShowInterstitial();
    m_onCloseAds = ads->OnClose().Listen(this, &ScreenGame::OnCloseADS);
    // Stops the countdown's waits until OnCloseADS sets the scale back to 1.
    platform::Time::SetTimeScale(0);
    Game::GameManager()->AdsShowed = true;
}

void ScreenGame::OnCloseADS(Quorvel::Modules::AdsBannerType) {
    m_onCloseAds.Reset();
    platform::Time::SetTimeScale(1);
    Game::GameManager()->AdsShowed = false;
}

}  // namespace Sources
