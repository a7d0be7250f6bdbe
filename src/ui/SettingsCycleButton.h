#pragma once
// A button that steps through named options: each click moves to the next one
// (wrapping round) and raises onChangeIndex, then onChangeName in lower case.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace velora {

struct CycleMode {
  std::string name;
  engine::Vec4 buttonColor{1.0f};
};

class SettingsCycleButton : public engine::Component {
public:
  engine::Handle<engine::ui::Image> buttonFacade;
  engine::Handle<engine::ui::Text> facadeText;
  std::vector<CycleMode> cycleModes;
  engine::Event<const std::string&> onChangeName;
  engine::Event<int> onChangeIndex;
  int index = 0;

  /// The mode at index, the last one for an index beyond them; null without modes.
  const CycleMode* CurrentSelected() const;
  void OnClickCallback();
  void UpdateUI();
  /// Sets the index and refreshes, without events.
  void SetValue(int newIndex);
  /// Selects the first mode named so, ignoring case (no refresh, no events).
  void SetState(std::string_view name);

  void start() override { UpdateUI(); }
};

} // namespace velora
