#pragma once

#include <functional>
#include <utility>

#include "framework/ads/networks/i_ad_unit.h"

namespace Quorvel::Ads::Networks {

/// The test network's rectangle: Show and Hide run the network's actions at the stored position.
class DummyRectangleAdUnit : public IPositionAdUnit {
public:
    DummyRectangleAdUnit(std::function<void(glm::vec2)> show, std::function<void()> hide)
        : _show(std::move(show)), _hide(std::move(hide)) {}

    int Order() const override { return _order; }
    void SetOrder(int order) override { _order = order; }
    bool Ready() const override { return _ready; }
    bool Shown() const override { return _shown; }
    void SetPosition(glm::vec2 position) override { _position = position; }
    void Show() override {
        _show(_position);
        _shown = true;
    }
    void Hide() override {
        _hide();
        _shown = false;
    }

private:
    std::function<void(glm::vec2)> _show;
    std::function<void()> _hide;
    glm::vec2 _position{0.0f};
    int _order = 0;
    bool _ready = true;
    bool _shown = false;
};

}  // namespace Quorvel::Ads::Networks
