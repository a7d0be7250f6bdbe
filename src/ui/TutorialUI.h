#pragma once
// The tutorial's steering hint: a finger that the scene's animation slides left
// and right, tilting as it goes.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace velora {

struct TutorialUISettings {
  int canvasReferenceWidth = 400;
  engine::Handle<engine::ui::RectTransform> finger;
  engine::Handle<engine::GameObject> steeringContainer;
  int fingerMovementBorder = 50;
  /// Degrees.
  int fingerMaxRot = 20;
};

class TutorialUI : public engine::WithSettings<engine::Component, TutorialUISettings> {
public:

  void ShowSteering();
  void HideSteering();
  /// x in [-0.5, 0.5] across the hint.
  void SetFingerPosition(float x);

  void start() override { HideSteering(); }
};

} // namespace velora
