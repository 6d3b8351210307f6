#pragma once
// The in-game HUD. Showing it starts a game and hiding it stops the game. It shows the score
// (each new value at once, with a short pop of the label), the spawner's attack/wave/landing line, the countdown to the
// next wave and the wave banner, the pause button and the two stock buttons; it offers an
// interstitial at the start of a game and pauses on the back key and when the window loses focus.

#include "framework/ads/i_game_ads.h"
#include "framework/core/event.h"
#include "framework/ui/screen_base.h"
#include "platform/core/object.h"
#include "platform/tasks/task.h"

namespace platform {
class Animation;
class GameObject;
class RectTransform;
class Text;
}  // namespace platform

namespace Sources {

class ScreenGame : public Quorvel::UI::ScreenBase {
public:
    static constexpr const char* kShowTimerWave = "showTimerWave";
    static constexpr const char* kHideTimerWave = "hideTimerWave";
    static constexpr const char* kShowNewWavePanel = "showNewWavePanel";
    static constexpr const char* kHideNewWavePanel = "hideNewWavePanel";

    // Set in the scene.
    platform::Ref<platform::Text> m_spawnerInfo;
    platform::Ref<platform::Text> m_scoresInfo;
    platform::Ref<platform::Text> m_timerToNewWave;
    /// On the countdown panel.
    platform::Ref<platform::Animation> m_timerInfoAnim;
    platform::Ref<platform::Text> m_waveTitle;
    /// On the wave banner.
    platform::Ref<platform::Animation> m_waveInfoAnim;
    float m_waveInfoShowInSeconds = 2.0f;
    platform::Ref<platform::GameObject> m_barricadeBtn;
    platform::Ref<platform::GameObject> m_annigilationBtn;
    /// Seconds of the label's pop on a new score (real time), and how much it swells.
    float m_scorePopSeconds = 0.25f;
    float m_scorePopScale = 0.35f;
    /// The strip along the bottom holding the stock buttons; it rises above a banner ad.
    platform::Ref<platform::RectTransform> m_bottomBar;
    /// Share of the screen's height kept free for a bottom banner while one is shown.
    float m_bannerReserve = 0.12f;
    /// The next showing offers no interstitial (a round started by the designers' round starter).
    bool m_skipInterstitialOnce = false;

    /// The back key: the pause window, unless the game is over or already stopped.
    std::shared_ptr<Quorvel::UI::ScreenBase> BackScreen() override;

    /// Bound to the pause button.
    void OnPause();
    void OnChangeCountWave(int seconds);
    void OnChangeInfoSpawner(int attack, int wave, int landing);
    void OnChangeScores(int value);
    void ShowInterstitial();
    void OnCloseADS(Quorvel::Modules::AdsBannerType type);
    void OnFocus(bool focused);
    /// Keeps the bottom strip clear of a banner ad.
    void OnBannerState(bool shown);

    /// The label's swell now: 1 at rest.
    float ScorePop() const;

protected:
    void OnShow() override;
    void OnHide() override;
    void Update() override;
    void OnDisable() override;

private:
    void StartWaveTimer(int seconds);
    platform::Task WaveTimer(int seconds);
    void Unsubscribe();
    void ShowScore(int value);

    platform::Coroutine m_waveTask;
    int m_shownScore = 0;
    float m_popTime = 1e9f;
    // While shown:
    Quorvel::ScopedListener m_onSpawnerInfo;
    Quorvel::ScopedListener m_onCountWaves;
    Quorvel::ScopedListener m_onScores;
    Quorvel::ScopedListener m_onFocus;
    Quorvel::ScopedListener m_onBannerState;
    Quorvel::ScopedListener m_onCloseAds;  // while an interstitial is up
};

}  // namespace Sources
