// axe-defence-soundgen: writes the game's synthesised sounds as WAV files (the long ones, the
// music, compressed to Ogg Vorbis with oggenc, so that the web page stays small) and reports how
// each one measures; with --report, measures WAV files instead (a simulator run's --audio-out).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/app/child_process.h"
#include "platform/app/command_line.h"
#include "platform/audio/audio_clip.h"
#include "tools/soundgen/game_sounds.h"
#include "tools/soundgen/sound_report.h"

namespace {

// Clips at least this long are kept as Ogg Vorbis.
constexpr float kCompressSeconds = 10.0f;

// oggenc, started without a shell; false with the reason when it cannot run or fails.
bool Compress(const std::filesystem::path& wav, const std::filesystem::path& ogg, std::string& why) {
    std::string error;
    const auto pid = platform::ChildProcess::Start({{"oggenc", "-Q", "-q", "3", "-o", ogg.string(), wav.string()}, {}, {}}, error);
    if (!pid) {
        why = error + " (Debian's vorbis-tools)";
        return false;
    }
    if (platform::ChildProcess::Wait(*pid) != 0) {
        why = "oggenc failed on " + wav.string();
        return false;
    }
    return true;
}

// Moves between std::cout and printf on one line of text. The pieces come out in order because the
// standard streams are synchronised with C stdio by default; turning that off would let the
// numbers drift away from their label.
void PrintSeconds(const soundgen::SoundReport& r) {
    std::cout << "  per second (dB):";
    for (float db : r.secondsDb) std::printf(" %.0f", db);
    std::cout << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = AXE_ASSETS_DIR "/sounds";
    std::vector<std::string> reports;
    platform::CommandLine cl("axe-defence-soundgen");
    cl.Add("out", "DIR", "folder the WAV files are written to (default: the assets' sounds folder)",
           [&](const std::string& v) {
               if (v.empty()) return std::string("needs a folder");
               out = v;
               return std::string();
           });
    cl.Add("report", "FILE", "measure a WAV file instead of writing the sounds (may be repeated)",
           [&](const std::string& v) {
               if (v.empty()) return std::string("needs a file");
               reports.push_back(v);
               return std::string();
           });
    if (auto exitCode = cl.ParseOrExitCode(argc, argv)) return *exitCode;

    if (!reports.empty()) {
        int failed = 0;
        for (const auto& file : reports) {
            auto clip = platform::AudioClip::LoadWav(file);
            if (!clip) {
                ++failed;
                continue;
            }
            const auto r = soundgen::SoundReport::Of(*clip);
            std::cout << r.Line(clip->name()) << "\n";
            PrintSeconds(r);
        }
        return failed ? 1 : 0;
    }

    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::cerr << "axe-defence-soundgen: cannot make " << out.string() << ": " << ec.message() << "\n";
        return 1;
    }
    for (const auto& sound : soundgen::GameSounds()) {
        const auto path = out / (sound.name + ".wav");
        const auto bytes = sound.clip->ToWav();
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file.flush()) {
            std::cerr << "axe-defence-soundgen: cannot write " << path.string() << "\n";
            return 1;
        }
        if (sound.clip->length() >= kCompressSeconds) {
            std::string why;
            if (!Compress(path, out / (sound.name + ".ogg"), why)) {
                std::cerr << "axe-defence-soundgen: " << why << "\n";
                return 1;
            }
            std::filesystem::remove(path, ec);
        }
        std::cout << soundgen::SoundReport::Of(*sound.clip).Line(sound.name) << "\n";
    }
    return 0;
}
