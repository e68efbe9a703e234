#pragma once
// Sound through SDL2_mixer. Opening can fail (no sound device, no driver): the caller then gets the
// null device and the game carries on silently.
#include "engine/audio/AudioDevice.h"

#include <memory>

namespace engine {

// The mixer when it opens, else a NullAudioDevice (one log line says why).
std::unique_ptr<AudioDevice> OpenDesktopAudio();

} // namespace engine
