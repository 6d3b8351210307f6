#pragma once
// The ears of the scene. Sounds are not placed in space, so the listener carries only the
// global volume and pause; the statics work whether or not a listener component exists.

#include "platform/scene/component.h"

namespace platform {

class AudioListener : public Behaviour {
public:
    /// Gain on everything heard, 0..1 (values outside are clamped). 1 on a fresh engine.
    static float volume();
    static void SetVolume(float volume);
    /// While true, every sound holds where it is and nothing is heard.
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace platform
