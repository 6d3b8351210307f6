#pragma once
// Per-frame dispatch to subscribed plain objects and components. Removal leaves an empty slot
// that the next pass over the list purges, so subscribers may add and remove during a pass.

#include <memory>
#include <vector>

#include "framework/core/lifecycle.h"
#include "framework/core/tick_interfaces.h"
#include "platform/core/object.h"

namespace Quorvel {

/// One seconds subscriber and its clock.
class SecondsTickTime {
public:
    explicit SecondsTickTime(ISecondsTick* tick) : tick(tick) {}
    /// Advances by `dt`; at most one call per frame, so a long frame is caught up over the next ones.
    void Tick(float dt);

    ISecondsTick* tick;
    float time = 0;
    float seconds = 0;
};

class GameTicks : public platform::Object, public IGameModule, public IDisposable {
public:
    GameTicks();

    platform::Type ServiceInterface() const override { return platform::Type::Of<GameTicks>(); }

    /// Subscribes `obj` to every tick interface it implements; a no-op for null, non-tickable or
    /// already subscribed objects. The scheduler never owns a subscriber; one freed without
    /// Remove is skipped and dropped.
    void Add(platform::Object* obj);
    void Add(const std::shared_ptr<platform::Object>& obj) { Add(obj.get()); }
    /// Unsubscribes `obj` from every tick interface it implements.
    void Remove(platform::Object* obj);
    void Remove(const std::shared_ptr<platform::Object>& obj) { Remove(obj.get()); }

    /// OnTick(dt) on every ITick, then the seconds clocks advance by `dt`.
    void OnTick(float dt);
    void OnEndTick();
    void OnFixedTick();
    void OnLateTick();

    /// Empties every list; the scheduler stays usable.
    void Dispose() override;

    /// Live subscribers of each kind (empty slots not counted).
    std::size_t TickCount() const;
    std::size_t SecondsTickCount() const;

private:
    // Subscribers must Remove themselves before they die. Debug builds check each call and drop
    // (with an error line) a subscriber freed without doing so; release builds trust the contract,
    // which keeps dispatch a plain walk.
    static bool Alive(bool tracked, const std::weak_ptr<const platform::Object>& owner) {
#ifndef NDEBUG
        if (tracked && owner.expired()) return ReportFreed();
#else
        (void)tracked;
        (void)owner;
#endif
        return true;
    }
    static bool ReportFreed();

    template <class I>
    struct Slot {
        I* item = nullptr;
        std::weak_ptr<const platform::Object> owner;
        bool tracked = false;
        bool Live() const { return item != nullptr && Alive(tracked, owner); }
    };
    struct SecondsSlot {
        SecondsTickTime entry;
        std::weak_ptr<const platform::Object> owner;
        bool tracked = false;
        bool Live() const { return entry.tick != nullptr && Alive(tracked, owner); }
    };

    template <class I>
    bool AddTo(std::vector<Slot<I>>& list, platform::Object* obj, const char* label);
    template <class I>
    void RemoveFrom(std::vector<Slot<I>>& list, platform::Object* obj, const char* label);
    template <class I, class F>
    static void Pass(std::vector<Slot<I>>& list, F&& call);

    std::vector<Slot<ITick>> _ticks;
    std::vector<Slot<IEndTick>> _endTicks;
    std::vector<Slot<IFixedTick>> _fixedTicks;
    std::vector<Slot<ILateTick>> _lateTicks;
    std::vector<SecondsSlot> _secondsTicks;
};

}  // namespace Quorvel
