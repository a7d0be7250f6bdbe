#include "services/DesktopShareService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/OrientationScaler.h"
#include "engine/ui/ScreenBuild.h"

#include <algorithm>

namespace velora {

using namespace engine::ui::build;
using engine::Color;
using engine::Vec2;

void DesktopShareService::Share(const ShareRequest& request) {
  auto* clipboard = world().findModule<engine::Clipboard>();
  if (!clipboard) {
    engine::log::error("DesktopShareService: there is no clipboard to share through");
    return;
  }
  clipboard->setText(request.text.empty() ? request.url : request.text + "\n" + request.url);
  _left = noticeSeconds;
  if (_notice.get()) return;
  engine::GameObject& canvas = engine::ui::createCanvas(world(), "ShareNotice", sortingOrder, Vec2(540.0f, 960.0f));
  canvas.transform().setParent(&transform(), false);
  canvas.addComponent<engine::ui::OrientationScaler>();
  _group = canvas.addComponent<engine::ui::CanvasGroup>();
  _group->blocksRaycasts = false;
  _notice = canvas;
  engine::GameObject& pill =
      panel(canvas.transform(), "Pill", Place::at(Vec2(0.5f, 0.0f), Vec2(0.0f, 140.0f), Vec2(420.0f, 64.0f)),
            Color(0.08f, 0.09f, 0.14f, 0.94f), "panel");
  label(pill.transform(), "Text", Place::fill(10.0f), "Link copied to the clipboard", 22.0f,
        Color(0.96f, 0.97f, 1.0f, 1.0f), engine::ui::TextAnchor::middleCenter, true);
}

void DesktopShareService::update() {
  engine::GameObject* notice = _notice.get();
  if (!notice) return;
  _left -= time().unscaledDeltaTime();
  if (auto* g = _group.get()) g->alpha = std::clamp(_left / 0.4f, 0.0f, 1.0f); // fades over its last 0.4 s
  if (_left > 0.0f) return;
  world().destroy(*notice);
  _notice = nullptr;
}

} // namespace velora
