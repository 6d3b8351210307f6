#pragma once
// The round's score. Every new score is offered to the session as best score.

#include "framework/core/event.h"
#include "framework/core/lifecycle.h"
#include "platform/core/object.h"

namespace Sources {

class CounterScores : public platform::Object, public Quorvel::ICreateOnRequest {
public:
    CounterScores() { setName("CounterScores"); }

    int Scores() const { return m_scores; }
    /// Equal: nothing. Otherwise clamped at 0, stored, offered as best score, announced.
    void SetScores(int value);
    void ResetCounter() { SetScores(0); }

    Quorvel::Event<int> OnChangeScores;

private:
    int m_scores = 0;
};

}  // namespace Sources
