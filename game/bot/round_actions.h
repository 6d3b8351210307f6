#pragma once
// What a bot run does to a round that no button of the game does: start and end it where the
// scene has no screens, and step a started round's schedule on to a later attack. The barricade
// and the annihilation are the HUD's buttons, pressed like a finger, so they are not here.
// Every action is announced, so a recording can replay it at the same frame.

#include <functional>
#include <string>
#include <string_view>

namespace Sources {

class RoundActions {
public:
    enum class Action { StartRound, FinishRound, SkipToAttack };

    static std::string_view Name(Action action);
    /// False for a name no action has.
    static bool FromName(std::string_view name, Action& out);

    /// A started round's schedule is stepped on to this attack, as if played up to there.
    int startAttack = 1;
    /// Hears every action as it is tried, and whether it was carried out; empty: nobody listens.
    std::function<void(Action, bool)> onAction;

    /// Carries the action out now; false when the scene lacks what it needs.
    bool Perform(Action action);
    bool StartRound() { return Perform(Action::StartRound); }
    bool FinishRound() { return Perform(Action::FinishRound); }
    /// The running round's schedule to `startAttack`, as if played up to there.
    bool SkipToAttack() { return Perform(Action::SkipToAttack); }
};

}  // namespace Sources
