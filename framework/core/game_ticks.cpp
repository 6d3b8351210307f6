/*
 * Calls subscribed objects on frame, end-of-frame, fixed, late and once-a-second ticks. Add puts
 * an object into one list per tick interface it implements, and the dispatch methods walk those
 * lists from the newest subscriber to the oldest. Slots hold raw pointers, with a weak reference
 * beside them that serves only to detect a freed owner in debug builds. Remove just empties a slot
 * and a later walk erases it, which keeps indices steady while callbacks run.
 */
#include "framework/core/game_ticks.h"

#include "framework/core/game.h"
#include "platform/app/debug.h"

namespace Quorvel {

void SecondsTickTime::Tick(float dt) {
    time += dt;
    // With time at 0.9 and dt at 0.25, the sum 1.15 fires once and 0.15 carries over, so the
    // remainder is not lost.
    if (time >= 1.0f) {
        time -= 1.0f;
        seconds += 1.0f;
        // Must stay last: the callback may add a subscriber or Dispose the scheduler, which can
        // move or destroy this clock.
        tick->OnSecondsTick(seconds);
    }
}

bool GameTicks::ReportFreed() {
    platform::Debug::LogError("GameTicks: a subscriber was freed without Remove; dropped");
    return false;
}

GameTicks::GameTicks() : platform::Object("GameTicks") {}

namespace {

template <class S>
void Track(S& slot, const platform::Object* obj) {
    slot.owner = obj->weak_from_this();
    // An object not held by a shared_ptr has no weak reference to give, so it is left untracked
    // instead of looking freed at once.
    slot.tracked = !slot.owner.expired();
}

}  // namespace

template <class I>
bool GameTicks::AddTo(std::vector<Slot<I>>& list, platform::Object* obj, const char* label) {
    I* item = dynamic_cast<I*>(obj);
    if (item == nullptr) return false;
    for (const auto& s : list) {
        // Emptied slots hold null and never match, so an object removed and added again in one
        // pass gets a new slot at the end.
        if (s.item == item) return false;
    }
    Slot<I> slot;
    slot.item = item;
    Track(slot, obj);
    list.push_back(std::move(slot));
    Game::Trace(LogLevel::Verbose, label, obj);
    return true;
}

template <class I>
void GameTicks::RemoveFrom(std::vector<Slot<I>>& list, platform::Object* obj, const char* label) {
    I* item = dynamic_cast<I*>(obj);
    if (item == nullptr) return;
    for (auto& s : list) {
        if (s.item == item) {
            s.item = nullptr;
            s.owner.reset();
            Game::Trace(LogLevel::Verbose, label, obj);
            return;
        }
    }
}

void GameTicks::Add(platform::Object* obj) {
    if (dynamic_cast<ITickable*>(obj) == nullptr) return;
    AddTo(_ticks, obj, "[ITick] Add object: ");
    AddTo(_endTicks, obj, "[IEndTick] Add object: ");
    AddTo(_fixedTicks, obj, "[IFixedTick] Add object: ");
    AddTo(_lateTicks, obj, "[ILateTick] Add object: ");
    if (auto* seconds = dynamic_cast<ISecondsTick*>(obj)) {
        for (const auto& s : _secondsTicks) {
            if (s.entry.tick == seconds) return;
        }
        // A new slot starts its clock at zero, also for an object that was removed and added
        // again.
        SecondsSlot slot{SecondsTickTime(seconds), {}, false};
        Track(slot, obj);
        _secondsTicks.push_back(std::move(slot));
        Game::Trace(LogLevel::Verbose, "[ISecondsTick] Add object: ", obj);
    }
}

void GameTicks::Remove(platform::Object* obj) {
    if (dynamic_cast<ITickable*>(obj) == nullptr) return;
    RemoveFrom(_ticks, obj, "[ITick] Remove object: ");
    RemoveFrom(_endTicks, obj, "[IEndTick] Remove object: ");
    RemoveFrom(_fixedTicks, obj, "[IFixedTick] Remove object: ");
    RemoveFrom(_lateTicks, obj, "[ILateTick] Remove object: ");
    if (auto* seconds = dynamic_cast<ISecondsTick*>(obj)) {
        for (auto& s : _secondsTicks) {
            if (s.entry.tick == seconds) {
                s.entry.tick = nullptr;
                s.owner.reset();
                Game::Trace(LogLevel::Verbose, "[ISecondsTick] Remove object: ", obj);
                return;
            }
        }
    }
}

// Walks from the last slot down, with the start taken once: what is added during the pass waits
// for the next one, and a slot emptied before it is reached is purged instead of called.
template <class I, class F>
void GameTicks::Pass(std::vector<Slot<I>>& list, F&& call) {
    for (std::size_t i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;  // a subscriber emptied the list (Dispose) mid-pass
        if (!list[i].Live()) {
            // With A, an empty slot and C, C is called first, the erase then shifts only C, and A
            // is still at index 0 for the next step.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        call(list[i].item);
    }
}

void GameTicks::OnTick(float dt) {
    Pass(_ticks, [dt](ITick* t) { t->OnTick(dt); });
    // The same walk as Pass, written out because the call goes to the slot's clock rather than
    // straight to the subscriber.
    for (std::size_t i = _secondsTicks.size(); i-- > 0;) {
        if (i >= _secondsTicks.size()) continue;
        if (!_secondsTicks[i].Live()) {
            _secondsTicks.erase(_secondsTicks.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        _secondsTicks[i].entry.Tick(dt);
    }
}

void GameTicks::OnEndTick() {
    Pass(_endTicks, [](IEndTick* t) { t->OnEndTick(); });
}

void GameTicks::OnFixedTick() {
    Pass(_fixedTicks, [](IFixedTick* t) { t->OnFixedTick(); });
}

void GameTicks::OnLateTick() {
    Pass(_lateTicks, [](ILateTick* t) { t->OnLateTick(); });
}

void GameTicks::Dispose() {
    _ticks.clear();
    _endTicks.clear();
    _fixedTicks.clear();
    _lateTicks.clear();
    _secondsTicks.clear();
}

std::size_t GameTicks::TickCount() const {
    std::size_t n = 0;
    for (const auto& s : _ticks) n += s.Live() ? 1 : 0;
    return n;
}

std::size_t GameTicks::SecondsTickCount() const {
    std::size_t n = 0;
    for (const auto& s : _secondsTicks) n += s.Live() ? 1 : 0;
    return n;
}

}  // namespace Quorvel
