/*
 * Registers the options both programs share, each with a handler that checks the value and passes
 * it on. A handler answers with an empty string to accept, else with the reason it refuses. Some
 * write through references the caller gave, others set state the whole program shares.
 */
#include "app/common/shared_options.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/ads/data_ads.h"
#include "game/scene/round_starter.h"
#include "platform/app/command_line.h"

namespace app {

// The handler keeps a reference to `dataDir` and the pointer `given`, so both must still exist
// when the command line is parsed.
void SharedOptions::AddDataDir(platform::CommandLine& cl, std::filesystem::path& dataDir, bool* given) {
    cl.Add("data-dir", "DIR", "folder for saved preferences", [&dataDir, given](const std::string& v) {
        if (v.empty()) return std::string("needs a folder");
        dataDir = v;
        if (given) *given = true;
        return std::string();
    });
}

void SharedOptions::AddStartAttack(platform::CommandLine& cl) {
    // The upper bound of 10000 also keeps the cast to int lossless.
    cl.AddWholeNumber("start-attack", "N", "start a round at once at attack N, as if played up to there", 1, 10000,
                      [](long long n) { Sources::RoundStarter::Request(static_cast<int>(n)); });
}

void SharedOptions::AddAdsNetwork(platform::CommandLine& cl) {
    cl.Add("ads-network", "NAME",
           "ad network asset to use: AdsNetworkDummy (drawn test ads, the default) or VexaAdsNetwork (the video-ads stand-in)",
           [](const std::string& v) {
               if (v.empty()) return std::string("needs the name of an ad network asset");
               Quorvel::Ads::DataAds::SetNetworksOverride(std::vector<std::string>{v});
               return std::string();
           });
}

void SharedOptions::AddAntialias(platform::CommandLine& cl, std::function<void(int samples, bool edgeFilter)> set) {
    cl.Add("antialias", "MODE", "smooth edges: multisample (4 samples per pixel, the default), filter (a pass over the picture) or off",
           [set](const std::string& v) {
               if (v != "filter" && v != "multisample" && v != "off") return std::string("needs filter, multisample or off");
               set(v == "multisample" ? 4 : 0, v == "filter");
               return std::string();
           });
    // Large counts are accepted but capped: 64 becomes 16. It passes false for the filter, so
    // whichever of the two handlers runs last decides both values.
    cl.AddWholeNumber("multisample", "N", "samples per pixel for smooth edges (default 4; 0: off)", 0, 100000000,
                      [set](long long n) { set(static_cast<int>(std::min(n, 16ll)), false); });
}

}  // namespace app
