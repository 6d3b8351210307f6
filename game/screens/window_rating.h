#pragma once
// The weekly rating prompt shown on a game over: rate now in the store, later, or not at all.

#include "framework/ui/window_base.h"

namespace Sources {

class WindowRating : public Quorvel::UI::WindowBase {
public:
    /// Opens the store's rating page and closes.
    void OnRateUs();
    void OnLater();
    void OnNoThanks();
};

}  // namespace Sources
