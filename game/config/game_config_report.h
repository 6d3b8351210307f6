#pragma once
// For a designer: the balance values a sheet gives, loaded the way the game loads them.

#include <chrono>
#include <string>

namespace platform {
class HeadlessHost;
}

namespace Sources {

class GameConfigReport {
public:
    struct Request {
        /// Replaces the configured sheet address when not empty.
        std::string spreadsheetUrl;
        /// Replaces the spreadsheet service's base address when not empty.
        std::string serviceBase;
        /// Seconds per frame while the download runs.
        float frameSeconds = 1.0f / 60.0f;
        /// Wall-clock time the loader gets to complete, beyond the request's own timeouts.
        std::chrono::milliseconds deadline{60'000};
    };

    /// Waits for the framework's start-up when the host runs one, runs the real loader until it
    /// completes (the request's timeouts bound that), then gives every balance field as
    /// "Name = value" lines. Without a registered configuration the shipped asset is used, or
    /// the built-in values when it is missing.
    /// Empty, with a log line, when the service base is refused or the loader has not completed
    /// by the deadline.
    static std::string Run(const Request& request, platform::HeadlessHost& host);
};

}  // namespace Sources
