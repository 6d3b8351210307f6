#pragma once

#include <functional>
#include <utility>

#include "framework/ads/networks/i_ad_unit.h"

namespace Quorvel::Ads::Networks {

/// A full-screen unit of the test network: Show runs the network's show action; the network's
/// display task moves Ready and Shown.
class DummyAdUnit : public IAdUnit {
public:
    explicit DummyAdUnit(std::function<void()> show) : _show(std::move(show)) {}

    int Order() const override { return _order; }
    void SetOrder(int order) override { _order = order; }
    bool Ready() const override { return _ready; }
    bool Shown() const override { return _shown; }
    void Show() override { _show(); }

    void SetReady(bool ready) { _ready = ready; }
    void SetShown(bool shown) { _shown = shown; }

private:
    std::function<void()> _show;
    int _order = 0;
    bool _ready = true;
    bool _shown = false;
};

}  // namespace Quorvel::Ads::Networks
