/*
 * Stands in for the sound service with calls that play nothing and share one warning helper. Those
 * that return a value give null or 0, the same answers the real module gives for an unknown name,
 * so callers need no special case.
 */
#include "framework/sounds/dummy_game_module_sound.h"

#include "platform/app/debug.h"

namespace Quorvel::Dummies {
namespace {
void Warn() { platform::Debug::LogWarning("Dummy Game Sound"); }
}  // namespace

std::shared_ptr<platform::AudioClip> DummyGameModuleSound::Get(const std::string&) {
    Warn();
    return nullptr;
}

float DummyGameModuleSound::Play(const std::string&) {
    Warn();
    return 0;
}

float DummyGameModuleSound::Play(const std::string&, float) {
    Warn();
    return 0;
}

void DummyGameModuleSound::Play(const std::shared_ptr<platform::AudioClip>&, float) { Warn(); }
void DummyGameModuleSound::PlayMusic(const std::string&) { Warn(); }
void DummyGameModuleSound::PlayMusic(const std::string&, float) { Warn(); }
void DummyGameModuleSound::StopMusic() { Warn(); }
void DummyGameModuleSound::StopMusic(float) { Warn(); }

}  // namespace Quorvel::Dummies
