#include "app/RandomHelper.h"

#include "engine/core/Log.h"

#include <cstdint>
#include <string>

namespace velora {

void RandomHelper::AwakeSystem() {
  if (fixedSeed) _randomUtil.emplace(*fixedSeed);
  else _randomUtil.emplace();
  _seed = _randomUtil->Seed();
  // The seed's 32 bits, as --seed takes them back.
  engine::log::info("SETUP: RandomHelper seed: " + std::to_string(static_cast<std::uint32_t>(_seed)));
}

::velora::RandomUtil& RandomHelper::RandomUtil() {
  // Serves callers that come before start-up; the start-up then replaces the source.
  if (!_randomUtil) AwakeSystem();
  return *_randomUtil;
}

} // namespace velora
