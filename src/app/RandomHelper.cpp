/*
 * Creates the shared random source from the fixed seed when there is one, and otherwise lets the
 * source choose its seed.
 */
#include "app/RandomHelper.h"

#include "engine/core/Log.h"

#include <string>

namespace velora {

void RandomHelper::AwakeSystem() {
  if (fixedSeed) _randomUtil.emplace(*fixedSeed);
  else _randomUtil.emplace();
  _seed = _randomUtil->Seed();
  engine::log::info("SETUP: RandomHelper seed: " + std::to_string(_seed));
}

::velora::RandomUtil& RandomHelper::RandomUtil() {
  // Serves callers that come before start-up; the start-up then replaces the source.
  if (!_randomUtil) AwakeSystem();
  return *_randomUtil;
}

} // namespace velora
