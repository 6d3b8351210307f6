#pragma once
// How networks report to the ads module. Every report comes on the frame thread, after the
// Show() it answers has returned.

namespace Quorvel {
class HandleCoroutine;
}

namespace Quorvel::Ads::Networks {

class IAdNetworkEvents {
public:
    virtual ~IAdNetworkEvents() = default;
    /// The rewarded video was watched: the reward is earned. Followed by OnRewardedClose.
    virtual void OnRewardedComplete() = 0;
    /// The rewarded video ended without the reward. Followed by OnRewardedClose.
    virtual void OnRewardedCanceled() = 0;
    virtual void OnRewardedClose() = 0;
    virtual void OnBannerShown() = 0;
    virtual void OnBannerHidden() = 0;
    virtual void OnInterstitailClose() = 0;
    /// The module's frame-task runner; null once it is gone.
    virtual HandleCoroutine* GetHandle() = 0;
};

}  // namespace Quorvel::Ads::Networks
