#pragma once
// The question before the game ends from the menu ("Leave Velora?"): asked by
// Escape or a gamepad's B at the menu, answered by its two buttons or by
// Escape again (stay). Quitting saves the settings and the record first.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace content {

struct QuitQuestionSettings {
  /// The question's screen, shown while it is asked.
  engine::Handle<engine::GameObject> question;
};

class QuitQuestion : public engine::WithSettings<engine::Component, QuitQuestionSettings> {
public:
  void Ask();
  void Stay();
  void Quit();
  bool Asked() const;
};

} // namespace content
