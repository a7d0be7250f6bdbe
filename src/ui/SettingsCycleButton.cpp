#include "ui/SettingsCycleButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace velora {

const CycleMode* SettingsCycleButton::CurrentSelected() const {
  if (cycleModes.empty()) return nullptr;
  return &cycleModes[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(cycleModes.size()) - 1))];
}

void SettingsCycleButton::OnClickCallback() {
  if (cycleModes.empty()) return;
  const int n = static_cast<int>(cycleModes.size());
  index = ((index + 1) % n + n) % n; // a stored negative index comes round too
  UpdateUI();
  onChangeIndex.invoke(index);
  onChangeName.invoke(engine::toLower(cycleModes[static_cast<std::size_t>(index)].name));
}

void SettingsCycleButton::UpdateUI() {
  const CycleMode* mode = CurrentSelected();
  if (!mode) return;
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
