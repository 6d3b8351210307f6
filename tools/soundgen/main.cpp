// axe-defence-soundgen: writes the game's synthesised sounds as WAV files and reports how each
// one measures; with --report, measures WAV files instead (a simulator run's --audio-out).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/app/command_line.h"
#include "platform/audio/audio_clip.h"
#include "tools/soundgen/game_sounds.h"
#include "tools/soundgen/sound_report.h"

namespace {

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
    // Both handlers capture by reference, so out and reports hold the user's choices only after
    // this call. A returned exit code ends the run before any file is touched.
    if (auto exitCode = cl.ParseOrExitCode(argc, argv)) return *exitCode;

    if (!reports.empty()) {
        int failed = 0;
        for (const auto& file : reports) {
            auto clip = platform::AudioClip::LoadWav(file);
            // One unreadable file does not stop the others from being measured; it is counted and
            // turns the final exit status into 1.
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
    // The error_code overload reports failure through ec instead of throwing, and a folder that
    // already exists is not an error.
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
        // Flushing pushes buffered bytes out, so a full disk shows up here. A failed open or write
        // is caught too, since the stream keeps its failed state. Files written before the failure
        // stay in place.
        if (!file.flush()) {
            std::cerr << "axe-defence-soundgen: cannot write " << path.string() << "\n";
            return 1;
        }
        std::cout << soundgen::SoundReport::Of(*sound.clip).Line(sound.name) << "\n";
    }
    return 0;
}
