/*
 * Decides which network assets the ads module copies: those named by a process-wide override, or
 * the list stored in the settings asset.
 */
#include "framework/ads/data_ads.h"

#include "framework/core/game.h"
#include "platform/io/resources.h"

namespace Quorvel::Ads {
namespace {

// The function-local static is built on first use, so callers need not care about initialisation
// order.
std::optional<std::vector<std::string>>& Override() {
    static std::optional<std::vector<std::string>> names;
    return names;
}

}  // namespace

void DataAds::SetNetworksOverride(std::optional<std::vector<std::string>> names) { Override() = std::move(names); }

const std::optional<std::vector<std::string>>& DataAds::NetworksOverride() { return Override(); }

std::vector<std::shared_ptr<Networks::AdsNetwork>> DataAds::NetworksInUse() const {
    const auto& names = Override();
    // An unset override and an empty list differ: the empty list skips the loop and yields no
    // networks.
    if (!names) return Networks;
    std::vector<std::shared_ptr<Networks::AdsNetwork>> chosen;
    for (const std::string& name : *names) {
        auto network = platform::Resources::Load<Networks::AdsNetwork>(name);
        if (!network) {
            Game::Trace(LogLevel::Error, "#Ads: network", name, "is not an ad network asset; the ads asset's networks are used");
            // One bad name also discards the assets loaded before it.
            return Networks;
        }
        chosen.push_back(std::move(network));
    }
    return chosen;
}

}  // namespace Quorvel::Ads
