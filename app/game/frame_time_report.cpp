/*
 * Splits the host's per-frame times into simulation, drawing and their sum, and prints the median
 * and 99th percentile of each, followed by the host's drawing counts.
 */
#include "app/game/frame_time_report.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/host/sdl_host.h"

namespace app {
namespace {

// Nearest rank, with no blending between neighbours: for 100 values p 0.99 gives 0.99 * 99 + 0.5 =
// 98.51, so index 98, the 99th smallest. The vector is taken by value because sorting would
// reorder the caller's.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t i = std::min(values.size() - 1, static_cast<std::size_t>(p * double(values.size() - 1) + 0.5));
    return values[i];
}

}  // namespace

void FrameTimeReport::Print(const platform::SdlHost& host, int ran, int warmup) {
    std::vector<double> sim, draw, total;
    const auto& times = host.frameTimes();
    // With no more than `warmup` frames measured the loop adds nothing, and the percentiles print
    // as 0.
    for (std::size_t i = static_cast<std::size_t>(warmup); i < times.size(); ++i) {
        sim.push_back(times[i].simulation);
        draw.push_back(times[i].drawing);
        // Summed frame by frame, since the percentiles of the two parts need not fall on the same
        // frame and cannot be added afterwards.
        total.push_back(times[i].simulation + times[i].drawing);
    }
    std::printf("axe-defence: %d frames at %dx%d (300 lit models, 300 world-space bars, about 200 particles)\n", ran, host.drawableWidth(),
                host.drawableHeight());
    std::printf("  simulation ms: median %.2f  p99 %.2f\n", Percentile(sim, 0.5), Percentile(sim, 0.99));
    std::printf("  drawing ms:    median %.2f  p99 %.2f\n", Percentile(draw, 0.5), Percentile(draw, 0.99));
    std::printf("  frame ms:      median %.2f  p99 %.2f\n", Percentile(total, 0.5), Percentile(total, 0.99));
    const platform::RenderStats stats = host.renderStats();
    const std::string edges = host.edgeFiltered() ? std::string("edge filter") : std::to_string(host.multisample()) + "x multisampling";
    std::printf("  last frame: %d draw calls, %lld triangles, %lld vertices, %s\n", stats.drawCalls,
                static_cast<long long>(stats.triangles), static_cast<long long>(stats.vertices), edges.c_str());
}

}  // namespace app
