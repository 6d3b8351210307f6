#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "framework/ads/networks/dummy_placed_ad_unit.h"
#include "framework/ads/networks/i_ad_unit.h"

namespace Quorvel::Ads::Networks {

/// The test network's rectangle, shown at the stored screen point.
class DummyRectangleAdUnit : public DummyPlacedAdUnit<IPositionAdUnit, glm::vec2> {
public:
    DummyRectangleAdUnit(std::function<void(glm::vec2)> show, std::function<void()> hide)
        : DummyPlacedAdUnit(std::move(show), std::move(hide), glm::vec2(0.0f)) {}
};

}  // namespace Quorvel::Ads::Networks
