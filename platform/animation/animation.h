#pragma once
// The clip player: named clips (states), each played from its own time. While enabled it moves
// its playing states on by game time once a frame (after Update) and poses the object; switched
// off, it is driven by hand: set a state's time, then Sample().
//
//   anim->AddClip(showClip, "Show");
//   anim->SetEnabled(false);            // stepped by a frame task instead
//   anim->Play("Show");
//   AnimationState* s = (*anim)["Show"];
//   s->time += s->speed * Time::unscaledDeltaTime();
//   anim->Sample();

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_state.h"
#include "platform/scene/component.h"

namespace platform {

class Animation : public Behaviour {
public:
    /// The current clip: what Play() with no name plays. May be empty.
    std::shared_ptr<AnimationClip> clip;
    /// Plays `clip` when first enabled.
    bool playAutomatically = true;

    ~Animation() override;

    /// Adds (or replaces) the state `name` playing `clip`; an empty clip is refused with an error.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name);
    void RemoveClip(const std::string& name);
    /// The clip of state `name`, or empty.
    std::shared_ptr<AnimationClip> GetClip(const std::string& name) const;
    int GetClipCount() const { return static_cast<int>(_states.size()); }
    /// The state `name`, or null.
    AnimationState* GetState(const std::string& name) const;
    AnimationState* operator[](const std::string& name) const { return GetState(name); }
    const std::vector<std::unique_ptr<AnimationState>>& states() const { return _states; }

    /// Plays `name` and stops every other state. A state already playing goes on from where it
    /// is; a stopped one starts at 0. False (with a warning) when there is no such state.
    bool Play(const std::string& name);
    /// Plays the current clip (adding a state for it under its name if needed); false when none.
    bool Play();
    /// Stops every state and rewinds it to 0.
    void Stop();
    void Stop(const std::string& name);
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;

    /// Poses the object from every playing state at its current time, fires the events its time
    /// has passed since the last sample, and stops Once states that have reached their end.
    void Sample();
    /// Moves the playing states on by `seconds` x their speed, then samples. The engine calls
    /// it once a frame with the game's frame time while the player is enabled.
    void Advance(float seconds);

    // ---- engine side ----
    /// Every enabled player's Advance by the game's frame time, at the animation phase.
    static void AdvanceAll();
    /// Forgets every enabled player (a reset engine drops objects without their OnDisable).
    static void ForgetAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::unique_ptr<AnimationState>> _states;
    bool _autoPlayed = false;
};

}  // namespace platform
