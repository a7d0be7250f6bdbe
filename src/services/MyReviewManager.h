#pragma once
// Counts the player's visits to the menu and, every minMenuVisits visits, asks
// the review service for its rating prompt. The count is stored under
// "menuVisitCount" at every change, so a game that is killed keeps it.
#include "app/GameSystem.h"
#include "services/IReviewService.h"

#include "engine/core/Event.h"

#include <optional>

namespace velora {

struct MyReviewManagerSettings {
  int minMenuVisits = 10;
};

class MyReviewManager : public engine::WithSettings<GameSystem<MyReviewManager>, MyReviewManagerSettings> {
public:
  static constexpr const char* kVisitCountKey = "menuVisitCount";

  int menuVisitCount = 0;
  /// Held while a granted prompt is launched.
  std::optional<PlayReviewInfo> playReviewInfo;

  void AttemptReview();
  void OnSceneChange();
  IReviewService* Service() const { return _service; }

  void onDestroy() override;

protected:
  void AwakeSystem() override;

private:
  void StoreCount();
  IReviewService* _service = nullptr;
};

} // namespace velora
