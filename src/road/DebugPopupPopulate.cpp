/*
 * Looks up the road generator and the car's tracker by tag once, then rebuilds five lines of text
 * in each physics step. A missing scene, generator or tracker leaves an empty line or a default
 * number, so the other lines keep their places.
 */
#include "road/DebugPopupPopulate.h"

#include "road/RoadGenerator.h"

#include "engine/core/World.h"
#include "engine/platform/AppInfo.h"

#include <charconv>
#include <cstdint>

namespace velora {
namespace {
void AppendInt(std::string& text, long long value) {
  char buffer[24];
  // 24 characters hold the longest value, 20 with its sign.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(buffer, ec == std::errc() ? end : buffer);
}
} // namespace

void DebugPopupPopulate::start() {
  if (engine::GameObject* o = world().findWithTag("RoadGenerator")) _roadGenerator = o->getComponent<RoadGenerator>();
  if (engine::GameObject* o = world().findWithTag("Car")) _carTracker = o->getComponent<CarTracker>();
  if (_roadGenerator) _seed = _roadGenerator->GetSeed();
}

void DebugPopupPopulate::physicsStep() {
  _text.clear();
  _text += engine::AppInfo::version();
  _text += '\n';
  if (engine::Scene* scene = world().activeScene()) _text += scene->name();
  _text += '\n';
  // Shown unsigned: a seed of -1 reads 4294967295.
  AppendInt(_text, static_cast<std::uint32_t>(_seed)); // as --seed takes it
  _text += '\n';
  AppendInt(_text, _carTracker ? _carTracker->GetCurrentSectionN() : -1);
  _text += '\n';
  AppendInt(_text, _carTracker ? _carTracker->GetMaxRoadSectionN() : 0);
}

} // namespace velora
