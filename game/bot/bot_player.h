#pragma once
// A player made of code: looks at the field each frame (robots' places and shields, the home's
// hit points, the HUD's buttons), drags throws over the ground through the pointer like a finger,
// and taps the HUD's barricade or annihilation button when the field calls for it. Skill sets how
// long it takes to react, how far its aim strays, and how well it works the field: a beginner
// throws out and back at whatever is nearest; a sharp player takes the robots nearest the home
// first, keeps its throws short, sweeps a lane of robots back and forth until they fall, and
// keeps its two buttons for the crowd.

#include <functional>
#include <random>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "game/bot/bot_input.h"

namespace Sources {

class Enemy;

struct BotSkill {
    /// Seconds from the axe's return (or a new sight) to the next press.
    float reactionSeconds = 0.25f;
    /// Spread, in metres on the ground, of where a throw passes a robot it aims at.
    float aimError = 0.1f;
    /// 0: one pass out and back through the robots it picks; above: sweeps across a lane of them
    /// as often as their hit points and shields need, the lane as wide as this allows (1: widest).
    float thoroughness = 0;
    /// Metres of flight a throw is planned up to once it has swept its first lane; 0: no limit.
    float throwBudget = 0;
    /// 0: taps a button only once the home is badly hurt; 1: as robots close in and crowd.
    float foresight = 0;
    /// Level 0 (a hesitant beginner) to 1 (sharp and quick); outside the range is clamped.
    static BotSkill FromLevel(float level);
};

class BotPlayer {
public:
    /// `input` receives every pointer event.
    BotPlayer(BotSkill skill, unsigned seed, std::function<void(const BotInput&)> input);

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
        /// Axe crossings it takes to fall: its hit points, plus one a shield takes.
        int hitsNeeded;
    };
    std::vector<Sight> Look() const;
    void PlanThrow(const std::vector<Sight>& field);
    /// Through the robots picked, on to past the last and back through them all.
    std::vector<glm::vec3> PassPath(std::vector<const Sight*> open, glm::vec3 start, float flight);
    /// Back and forth across lanes of robots, the nearest the home first, within the budget.
    std::vector<glm::vec3> SweepPath(std::vector<const Sight*> open, glm::vec3 start, float flight);
    /// True when it tapped a button of the HUD.
    bool UseDefences(const std::vector<Sight>& field);
    /// A window over the field that wants an answer gets one, pressed like a finger; true
    /// while one is being answered.
    bool AnswerWindows();
    void Tap(glm::vec2 screen);
    /// Where the robot will be after `seconds` more of walking.
    glm::vec3 Lead(const Sight& s, float seconds) const;
    float AxeSpeed() const;
    void Post(BotInput::Kind kind, glm::vec3 world);

    /// Each robot's walk as seen over the last second or so: robots stop and go as they jostle,
    /// so where one will be is judged from how it has moved, not from its walking speed.
    struct Track {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
    };
    void Watch(float dt);

    BotSkill _skill;
    std::unordered_map<const Enemy*, Track> _tracks;
    std::mt19937 _random;
    std::function<void(const BotInput&)> _input;

    std::vector<glm::vec3> _drag;  // world points still to be dragged through
    bool _pressed = false;
    bool _waitingForAxe = false;
    float _waitedForAxe = 0;
    float _reaction = 0;
    float _lastDt = 1.0f / 60.0f;
    float _dragSeconds = 0;
    float _defenceCooldown = 0;
    float _windowCheck = 0;
    bool _tapPending = false;
    glm::vec2 _tapAt{0.0f};
    glm::vec3 _lastPointer{0.0f};
};

}  // namespace Sources
