#pragma once

#include "framework/sounds/i_game_sound.h"
#include "platform/core/object.h"

namespace Quorvel::Dummies {

/// Answers for the sound service until the real module registers; every call but
/// ResetConsistentClip logs a warning. The sound service has no events to hand over.
class DummyGameModuleSound : public platform::Object, public Modules::IGameSound, public IEventsHandler {
public:
    DummyGameModuleSound() : platform::Object("DummyGameModuleSound") {}

    platform::Type ServiceInterface() const override { return platform::Type::Of<Modules::IGameSound>(); }

    std::shared_ptr<platform::AudioClip> Get(const std::string& clip) override;
    float Play(const std::string& clip) override;
    float Play(const std::string& clip, float delay) override;
    void Play(const std::shared_ptr<platform::AudioClip>& clip, float vol) override;
    void ResetConsistentClip(const std::string&) override {}
    void PlayMusic(const std::string& name) override;
    void PlayMusic(const std::string& name, float fadeinTime) override;
    void StopMusic() override;
    void StopMusic(float fadeoutTime) override;

    void CloneEventsTo(IGameModule&) override {}
};

}  // namespace Quorvel::Dummies
