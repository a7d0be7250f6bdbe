/*
 * Puts the shared text on the clipboard and shows a notice that goes away by itself. Share fills
 * the clipboard, sets the time left and builds the notice if none is up; update counts that time
 * down, fades the notice and destroys it.
 */
#include "services/DesktopShareService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/Build.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace velora {

using engine::Vec2;
using engine::ui::Build;
using engine::ui::PanelRole;
using engine::ui::TextRole;

void DesktopShareService::Share(const ShareRequest& request) {
  auto* clipboard = world().findModule<engine::Clipboard>();
  if (!clipboard) {
    engine::log::error("DesktopShareService: there is no clipboard to share through");
    return;
  }
  // A text "Hi" gives "Hi", a line break and the URL; an empty text gives the URL alone, without a
  // blank line before it.
  clipboard->setText(request.text.empty() ? request.url : request.text + "\n" + request.url);
  _left = noticeSeconds;
  // A notice still on screen is reused: sharing again only restarts its time.
  if (_notice.get()) return;
  static const engine::ui::Theme kitLook;
  const engine::ui::Theme& look = theme ? *theme : kitLook;
  engine::ui::ScreenOptions options;
  options.sortingOrder = sortingOrder;
  options.navigable = false;
  Build screen = Build::screen(world(), look, "ShareNotice", options);
  engine::GameObject& canvas = screen.wholeScreen().object();
  canvas.transform().setParent(&transform(), false);
  _group = canvas.addComponent<engine::ui::CanvasGroup>();
  // The notice lies over the game, so touches must pass through it.
  _group->blocksRaycasts = false;
  _notice = canvas;
  Build pill = screen.panel("Pill", PanelRole::raised);
  pill.rect().setAnchors(Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f));
  pill.rect().setSizeDelta(Vec2(420.0f, 64.0f));
  pill.rect().setAnchoredPosition(Vec2(0.0f, 140.0f));
  pill.object().getComponent<engine::ui::Image>()->setColor(engine::Color(0.08f, 0.09f, 0.14f, 0.94f));
  pill.text("Link copied to the clipboard", TextRole::heading)->setFontSize(21.0f);
}

void DesktopShareService::update() {
  engine::GameObject* notice = _notice.get();
  if (!notice) return;
  _left -= time().unscaledDeltaTime();
  // 0.2 s left gives an alpha of 0.5. The fade is part of noticeSeconds: of 2.5 s, the first 2.1
  // are fully visible.
  if (auto* g = _group.get()) g->alpha = std::clamp(_left / 0.4f, 0.0f, 1.0f); // fades over its last 0.4 s
  if (_left > 0.0f) return;
  world().destroy(*notice);
  _notice = nullptr;
}

} // namespace velora
