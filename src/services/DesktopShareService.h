#pragma once
// The desktop's share sheet: the text and the link go to the clipboard, and a
// short notice says so.
#include "services/IShareService.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Theme.h"

namespace velora {

struct DesktopShareServiceSettings {
  /// The notice's look (content, never freed during play); null: the kit's own.
  const engine::ui::Theme* theme = nullptr;
  /// s the notice stays before it fades.
  float noticeSeconds = 2.5f;
  int sortingOrder = 986;
};

class DesktopShareService : public engine::WithSettings<engine::Component, DesktopShareServiceSettings>,
                            public IShareService {
public:

  void Share(const ShareRequest& request) override;
  bool IsNoticeShown() const { return _notice.get() != nullptr; }

  void update() override;

private:
  float _left = 0.0f;
  engine::Handle<engine::GameObject> _notice;
  engine::Handle<engine::ui::CanvasGroup> _group;
};

} // namespace velora
