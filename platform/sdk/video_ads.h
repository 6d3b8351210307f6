#pragma once
// The video-ads SDK as the game sees it: initialise with the game's id, consent metadata,
// per-placement readiness, and a full-screen show answered once with finished, skipped or
// failed. Which SDK answers is installed once; the desktop's simulated service by default.

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform::sdk {

enum class ShowResult { Finished = 0, Skipped = 1, Failed = 2 };

/// A named group of settings handed to the SDK ("gdpr" with "consent" = "true" / "false").
struct MetaData {
    std::string category;
    std::map<std::string, std::string> values;

    explicit MetaData(std::string category) : category(std::move(category)) {}
    void Set(const std::string& key, const std::string& value) { values[key] = value; }
};

/// What a show reports to; the caller may keep one and pass it to every show.
struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

class IVideoAdsSdk {
public:
    virtual ~IVideoAdsSdk() = default;
    /// Starts preparing ads for the game's placements; IsReady turns true later.
    virtual void Initialize(const std::string& gameId) = 0;
    virtual void SetMetaData(const MetaData& metaData) = 0;
    /// True when an ad for the placement can be shown at once. Cheap; changes nothing.
    virtual bool IsReady(const std::string& placementId) const = 0;
    /// Shows an ad full screen. Afterwards `options->resultCallback` is called once, on the
    /// frame thread; a show that cannot start answers Failed. Null options: nobody is told.
    virtual void Show(const std::string& placementId, std::shared_ptr<ShowOptions> options) = 0;
};

class VideoAds {
public:
    /// The installed SDK; the desktop's simulated service when none was installed.
    static IVideoAdsSdk& Sdk();
    /// Installs `sdk` (a test's scripted service); null goes back to the desktop service.
    static void Install(std::shared_ptr<IVideoAdsSdk> sdk);
};

}  // namespace platform::sdk
