#pragma once

#include <functional>
#include <utility>

#include "framework/ads/networks/i_ad_unit.h"

namespace Quorvel::Ads::Networks {

/// The test network's banner: Show and Hide run the network's actions at the stored edge.
class DummyBannerAdUnit : public ISmallAdUnit {
public:
    DummyBannerAdUnit(std::function<void(Modules::BannerPosition)> show, std::function<void()> hide)
        : _show(std::move(show)), _hide(std::move(hide)) {}

    int Order() const override { return _order; }
    void SetOrder(int order) override { _order = order; }
    bool Ready() const override { return _ready; }
    bool Shown() const override { return _shown; }
    void SetPosition(Modules::BannerPosition position) override { _position = position; }
    void Show() override {
        _show(_position);
        _shown = true;
    }
    void Hide() override {
        _hide();
        _shown = false;
    }

    void SetReady(bool ready) { _ready = ready; }
    void SetShown(bool shown) { _shown = shown; }

private:
    std::function<void(Modules::BannerPosition)> _show;
    std::function<void()> _hide;
    Modules::BannerPosition _position = Modules::BannerPosition::Bottom;
    int _order = 0;
    bool _ready = true;
    bool _shown = false;
};

}  // namespace Quorvel::Ads::Networks
