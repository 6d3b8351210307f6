#pragma once
// A player made of code: looks at the field each frame (robots' places and shields, the home's
// hit points, the stocks), drags throws over the ground through the pointer like a finger, and
// puts down the barricade or strikes with an annihilation when the field calls for it. Skill
// sets how long it takes to react and how far its aim strays.

#include <functional>
#include <random>
#include <vector>

#include <glm/vec3.hpp>

#include "game/bot/bot_input.h"
#include "game/bot/round_actions.h"

namespace Sources {

class Enemy;

struct BotSkill {
    /// Seconds from the axe's return (or a new sight) to the next press.
    float reactionSeconds = 0.25f;
    /// Spread, in metres on the ground, of where a throw passes a robot it aims at.
    float aimError = 0.1f;
    /// Level 0 (a hesitant beginner) to 1 (sharp and quick); outside the range is clamped.
    static BotSkill FromLevel(float level);
};

class BotPlayer {
public:
    /// `input` receives every pointer event; `actions` carries out barricades and annihilations.
    BotPlayer(BotSkill skill, unsigned seed, std::function<void(const BotInput&)> input, RoundActions& actions);

    /// Called once before each frame of a running round, with the frame's time step.
    void Update(float dt);
    /// Forgets a throw in progress (lifting the finger if it is down), for the next round.
    void Reset();

    /// Between rounds: only answers windows and finishes a tap; no throws. True when it acted
    /// this frame (the caller then presses nothing more in it).
    bool UpdateMenus(float dt);
    /// Taps the middle of the button at `path` under the shown element `root`, like a finger;
    /// false when it is not there, not pressable, or a tap is already under way.
    bool PressButton(const char* root, const char* path);
    /// The screen or window of that name is up and its showing clip has run.
    static bool IsUp(const char* name);

private:
    struct Sight {
        Enemy* robot;
        glm::vec3 position;
        bool stableShield;
        bool shielded;
    };
    std::vector<Sight> Look() const;
    void PlanThrow(const std::vector<Sight>& field);
    void UseDefences(const std::vector<Sight>& field);
    /// A window over the field that wants an answer gets one, pressed like a finger; true
    /// while one is being answered.
    bool AnswerWindows();
    void Tap(glm::vec2 screen);
    glm::vec3 Lead(const Sight& s, float flightMetres) const;
    void Post(BotInput::Kind kind, glm::vec3 world);

    BotSkill _skill;
    std::mt19937 _random;
    std::function<void(const BotInput&)> _input;
    RoundActions& _actions;

    std::vector<glm::vec3> _drag;  // world points still to be dragged through
    bool _pressed = false;
    bool _waitingForAxe = false;
    float _waitedForAxe = 0;
    float _reaction = 0;
    float _defenceCooldown = 0;
    float _windowCheck = 0;
    bool _tapPending = false;
    glm::vec2 _tapAt{0.0f};
    glm::vec3 _lastPointer{0.0f};
};

}  // namespace Sources
