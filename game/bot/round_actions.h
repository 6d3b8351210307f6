#pragma once
// What the bot does to a round besides aiming: start it, end it, put the barricade down and
// strike with an annihilation. Kept in one place because today these are direct calls, and once
// the menu, recharge, HUD and game-over screens exist they become presses of their buttons.
// Every action is announced, so a recording can replay it at the same frame.

#include <functional>
#include <string>
#include <string_view>

namespace Sources {

class RoundActions {
public:
    enum class Action { StartRound, FinishRound, Barricade, Annihilation };

    static std::string_view Name(Action action);
    /// False for a name no action has.
    static bool FromName(std::string_view name, Action& out);

    /// A started round's schedule is stepped on to this attack, as if played up to there.
    int startAttack = 1;
    /// Hears every action as it is tried, and whether it was carried out; empty: nobody listens.
    std::function<void(Action, bool)> onAction;

    /// Carries the action out now; false when the scene lacks what it needs or the stock is empty.
    bool Perform(Action action);
    bool StartRound() { return Perform(Action::StartRound); }
    bool FinishRound() { return Perform(Action::FinishRound); }
    bool UseBarricade() { return Perform(Action::Barricade); }
    bool UseAnnihilation() { return Perform(Action::Annihilation); }
};

}  // namespace Sources
