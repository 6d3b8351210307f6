#pragma once
// How much memory the process holds, for progress lines and soak measurements.

namespace platform {

class ResidentMemory {
public:
    /// The process's resident size now, in KiB; 0 where the system does not say.
    static long CurrentKb();
    /// The largest resident size the process has had, in KiB.
    static long PeakKb();
    /// The largest resident size any finished child process had, in KiB (rounds played apart).
    static long PeakOfChildrenKb();
};

}  // namespace platform
