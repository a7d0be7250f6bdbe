#include "ui/SettingsCycleButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/ui/CycleButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace velora {

const CycleMode* SettingsCycleButton::CurrentSelected() const {
  if (cycleModes.empty()) return nullptr;
  return &cycleModes[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(cycleModes.size()) - 1))];
}

int SettingsCycleButton::Shown() const {
  return cycleModes.empty() ? 0 : std::clamp(index, 0, static_cast<int>(cycleModes.size()) - 1);
}

void SettingsCycleButton::awake() {
  engine::ui::CycleButton* c = cycle.get();
  if (!c) return;
  c->options.clear();
  for (const CycleMode& mode : cycleModes) c->options.push_back(mode.name);
  // The kit's button stepped by a tap or a key: the same steps here, so that a
  // stored index beyond the modes goes on from itself.
  c->onIndexChanged.subscribe(*this, [this](int shownNow) {
    const int n = static_cast<int>(cycleModes.size());
    if (n == 0) return;
    int steps = shownNow - Shown();
    if (steps == 0) return;
    if (steps == n - 1) steps = -1; // wrapped back past the first
    else if (steps == 1 - n) steps = 1; // wrapped on past the last
    Step(steps);
  });
}

void SettingsCycleButton::Step(int steps) {
  if (cycleModes.empty()) return;
  const int n = static_cast<int>(cycleModes.size());
  index = ((index + steps) % n + n) % n; // a stored negative index comes round too
  UpdateUI();
  onChangeIndex.invoke(index);
  onChangeName.invoke(engine::toLower(cycleModes[static_cast<std::size_t>(index)].name));
}

void SettingsCycleButton::UpdateUI() {
  const CycleMode* mode = CurrentSelected();
  if (!mode) return;
  if (engine::ui::CycleButton* c = cycle.get()) c->setIndexWithoutNotify(Shown());
  if (engine::ui::Image* facade = buttonFacade.get()) facade->setColor(mode->buttonColor);
  if (engine::ui::Text* text = facadeText.get()) text->setText(mode->name);
}

void SettingsCycleButton::SetValue(int newIndex) {
  index = newIndex;
  UpdateUI();
}

void SettingsCycleButton::SetState(std::string_view name) {
  for (std::size_t i = 0; i < cycleModes.size(); ++i)
    if (engine::equalsIgnoreCase(cycleModes[i].name, name)) {
      index = static_cast<int>(i);
      return;
    }
  engine::log::warning("Could not set " + gameObject().name() + " to state '" + std::string(name) + "'");
}

} // namespace velora
