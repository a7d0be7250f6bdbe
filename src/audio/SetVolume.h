#pragma once
// Keeps one audio source's volume at the player's music or effects volume.
#include "engine/core/Component.h"

#include <cstdint>

namespace engine {
class AudioSource;
}

namespace velora {

enum class VolumeType : std::uint8_t { Music = 0, Effect = 1 };

struct SetVolumeSettings {
  engine::Handle<engine::AudioSource> source;
  VolumeType volumeType = VolumeType::Music;
};

class SetVolume : public engine::WithSettings<engine::Component, SetVolumeSettings> {
public:
  void update() override;
};

} // namespace velora
