/*
 * Keeps the one video-ads SDK in use, creating the desktop service when one is asked for and none
 * is installed, as after a null install.
 */
#include "platform/sdk/video_ads.h"

#include "platform/sdk/desktop_video_ads.h"

namespace platform::sdk {
namespace {

std::shared_ptr<IVideoAdsSdk>& Installed() {
    static std::shared_ptr<IVideoAdsSdk> sdk;
    return sdk;
}

}  // namespace

IVideoAdsSdk& VideoAds::Sdk() {
    auto& sdk = Installed();
    if (!sdk) sdk = std::make_shared<DesktopVideoAds>();
    return *sdk;
}

void VideoAds::Install(std::shared_ptr<IVideoAdsSdk> sdk) { Installed() = std::move(sdk); }

}  // namespace platform::sdk
