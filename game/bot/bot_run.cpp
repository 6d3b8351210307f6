/*
 * Runs the game in a headless host with the bot at the pointer, and can run a recorded game again
 * to compare it. Playing wakes the game, applies the chosen balance, then for each round loops bot
 * update, host step and statistics; input, step lengths and periodic state hashes pass through one
 * frame counter that may record them. Playing back feeds the same steps, inputs and actions to a
 * new host and reports the first frame whose hash differs. Both depend on the same order: config
 * as soon as the game is awake, events before the step they belong to, hashes after it.
 */
#include "game/bot/bot_run.h"

#include <chrono>

#include "framework/ads/data_ads.h"
#include "framework/core/game.h"
#include "framework/ui/game_module_ui.h"
#include "game/bot/bot_player.h"
#include "game/bot/game_state_hash.h"
#include "game/config/game_config.h"
#include "game/defences/home.h"
#include "game/bot/robot_census.h"
#include "game/enemies/enemy.h"
#include "game/hud_model/counter_scores.h"
#include "game/round/game.h"
#include "game/scene/round_starter.h"
#include "platform/host/headless_host.h"
#include "platform/io/resources.h"
#include "platform/scene/game_object.h"

namespace Sources {
namespace {

// Bounds the wait for the game to wake. The menu walks allow ten times as many, 6000 frames, so a
// screen that never appears ends the loop instead of hanging the run.
constexpr int kMostStartFrames = 600;
constexpr int kFramesBetweenProgress = 600;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Every frame goes through here, so the recording and the fingerprints see all of them.
class Frames {
public:
    // Keeps a reference to the host and a bare pointer to the replay, so both must outlive this
    // object. A null `record` steps and posts without recording.
    Frames(platform::HeadlessHost& host, Replay* record, std::function<void(long long, std::uint64_t)> onFrame)
        : _host(host), _record(record), _onFrame(std::move(onFrame)) {}

    // The count goes up after the host has stepped, so a mark carries the number of finished
    // frames, and while recording it equals the size of `steps`. The state is hashed only on a
    // marked frame or when a listener wants each one.
    void Step(float dt) {
        _host.Step(dt);
        ++_count;
        if (_record) _record->steps.push_back(dt);
        const bool mark = _count % Replay::kHashEvery == 0;
        if (!mark && !_onFrame) return;
        const std::uint64_t hash = GameStateHash::Compute();
        if (mark && _record) _record->marks.push_back({_count, hash});
        if (_onFrame) _onFrame(_count, hash);
    }
    void Post(const BotInput& input) {
        if (_record) _record->Input(input);
        switch (input.kind) {
            case BotInput::Kind::Down: _host.MouseDown(input.position); break;
            case BotInput::Kind::Move: _host.MouseMove(input.position); break;
            case BotInput::Kind::Up: _host.MouseUp(input.position); break;
        }
    }
    long long count() const { return _count; }

private:
    platform::HeadlessHost& _host;
    Replay* _record;
    std::function<void(long long, std::uint64_t)> _onFrame;
    long long _count = 0;
};

platform::HeadlessHost::Options HostOptions(std::uint32_t seed, const std::filesystem::path& dataDir, int width, int height,
                                            std::function<void(std::span<const float>)> audioTap = {}) {
    platform::HeadlessHost::Options options;
    // Read before the next line moves `audioTap` away; after the move its emptiness would say
    // nothing.
    options.audioDevice = static_cast<bool>(audioTap);
    options.audioTap = std::move(audioTap);
    options.seed = seed;
    options.dataDir = dataDir;
    options.screenWidth = width;
    options.screenHeight = height;
    return options;
}

// The waiting frames go through `Frames` too, so a recording holds them and a playback wakes the
// game on the same step. False when the frames run out, the host stops or there is no config.
bool WaitForGame(platform::HeadlessHost& host, Frames& frames, float dt) {
    host.Start();
    // Whatever a previous run in this process cached is not this run's.
    for (int i = 0; i < kMostStartFrames && !Quorvel::Game::State().Awakened && host.isRunning(); ++i) frames.Step(dt);
    return Quorvel::Game::State().Awakened && Game::Config() != nullptr;
}

// A missing home counts as not fallen, so the round goes on.
bool HomeFell() {
    auto home = Game::Home();
    return home && home->HP() <= 0;
}

// The scene has the game's screens: rounds are entered and left through their buttons.
bool HasScreens() { return dynamic_cast<Quorvel::UI::GameModuleUI*>(Game::UI().get()) != nullptr; }

// The bot plays the game, not its ads: no network for the run unless one was named.
class NoAdsUnlessNamed {
public:
    // `_set` remembers whether the override is ours: one already in place is neither replaced here
    // nor cleared by the destructor.
    NoAdsUnlessNamed() : _set(!Quorvel::Ads::DataAds::NetworksOverride()) {
        if (_set) Quorvel::Ads::DataAds::SetNetworksOverride(std::vector<std::string>{});
    }
    ~NoAdsUnlessNamed() {
        if (_set) Quorvel::Ads::DataAds::SetNetworksOverride(std::nullopt);
    }
    // A copy would clear the override a second time, possibly while the first holder still needs
    // it.
    NoAdsUnlessNamed(const NoAdsUnlessNamed&) = delete;
    NoAdsUnlessNamed& operator=(const NoAdsUnlessNamed&) = delete;

private:
    bool _set;
};

// From the menu through the recharge screen to the game screen, pressing Play on each.
bool EnterRound(BotPlayer& bot, Frames& frames, float dt) {
    for (int i = 0; i < kMostStartFrames * 10; ++i) {
        if (BotPlayer::IsUp("ScreenGame")) return true;
        // A press only puts the finger down; the next frame's `UpdateMenus` lifts it and returns
        // true, which keeps another button from being pressed in that frame. `PressButton` refuses
        // while its screen is not up, so trying both screens in turn is enough.
        if (!bot.UpdateMenus(dt) && !bot.PressButton("ScreenMenu", "Play")) bot.PressButton("ScreenRecharge", "Panel/Play");
        frames.Step(dt);
    }
    return false;
}

// Back to the menu: from the game-over screen, or (a round cut off by its time cap) through the
// pause window.
void LeaveRound(BotPlayer& bot, Frames& frames, float dt) {
    for (int i = 0; i < kMostStartFrames * 10 && !BotPlayer::IsUp("ScreenMenu"); ++i) {
        // The order matters: an open rating window is left to `UpdateMenus`, and Pause is tapped
        // only when neither Menu button could be and the pause window is not already up.
        if (!bot.UpdateMenus(dt) && !BotPlayer::IsUp("WindowRating") && !bot.PressButton("ScreenGameOver", "Panel/Menu") &&
            !bot.PressButton("WindowPause", "Panel/Menu") && !BotPlayer::IsUp("WindowPause"))
            bot.PressButton("ScreenGame", "Pause");
        frames.Step(dt);
    }
}

}  // namespace

BotRun::Outcome BotRun::Play(const Options& options) {
    NoAdsUnlessNamed noAds;
    Outcome outcome;
    Replay& replay = outcome.replay;
    replay.seed = options.seed;
    replay.startAttack = options.startAttack;
    if (options.config) replay.config = options.config->values;
    platform::Resources::UnloadAll();
    RobotCensus::Forget();
    platform::HeadlessHost host(HostOptions(options.seed, options.dataDir, replay.screenWidth, replay.screenHeight, options.audioTap));
    Frames frames(host, options.record ? &replay : nullptr, options.onFrame);
    if (!WaitForGame(host, frames, options.dt)) {
        // Tells a framework that reported a startup error from a scene that simply did not wake
        // within the frame limit.
        const std::string& failed = Quorvel::Game::State().StartupError;
        outcome.error = failed.empty() ? std::string("the game scene never came up") : "the framework did not start: " + failed;
        return outcome;
    }
    // Applied between the waking step and the next one, the same place `PlayBack` applies the
    // recorded values.
    if (options.config) options.config->ApplyTo(*Game::Config());

    RoundActions actions;
    actions.startAttack = options.startAttack;
    RoundStats stats;
    // Every attempt is recorded, so a replay makes it too.
    actions.onAction = [&](RoundActions::Action a, bool) {
        if (options.record) replay.Action(a);
    };

    const auto started = Clock::now();
    Progress progress{0, options.rounds, 0, 0};
    auto report = [&] {
        progress.realSeconds = SecondsSince(started);
        if (!options.progress) return;
        progress.robots = static_cast<int>(RobotCensus::Robots().size());
        options.progress(progress);
    };
    // Rounds are entered and left through the screens like a player's, so each round's start and
    // end (the game-over screen's stop among them) is over before the next begins.
    const bool throughScreens = HasScreens();
    for (int round = 0; round < options.rounds && host.isRunning(); ++round) {
        // The bot's own stream, apart from the game's: its choices never shift the game's dice.
        BotPlayer bot(BotSkill::FromLevel(options.skill), options.seed * 2654435761u + static_cast<unsigned>(round),
                      [&](const BotInput& in) { frames.Post(in); });
        if (throughScreens && !EnterRound(bot, frames, options.dt)) {
            // Leaves only the round loop: rounds already played stay in the outcome, and the
            // totals and final hash are still filled in.
            outcome.error = "the bot found no way from the menu into a round";
            break;
        }
        if (!throughScreens) actions.StartRound();
        // Once the game screen has started the round: a designer's look at a later attack.
        else if (options.startAttack > 1) actions.SkipToAttack();
        stats.Begin();
        auto roundOver = [&] { return throughScreens ? BotPlayer::IsUp("ScreenGameOver") : HomeFell(); };
        int sinceReport = 0;
        // A `roundSeconds` of zero or less means no time cap.
        while (host.isRunning() && !roundOver() && (options.roundSeconds <= 0 || stats.result().seconds < options.roundSeconds)) {
            bot.Update(options.dt);
            frames.Step(options.dt);
            stats.Observe(options.dt);
            progress.gameSeconds += options.dt;
            if (++sinceReport >= kFramesBetweenProgress) {
                sinceReport = 0;
                report();
            }
        }
        // Lifts a finger still down from a throw. Without this `PressButton` would refuse every
        // button on the way out.
        bot.Reset();
        // Taken before leaving, so the frames spent in menus do not count towards the round.
        outcome.rounds.push_back(stats.result());
        if (throughScreens) LeaveRound(bot, frames, options.dt);
        else actions.FinishRound();
        ++progress.roundsDone;
        report();
    }
    // Covers the rounds only, while `frames` below also counts startup and menus.
    outcome.gameSeconds = progress.gameSeconds;
    outcome.realSeconds = SecondsSince(started);
    outcome.frames = frames.count();
    outcome.finalHash = replay.finalHash = GameStateHash::Compute();
    host.Quit();
    RobotCensus::Forget();
    return outcome;
}

BotRun::Playback BotRun::PlayBack(const Replay& replay, const std::filesystem::path& dataDir) {
    NoAdsUnlessNamed noAds;
    Playback playback;
    platform::Resources::UnloadAll();
    RobotCensus::Forget();
    platform::HeadlessHost host(HostOptions(replay.seed, dataDir, replay.screenWidth, replay.screenHeight));
    Frames frames(host, nullptr, nullptr);
    RoundActions actions;
    actions.startAttack = replay.startAttack;
    if (replay.requestedAttack > 0) RoundStarter::Request(replay.requestedAttack);
    host.Start();
    // Both cursors only move forward, so events and marks must be in frame order; an event whose
    // frame has passed would hold up all those after it.
    std::size_t e = 0, m = 0;
    bool configApplied = replay.config.empty();
    // Runs one pass more than there are steps, for events that came after the last one. With 3
    // steps, `i` goes 0 to 3: events of frame 3 are delivered after the third step, then the loop
    // breaks before stepping again.
    for (std::size_t i = 0; i <= replay.steps.size() && host.isRunning(); ++i) {
        // The recorded balance values went in the moment the game came up, before any action.
        if (!configApplied && Quorvel::Game::State().Awakened && Game::Config()) {
            BalanceSheet sheet;
            sheet.values = replay.config;
            sheet.ApplyTo(*Game::Config());
            configApplied = true;
        }
        for (; e < replay.events.size() && replay.events[e].frame == static_cast<long long>(i); ++e) {
            const Replay::Event& ev = replay.events[e];
            if (ev.isAction)
                actions.Perform(ev.action);
            else
                frames.Post(ev.input);
        }
        if (i == replay.steps.size()) break;
        frames.Step(replay.steps[i]);
        if (m < replay.marks.size() && replay.marks[m].frame == frames.count()) {
            // Once a mismatch is found the test stops at its first half, so the earliest one is
            // kept and no more hashes are computed here.
            if (playback.firstMismatch < 0 && GameStateHash::Compute() != replay.marks[m].hash) playback.firstMismatch = frames.count();
            ++m;
        }
    }
    playback.frames = frames.count();
    if (auto scores = Game::CounterScores()) playback.score = scores->Scores();
    playback.finalHash = GameStateHash::Compute();
    // Catches a difference that arose after the last mark. The frame given is then the end of the
    // run, not where the two parted.
    if (playback.firstMismatch < 0 && playback.finalHash != replay.finalHash) playback.firstMismatch = playback.frames;
    host.Quit();
    RobotCensus::Forget();
    return playback;
}

}  // namespace Sources
