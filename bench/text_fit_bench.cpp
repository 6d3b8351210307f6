// Best fit: choosing the size of the longest shipped text (the German consent text, about 700
// characters) for a message box, as the renderer does for such a text every frame, beside the
// baseline of breaking it into lines once at a fixed size (what every wrapped text costs).

#include <benchmark/benchmark.h>

#include <string>

#include "platform/ui/text.h"

using namespace platform;

namespace {

// Proportional enough to break lines as a real font does: narrow i/l, wide m/w.
struct SampleMetrics : TextMetrics {
    float Advance(char32_t c, bool) override {
        if (c == U'i' || c == U'l' || c == U' ' || c == U'.' || c == U',') return 0.28f;
        if (c == U'm' || c == U'w' || c == U'M' || c == U'W') return 0.8f;
        return 0.55f;
    }
    float LineHeight() override { return 1.16f; }
};

const std::string kText =
    "Wir informieren dich, dass in unserem Spiel Werbung f\xC3\xBCr Produkte oder Dienste Dritter angezeigt wird. Es ist "
    "m\xC3\xB6glich, dass diese Werbung auf deine pers\xC3\xB6nlichen Vorlieben und dein Verhalten zugeschnitten ist. In "
    "diesem Fall werden die Ger\xC3\xA4tedaten, die wir bei der Nutzung unseres Spiels erheben, an die Werbepartner, mit "
    "denen wir zusammenarbeiten, weitergegeben und von ihnen ausgewertet. Diese Auswertung erm\xC3\xB6glicht es, dir "
    "Werbung zu zeigen, die auf deine Bed\xC3\xBCrfnisse und Vorlieben zugeschnitten ist.\n\nWenn du keine personalisierte "
    "Werbung erhalten m\xC3\xB6chtest, tippe bitte auf ABLEHNEN. Du siehst weiterhin Werbung, sie passt dann aber "
    "m\xC3\xB6glicherweise weniger zu deinen Interessen.";

void BM_BreakLinesOnce(benchmark::State& state) {
    SampleMetrics metrics;
    const std::u32string text = Text::Decode(kText);
    for (auto _ : state) benchmark::DoNotOptimize(Text::BreakLines(text, 22, 500, true, false, metrics));
}
BENCHMARK(BM_BreakLinesOnce);

void BM_BestFitSize(benchmark::State& state) {
    SampleMetrics metrics;
    for (auto _ : state) benchmark::DoNotOptimize(Text::BestFitSize(kText, 500, 280, 24, 8, 1.0f, true, false, metrics));
}
BENCHMARK(BM_BestFitSize);

}  // namespace

BENCHMARK_MAIN();
