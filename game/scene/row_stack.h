#pragma once
// Keeps the active rows of a list stacked from its top, so a row that is switched off (an offer
// already bought) leaves no gap: each active child takes the next slot of equal height.

#include "platform/scene/script.h"

namespace Sources {

class RowStack : public platform::Script {
public:
    /// Of the list's height, per row and between rows.
    float m_rowHeight = 0.23f;
    float m_gap = 0.02f;
    float m_top = 0.99f;

protected:
    void LateUpdate() override;
};

}  // namespace Sources
