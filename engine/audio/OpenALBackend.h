#pragma once
// The sound device through OpenAL Soft. Nothing here exposes OpenAL.
#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace engine {

/// The back end on the named device (the system's default when empty); null with
/// the reason in `error` when it cannot be opened.
std::unique_ptr<AudioBackend> createOpenALBackend(std::string& error, const std::string& deviceName = {});

/// The device's back end, or, when there is no usable device, the null back end
/// after one warning: the game then plays silently.
std::unique_ptr<AudioBackend> openSoundDevice(const std::string& deviceName = {});

} // namespace engine
