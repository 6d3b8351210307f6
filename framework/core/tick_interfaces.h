#pragma once
// Per-frame calls for plain objects, by interface.

namespace Quorvel {

class ITickable {
public:
    virtual ~ITickable() = default;
};

class ITick : public virtual ITickable {
public:
    /// Every frame, update phase; `dt` is the frame's scaled delta time in seconds.
    virtual void OnTick(float dt) = 0;
};

class IEndTick : public virtual ITickable {
public:
    /// Every frame, right after all OnTick calls.
    virtual void OnEndTick() = 0;
};

class IFixedTick : public virtual ITickable {
public:
    /// Every physics step.
    virtual void OnFixedTick() = 0;
};

class ILateTick : public virtual ITickable {
public:
    /// Every frame after all updates.
    virtual void OnLateTick() = 0;
};

class ISecondsTick : public virtual ITickable {
public:
    /// About once a second of scaled time, with the whole seconds counted since subscription.
    virtual void OnSecondsTick(float seconds) = 0;
};

}  // namespace Quorvel
