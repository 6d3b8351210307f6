#pragma once
// The test network's small ads, a banner at an edge or a rectangle at a point: Show and Hide run
// the network's drawing actions with the stored place.

#include <functional>
#include <utility>

namespace Quorvel::Ads::Networks {

/// `Unit` is the unit interface (ISmallAdUnit, IPositionAdUnit), `Place` what its SetPosition takes.
template <class Unit, class Place>
class DummyPlacedAdUnit : public Unit {
public:
    DummyPlacedAdUnit(std::function<void(Place)> show, std::function<void()> hide, Place place)
        : _show(std::move(show)), _hide(std::move(hide)), _position(place) {}

    int Order() const override { return _order; }
    void SetOrder(int order) override { _order = order; }
    bool Ready() const override { return _ready; }
    bool Shown() const override { return _shown; }
    void SetPosition(Place position) override { _position = position; }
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
    std::function<void(Place)> _show;
    std::function<void()> _hide;
    Place _position;
    int _order = 0;
    bool _ready = true;
    bool _shown = false;
};

}  // namespace Quorvel::Ads::Networks
