#pragma once
// The frame-time scene's measurement as --bench-frames prints it.

namespace platform {
class SdlHost;
}

namespace app {

class FrameTimeReport {
public:
    /// Prints the percentiles of the frames after the first `warmup` and the last frame's
    /// drawing counts to stdout.
    static void Print(const platform::SdlHost& host, int ran, int warmup);
};

}  // namespace app
