#pragma once
// The player's persisted game record: stocks of barricades and annihilations, the best score,
// whether the starting stocks were handed out, and when the rating may be offered again.

#include "framework/common/date_time_serializable.h"
#include "framework/core/data_session_of.h"
#include "framework/core/event.h"
#include "framework/core/lifecycle.h"

namespace Sources {

class Session : public Quorvel::DataSessionOf<Session>, public Quorvel::IAwake, public Quorvel::ICreateOnRequest {
public:
    Session();

    /// Hands out the starting stocks from the configuration on the very first wake-up.
    void OnAwake() override;
    void SetInitialAmountValues();

    int AmountBarricade() const { return m_amountBarricade; }
    /// Equal: nothing. Otherwise clamped at 0, stored, and announced with the value.
    void SetAmountBarricade(int value);
    int AmountAnnigilation() const { return m_amountAnnigilation; }
    void SetAmountAnnigilation(int value);
    int BestScore() const { return m_bestScore; }
    /// Equal: nothing. Otherwise clamped at 0 and kept only when higher than the best so far.
    void SetBestScore(int value);
    bool IsFirstLaunch() const { return m_isFirstLaunch; }

    Quorvel::Common::DateTimeSerializable NextWeekDate;

    Quorvel::Event<int> OnChangeAmountBarricade;
    Quorvel::Event<int> OnChangeAmountAnnigilation;
    Quorvel::Event<int> OnChangeBestScore;

    template <class V>
    void VisitFields(V& v) {
        v("NextWeekDate", NextWeekDate);
        v("m_amountBarricade", m_amountBarricade);
        v("m_amountAnnigilation", m_amountAnnigilation);
        v("m_bestScore", m_bestScore);
        v("m_isFirstLaunch", m_isFirstLaunch);
    }

private:
    int m_amountBarricade = 1;
    int m_amountAnnigilation = 1;
    int m_bestScore = 0;
    bool m_isFirstLaunch = true;
};

}  // namespace Sources
