// Saving and loading a ten-field record through VisitFields, beside nlohmann on the same object by hand.
#include <benchmark/benchmark.h>

#include "platform/io/json.h"

namespace {

// Compares two routes between one small record and JSON text, in both directions. The library
// route learns the fields from the record's VisitFields, while HandDump and HandParse name each
// field themselves. The saving benchmarks build a new string in each pass; the loading ones
// prepare their text beforehand and overwrite the same record again and again. The three field
// lists must stay in step, or the two routes no longer do equal work.
enum class Consent { Unknow, Request, Granted, Denied };

struct Options {
    bool _soundMute = false;
    float _soundVolume = 0.8f;
    bool _musicMute = false;
    float _musicVolume = 0.18f;
    bool _vibration = true;
    bool _notifications = true;
    bool _purchased = false;
    Consent _privacyDataConsent = Consent::Granted;
    int Launches = 42;
    std::string Name = "player-one";

    // One template serves saving and loading: it is not const and passes the members themselves,
    // so a visitor may either read or assign them. A field left out here is invisible to the
    // library route.
    template <class V>
    void VisitFields(V& v) {
        v("_soundMute", _soundMute);
        v("_soundVolume", _soundVolume);
        v("_musicMute", _musicMute);
        v("_musicVolume", _musicVolume);
        v("_vibration", _vibration);
        v("_notifications", _notifications);
        v("_purchased", _purchased);
        v("_privacyDataConsent", _privacyDataConsent);
        v("Launches", Launches);
        v("Name", Name);
    }
};

std::string HandDump(const Options& o) {
    // The ordered variant keeps keys in the order of insertion, so the text follows the record's
    // field order instead of the alphabet.
    nlohmann::ordered_json j;
    j["_soundMute"] = o._soundMute;
    j["_soundVolume"] = o._soundVolume;
    j["_musicMute"] = o._musicMute;
    j["_musicVolume"] = o._musicVolume;
    j["_vibration"] = o._vibration;
    j["_notifications"] = o._notifications;
    j["_purchased"] = o._purchased;
    // Stored as a number: the default, Granted, is written as 2.
    j["_privacyDataConsent"] = static_cast<int>(o._privacyDataConsent);
    j["Launches"] = o.Launches;
    j["Name"] = o.Name;
    return j.dump();
}

void HandParse(const std::string& text, Options& o) {
    // Malformed text makes parse throw, before any field of o has been touched.
    auto j = nlohmann::ordered_json::parse(text);
    // value() returns its second argument when the key is missing, so passing the current member
    // leaves it unchanged. A key that holds an incompatible type throws instead.
    o._soundMute = j.value("_soundMute", o._soundMute);
    o._soundVolume = j.value("_soundVolume", o._soundVolume);
    o._musicMute = j.value("_musicMute", o._musicMute);
    o._musicVolume = j.value("_musicVolume", o._musicVolume);
    o._vibration = j.value("_vibration", o._vibration);
    o._notifications = j.value("_notifications", o._notifications);
    o._purchased = j.value("_purchased", o._purchased);
    // Read as an int and cast back without a range check; a missing key yields 0, which is Unknow.
    o._privacyDataConsent = static_cast<Consent>(j.value("_privacyDataConsent", 0));
    o.Launches = j.value("Launches", o.Launches);
    o.Name = j.value("Name", o.Name);
}

void BM_RecordToJson(benchmark::State& state) {
    Options o;
    for (auto _ : state) benchmark::DoNotOptimize(platform::Json::ToJson(o));
}
BENCHMARK(BM_RecordToJson);

void BM_BaselineNlohmannDump(benchmark::State& state) {
    Options o;
    for (auto _ : state) benchmark::DoNotOptimize(HandDump(o));
}
BENCHMARK(BM_BaselineNlohmannDump);

void BM_RecordFromJson(benchmark::State& state) {
    // Made outside the loop so that writing the text is not timed along with reading it.
    const std::string text = platform::Json::ToJson(Options{});
    Options o;
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::Json::FromJsonOverwrite(text, o));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RecordFromJson);

void BM_BaselineNlohmannParse(benchmark::State& state) {
    // Written by HandDump, so this baseline depends on the library route neither for writing nor
    // for reading.
    const std::string text = HandDump(Options{});
    Options o;
    for (auto _ : state) {
        HandParse(text, o);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BaselineNlohmannParse);

}  // namespace

BENCHMARK_MAIN();
