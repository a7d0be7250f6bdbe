/*
 * Builds a centred row of colour buttons and reports which one is pressed. SetColors only stores
 * the swatch sets, so UpdateUI has to follow before they show. UpdateUI makes missing buttons
 * through MakeButton, places them and has Paint fill in the bands. Buttons and bands are kept for
 * reuse and switched off when fewer are needed.
 */
#include "menu/ColorSelector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Elements.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"

#include <algorithm>
#include <string>

namespace velora::VeloraMenuUI {
namespace {

// Looks at direct children only and returns the first exact match, or null.
engine::GameObject* FindChild(engine::Transform& t, std::string_view name) {
  for (engine::Transform* c : t.children())
    if (c->gameObject().name() == name) return &c->gameObject();
  return nullptr;
}

} // namespace

// Ids count up from 1 and are not handed out twice, so a stale id cannot remove a later listener.
int ColorSelector::AddListener(std::function<void(int)> listener) {
  _listeners.emplace_back(_nextListener, std::move(listener));
  return _nextListener++;
}

void ColorSelector::RemoveListener(int id) {
  std::erase_if(_listeners, [id](const auto& l) { return l.first == id; });
}

engine::ui::SpritePtr ColorSelector::Sprite() const {
  if (swatchSprite.empty()) return nullptr;
  return world().module<engine::ui::Interface>().findSprite(swatchSprite);
}

// Counts by each button's own active flag, since UpdateUI keeps surplus buttons in the vector,
// switched off.
int ColorSelector::ActiveButtons() const {
  int n = 0;
  for (const auto& b : buttons)
    if (b && b->gameObject().activeSelf()) ++n;
  return n;
}

// n must be the button's place in `buttons`, because the click handler captures it for good and
// reports it as the colour index.
engine::ui::Button& ColorSelector::MakeButton(int n) {
  engine::GameObject& o = engine::ui::createElement(world(), "ColorButton" + std::to_string(n), transform(),
                                                    engine::Vec2(buttonSize));
  o.transform().setLocalScale(engine::Vec3(1.0f));
  // The selection background: a ring a little larger than the swatch.
  auto& background = o.addComponent<engine::ui::Image>();
  background.setSprite(Sprite());
  background.setColor(selectionColor);
  background.setEnabled(false);
  auto& button = o.addComponent<engine::ui::Button>();
  button.targetGraphic = nullptr;
  button.onClick.subscribe(*this, [this, n] {
    // The selection moves first, so a listener that asks GetSelectionIndex already gets n.
    UpdateSelectionBackgrounds(n);
    onButtonPress.invoke(n);
    auto listeners = _listeners; // a listener may remove itself
    for (auto& [id, fn] : listeners) fn(n);
  });
  return button;
}

// Creates the band container on the first call and finds it by name on later ones, so repainting a
// button adds only the bands it lacks.
void ColorSelector::Paint(engine::ui::Button& button, const std::vector<engine::Vec4>& set) {
  engine::Transform& b = button.transform();
  engine::GameObject* container = FindChild(b, "ColorsContainer");
  if (!container) {
    container = &engine::ui::createElement(world(), "ColorsContainer", b, engine::Vec2(buttonSize));
    engine::ui::rectOf(*container).stretch();
    // At the default 0.9 scale a 64-unit button gets a 57.6-unit swatch, which leaves 3.2 units of
    // the ring visible on each side.
    container->transform().setLocalScale(buttonScale);
    container->addComponent<engine::ui::Image>().setSprite(Sprite());
    auto& row = container->addComponent<engine::ui::HorizontalLayoutGroup>();
    row.childAlignment = engine::ui::TextAnchor::middleCenter;
    // A shaped swatch cuts its bands to its sprite; a square one to its rectangle.
    if (swatchSprite.empty()) container->addComponent<engine::ui::RectMask>();
    else container->addComponent<engine::ui::Mask>();
  }
  // An empty set hides the swatch but leaves the button itself in place, so the indices of the
  // others do not shift.
  if (set.empty()) {
    engine::log::warning("Cannot set button colors when none given");
    container->setActive(false);
    return;
  }
  container->setActive(true);
  auto opaque = [](engine::Vec4 c) { return engine::Vec4(c.x, c.y, c.z, 1.0f); };
  // The first colour also fills the backing, behind whatever the slanted bands leave uncovered.
  // Swatch alpha is ignored.
  container->getComponent<engine::ui::Image>()->setColor(opaque(set.front()));
  engine::Transform& c = container->transform();
  while (c.children().size() < set.size()) {
    const std::size_t k = c.children().size();
    engine::GameObject& stripe = engine::ui::createElement(world(), "Color" + std::to_string(k), c, engine::Vec2(10.0f));
    stripe.addComponent<engine::ui::Image>();
    stripe.addComponent<engine::ui::LayoutElement>().flexibleWidth = 1.0f;
    // Double length makes up for the slant: at 30 degrees a band still reaches 2 * cos(30), about
    // 1.73 times its unscaled height. The container's mask cuts off the overhang.
    stripe.transform().setLocalScale(engine::Vec3(1.0f, 2.0f, 1.0f));
    stripe.transform().setLocalEulerAngles(engine::Vec3(0.0f, 0.0f, colorRotation));
  }
  // Only the loop above adds children here, so child k is band k and takes colour k.
  for (std::size_t k = 0; k < c.children().size(); ++k) {
    engine::GameObject& stripe = c.children()[k]->gameObject();
    const bool used = k < set.size();
    if (stripe.activeSelf() != used) stripe.setActive(used);
    if (used) stripe.getComponent<engine::ui::Image>()->setColor(opaque(set[k]));
  }
}

// Buttons made here start with their ring off, and it stays off until the next
// UpdateSelectionBackgrounds call.
void ColorSelector::UpdateUI() {
  while (buttons.size() < colors.size()) buttons.emplace_back(MakeButton(static_cast<int>(buttons.size())));
  // Three colours at the default sizes give 3 * 64 + 2 * 14 = 220 units, with centres at -78, 0
  // and 78. The max keeps the unsigned size from wrapping below zero when there are no colours.
  const float width = static_cast<float>(colors.size()) * buttonSize + static_cast<float>(std::max<std::size_t>(colors.size(), 1) - 1) * spacing;
  for (std::size_t n = 0; n < buttons.size(); ++n) {
    engine::ui::Button* button = buttons[n].get();
    if (!button) continue;
    const bool used = n < colors.size();
    if (button->gameObject().activeSelf() != used) button->gameObject().setActive(used);
    if (!used) continue;
    engine::ui::rectOf(button->gameObject())
        .setAnchoredPosition(engine::Vec2(-0.5f * width + 0.5f * buttonSize + static_cast<float>(n) * (buttonSize + spacing), 0.0f));
    Paint(*button, colors[n]);
  }
}

// Notifies no one, so setting the selection from code does not look like a press. An index outside
// the row, such as -1, is stored and turns every ring off. The Image found on the button itself is
// the ring; the swatch's Image sits on the child container.
void ColorSelector::UpdateSelectionBackgrounds(int selectedIndex) {
  _selected = selectedIndex;
  for (std::size_t n = 0; n < buttons.size(); ++n)
    if (engine::ui::Button* button = buttons[n].get())
      if (auto* background = button->getComponent<engine::ui::Image>())
        background->setEnabled(static_cast<int>(n) == selectedIndex);
}

} // namespace velora::VeloraMenuUI
