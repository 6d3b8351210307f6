#pragma once
// One showable ad of one provider, as the ads module's processes see it.

#include <glm/vec2.hpp>

#include "framework/ads/i_game_ads.h"

namespace Quorvel::Ads::Networks {

class IAdUnit {
public:
    virtual ~IAdUnit() = default;
    /// Priority: lower is tried first.
    virtual int Order() const = 0;
    virtual void SetOrder(int order) = 0;
    /// Can be shown now. Asked often; cheap and changes nothing.
    virtual bool Ready() const = 0;
    /// On screen.
    virtual bool Shown() const = 0;
    /// Its network reports the close later, never from inside this call.
    virtual void Show() = 0;
};

/// A banner: placed at a screen edge before Show, taken down by Hide.
class ISmallAdUnit : public virtual IAdUnit {
public:
    virtual void SetPosition(Modules::BannerPosition position) = 0;
    /// Called only while Shown.
    virtual void Hide() = 0;
};

/// A rectangle: placed at a screen position before Show, taken down by Hide.
class IPositionAdUnit : public virtual IAdUnit {
public:
    virtual void SetPosition(glm::vec2 position) = 0;
    /// Called only while Shown.
    virtual void Hide() = 0;
};

}  // namespace Quorvel::Ads::Networks
