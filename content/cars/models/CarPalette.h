#pragma once
// The colours of one body or wheel model. A colour variant's swatches fill the
// first ones: [0] paint, [1] second tone (stripes, two-tone, wing, seats), [2] trim
// (bumpers, mirrors, skirts), [3] rims.
#include "engine/render/Color.h"

#include <span>

namespace content {

struct CarPalette {
  engine::Color paint = engine::color::hex(0xC8141A);
  engine::Color accent = engine::color::hex(0xEDEDE6);
  engine::Color trim = engine::color::hex(0x141417);
  engine::Color glass = engine::color::hex(0x1B2633);
  engine::Color lamp = engine::color::hex(0xFFF4D6);
  engine::Color tail = engine::color::hex(0xB3121A);
  engine::Color indicator = engine::color::hex(0xF29A2E);
  /// Grilles, intakes, wheel wells, the underside.
  engine::Color dark = engine::color::hex(0x0E0F11);
  engine::Color rubber = engine::color::hex(0x2A2B2F);
  /// The panel under the rear bumper, between the tyres.
  engine::Color valance = engine::color::hex(0x5A5D63);
  engine::Color rim = engine::color::hex(0xA9ADB3);
  /// Lights, stripes, grilles and other small parts; off for the blanked look.
  bool details = true;

  /// These defaults with a variant's swatches laid over them.
  CarPalette with(std::span<const engine::Color> swatches) const;
  /// A flat dark grey silhouette: the look of a car the player does not own.
  static CarPalette blanked();
};

} // namespace content
