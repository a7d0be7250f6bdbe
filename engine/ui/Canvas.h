#pragma once
// The root of an interface tree. Screen-space canvases cover the window (the
// root rectangle is the screen in canvas units) and draw over the 3D picture at
// full window resolution, in ascending sorting order; world-space canvases are
// placed by their object's transform and draw in the 3D pass, depth-tested
// against the scene (they do not write depth), in every camera whose culling
// mask holds their layer.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Interface;
class RectTransform;

enum class RenderMode {
  screenSpaceOverlay,
  /// Drawn like an overlay; the camera (if any) is kept for the game's use.
  screenSpaceCamera,
  worldSpace,
};

struct CanvasSettings {
  RenderMode renderMode = RenderMode::screenSpaceOverlay;
  /// Higher draws later (on top) and receives pointers first.
  int sortingOrder = 0;
  /// World-space canvases: the camera that views them.
  Handle<Camera> worldCamera;
  /// World-space canvases: glyph pixels per canvas unit (text sharpness).
  float dynamicPixelsPerUnit = 2.0f;
};

class Canvas final : public WithSettings<Component, CanvasSettings> {
public:
  bool isScreenSpace() const { return renderMode != RenderMode::worldSpace; }
  /// Pixels per canvas unit (screen space, from the scaler), as of the last layout.
  float scaleFactor() const { return scaleFactor_; }
  /// Pixels per canvas unit: the scaler's on screen, dynamicPixelsPerUnit in the world.
  float pixelScale() const { return isScreenSpace() ? scaleFactor_ : dynamicPixelsPerUnit; }
  RectTransform* rectTransform() const { return rect_; }
  /// Whether no canvas lies above this one (nested canvases draw with their root).
  bool isRoot() const;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

private:
  friend class Interface;
  Interface* ui_ = nullptr;
  RectTransform* rect_ = nullptr;
  float scaleFactor_ = 1.0f;
  int screenWidth_ = 0, screenHeight_ = 0;
  std::uint64_t order_ = 0; // registration order, for equal sorting orders
};

enum class ScaleMode { constantPixelSize, scaleWithScreenSize };
/// scaleWithScreenSize: which side of the window follows the reference.
enum class ScreenMatchMode {
  /// The width, the height or a blend (matchWidthOrHeight).
  matchWidthOrHeight,
  /// Whichever keeps the whole reference area on screen (the canvas grows the
  /// other way): a portrait layout stays whole in a landscape window.
  expand,
  /// Whichever fills the window with the reference area (some of it may be cut).
  shrink,
};

struct CanvasScalerSettings {
  ScaleMode uiScaleMode = ScaleMode::constantPixelSize;
  /// constantPixelSize: pixels per canvas unit.
  float scaleFactor = 1.0f;
  /// scaleWithScreenSize: the resolution the layout was designed at.
  Vec2 referenceResolution{800.0f, 600.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::matchWidthOrHeight;
  /// 0 matches the width, 1 the height; between, a blend in log space.
  float matchWidthOrHeight = 0.0f;
};

/// Sizes a screen-space canvas for the window.
class CanvasScaler final : public WithSettings<Component, CanvasScalerSettings> {
public:
  /// Pixels per canvas unit for a window of the given size.
  float scaleFactorFor(int screenWidth, int screenHeight) const;
};

struct CanvasGroupSettings {
  /// [0, 1].
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

/// Multiplies the alpha of everything below it; can make it non-interactable
/// and transparent to pointers.
class CanvasGroup : public WithSettings<Component, CanvasGroupSettings> {
public:
  void awake() override;
  void onDestroy() override;

private:
  RectTransform* rect_ = nullptr;
};

} // namespace engine::ui
