#pragma once
// The options both programs take, each defined once here; a program adds each where its usage
// lists it, so both usages keep their order.

#include <filesystem>
#include <functional>

namespace platform {
class CommandLine;
}

namespace app {

class SharedOptions {
public:
    /// --data-dir DIR: the folder for saved preferences; `given` (may be null) learns it was set.
    static void AddDataDir(platform::CommandLine& cl, std::filesystem::path& dataDir, bool* given = nullptr);
    /// --start-attack N: a round starts at once at attack N.
    static void AddStartAttack(platform::CommandLine& cl);
    /// --ads-network NAME: the ad network asset the run uses.
    static void AddAdsNetwork(platform::CommandLine& cl);
    /// --antialias MODE and --multisample N: how the picture's edges are smoothed, told to `set`
    /// as samples per pixel (0: none) and whether the edge filter runs instead.
    static void AddAntialias(platform::CommandLine& cl, std::function<void(int samples, bool edgeFilter)> set);
};

}  // namespace app
