#pragma once
// A button that steps through named options (a camera position, a quality
// level): a tap or Enter shows the next one, wrapping round, and the arrow keys
// step either way while it has the focus. Its label shows the current option.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <vector>

namespace engine::ui {

class Text;

class CycleButtonSettings {
public:
  std::vector<std::string> options;
  /// Shows the current option's name.
  Handle<Text> label;

private:
  friend class CycleButton;
  int index_ = 0;
};

class CycleButton : public WithSettings<Selectable, CycleButtonSettings>, public PointerClickHandler {
public:
  /// Raised with the new index whenever a tap, a key or setIndex changes it.
  Event<int> onIndexChanged;

  /// [0, options - 1]; 0 with no options.
  int index() const { return index_; }
  /// Clamped into the options; raises onIndexChanged when it changes.
  void setIndex(int i);
  void setIndexWithoutNotify(int i);
  /// Moves by `steps` (negative: back), wrapping round the options.
  void step(int steps);

  void submit() override;
  bool nudge(Vec2 direction) override;
  void onPointerClick(PointerEventData& e) override;
  void onEnable() override;

private:
  void set(int i, bool notify);
  void showLabel();
};

} // namespace engine::ui
