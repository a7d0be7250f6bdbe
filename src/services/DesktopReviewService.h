#pragma once
// The desktop's review service: a small prompt in the game ("Enjoying Velora?")
// with a choice of one to five stars and "Not now". The choice is only logged;
// a request is granted at the next frame.
#include "services/IReviewService.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Theme.h"

#include <functional>
#include <vector>

namespace velora {

struct DesktopReviewServiceSettings {
  /// The prompt's look (content, never freed during play); null: the kit's own.
  const engine::ui::Theme* theme = nullptr;
  int sortingOrder = 985;
};

class DesktopReviewService : public engine::WithSettings<engine::Component, DesktopReviewServiceSettings>,
                             public IReviewService {
public:

  void RequestReviewFlow(std::function<void(ReviewErrorCode, PlayReviewInfo)> done) override;
  void LaunchReviewFlow(const PlayReviewInfo& info, std::function<void(ReviewErrorCode)> done) override;

  bool IsPromptShown() const { return _prompt.get() != nullptr; }
  /// What the player chose last: 1 to 5 stars, 0 for "Not now", -1 before any choice.
  int LastChoice() const { return _lastChoice; }

  void update() override;

private:
  void BuildPrompt();
  void Choose(int stars);

  std::vector<std::function<void(ReviewErrorCode, PlayReviewInfo)>> _requests;
  std::function<void(ReviewErrorCode)> _launched;
  int _nextId = 1;
  int _lastChoice = -1;
  engine::Handle<engine::GameObject> _prompt;
};

} // namespace velora
