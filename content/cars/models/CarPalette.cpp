/*
 * Derives palettes from an existing one: with a variant's swatches laid over it, or in one flat
 * grey.
 */
#include "content/cars/models/CarPalette.h"

namespace content {

CarPalette CarPalette::with(std::span<const engine::Color> swatches) const {
  CarPalette p = *this;
  engine::Color* slots[] = {&p.paint, &p.accent, &p.trim, &p.rim};
  // Swatches past the fourth are ignored; with only two, trim and rim keep their colours.
  for (std::size_t i = 0; i < swatches.size() && i < std::size(slots); ++i) *slots[i] = swatches[i];
  return p;
}

CarPalette CarPalette::blanked() {
  const engine::Color grey = engine::color::hex(0x2E3034);
  CarPalette p;
  p.paint = p.accent = p.trim = p.glass = p.lamp = p.tail = p.indicator = p.dark = p.rubber = p.valance = p.rim = grey;
  p.details = false;
  return p;
}

} // namespace content
