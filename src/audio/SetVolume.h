#pragma once
// Keeps one audio source's volume at the player's music or effects volume.
#include "engine/core/Component.h"

#include <cstdint>

namespace engine {
class AudioSource;
}

namespace velora {

enum class VolumeType : std::uint8_t { Music = 0, Effect = 1 };

class SetVolume : public engine::Component {
public:
  SetVolume() = default;
  SetVolume(const SetVolume& o) : engine::Component(o), source(o.source), volumeType(o.volumeType) {}

  engine::Handle<engine::AudioSource> source;
  VolumeType volumeType = VolumeType::Music;

  void update() override;
  void remapReferences(const engine::ObjectRemap& remap) override;
};

} // namespace velora
