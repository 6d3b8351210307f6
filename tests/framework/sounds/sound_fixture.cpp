/*
 * Writes sound files and settings to a temporary folder, boots a headless engine over them and
 * measures what was played. SetUp only points the roots there and registers the boot scene, so the
 * asset that brings in the sound module must be written before Start. From then on the audio tap
 * appends to the sample record, which LevelAt and Bursts read with sample index as the clock.
 */
#include "tests/framework/sounds/sound_fixture.h"

#include <cmath>

#include "framework/sounds/i_game_sound.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_library.h"
#include "platform/io/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"

namespace axe_test {

void SoundTest::SetUp() {
    log = std::make_unique<platform::LogCapture>();
    // Registrations and roots are shared by the whole process, so leftovers of an earlier test are
    // dropped first.
    platform::SceneManager::ClearRegistrations();
    platform::ClearBeforeFirstScene();
    platform::Resources::SetRoot((dir / "Resources").string());
    platform::AudioClipLibrary::SetRoot((dir / "sounds").string());
    platform::SceneManager::Register("Boot", [] { platform::GameObject::Create("Main Camera"); });
    platform::SceneManager::SetFirstScene("Boot");
    platform::BeforeFirstScene(&Quorvel::Game::InitializeFramework);
    dir.Write("Resources/StartupConfig.json",
              R"({"type": "Quorvel.StartupConfig", "FrameworkLogLevel": 2, "CoreData": ["DataGameSound"]})");
}

void SoundTest::TearDown() {
    // The module goes before the engine it ran in, and the log capture goes last so it spans the
    // shutdown.
    module.reset();
    host.reset();
    platform::Resources::ResetForTests();
    platform::AudioClipLibrary::ResetForTests();
    platform::SceneManager::ClearRegistrations();
    platform::ClearBeforeFirstScene();
    log.reset();
}

void SoundTest::WriteClip(const std::string& name, const std::vector<std::pair<float, float>>& pieces) {
    std::vector<float> samples;
    // Lengths are cut down to whole samples; a piece at level 0 writes silence.
    for (auto [level, seconds] : pieces) samples.insert(samples.end(), static_cast<std::size_t>(seconds * kRate), level);
    auto clip = platform::AudioClip::Create(name, std::move(samples), 1, kRate);
    ASSERT_TRUE(clip);
    const auto bytes = clip->ToWav();
    dir.Write("sounds/" + name + ".wav", std::string(bytes.begin(), bytes.end()));
}

void SoundTest::WriteAsset(const std::string& fields) {
    // The fields follow a comma inside an open object, so pass at least one and no outer braces.
    dir.Write("Resources/DataGameSound.json", R"({"type": "Quorvel.Sounds.DataGameSound", )" + fields + "}");
}

void SoundTest::Start() {
    platform::HeadlessHost::Options options;
    options.dataDir = dir / "data";
    options.audioDevice = true;
    options.audioTap = [this](std::span<const float> block) {
        // Samples come in left, right pairs: a block L0 R0 L1 R1 adds L0 and L1, which keeps one
        // entry per moment of time.
        for (std::size_t i = 0; i < block.size(); i += 2) heard.push_back(block[i]);
    };
    host = std::make_unique<platform::HeadlessHost>(options);
    host->Start();
    for (int i = 0; i < 60 && !Quorvel::Game::State().Awakened; ++i) host->Step();
    ASSERT_TRUE(Quorvel::Game::State().Awakened);
    module = std::dynamic_pointer_cast<Quorvel::Sounds::GameModuleSound>(Quorvel::Game::Sound());
    ASSERT_TRUE(module) << "the sound asset did not bring the sound module in";
    Forget();
}

float SoundTest::LevelAt(float t) const {
    // For t = 0.5 the window is 0.49 to 0.51 s. It is clipped to the recording, and a window
    // wholly outside gives 0.
    const auto from = static_cast<std::ptrdiff_t>((t - 0.01f) * kRate);
    const auto to = static_cast<std::ptrdiff_t>((t + 0.01f) * kRate);
    double sum = 0;
    int n = 0;
    for (auto i = std::max<std::ptrdiff_t>(from, 0); i < to && i < static_cast<std::ptrdiff_t>(heard.size()); ++i, ++n)
        sum += std::fabs(heard[static_cast<std::size_t>(i)]);
    return n ? static_cast<float>(sum / n) : 0.0f;
}

std::vector<SoundTest::Burst> SoundTest::Bursts() const {
    constexpr float kSilence = 1e-3f;
    constexpr std::size_t kGap = kRate / 500;
    std::vector<Burst> out;
    std::size_t i = 0;
    while (i < heard.size()) {
        while (i < heard.size() && std::fabs(heard[i]) < kSilence) ++i;
        if (i >= heard.size()) break;
        const std::size_t start = i;
        std::size_t quiet = 0, end = i;
        // Short dips reset the count and stay in the burst. Sound still playing when the recording
        // ends is a burst too.
        for (; i < heard.size() && quiet < kGap; ++i) {
            if (std::fabs(heard[i]) < kSilence) {
                ++quiet;
            } else {
                quiet = 0;
                end = i;
            }
        }
        // The end is the last loud sample, so the closing silence does not shift the middle.
        out.push_back({static_cast<float>(start) / kRate, std::fabs(heard[(start + end) / 2])});
    }
    return out;
}

std::vector<float> SoundTest::LevelsOf(const std::vector<Burst>& bursts) {
    std::vector<float> out;
    // Rounded to the clips' steps of 0.05, so 16-bit files compare exactly.
    for (const auto& b : bursts) out.push_back(std::round(b.level * 20.0f) / 20.0f);
    return out;
}

}  // namespace axe_test
