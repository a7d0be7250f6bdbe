#pragma once
// The in-app review service: ask for a review flow, then launch it with the
// handle it gave. Each answer comes later, on the main thread.
#include <functional>
#include <string_view>

namespace velora {

enum class ReviewErrorCode { NoError, PlayStoreNotFound, InvalidRequest, InvalidHandle, Unknown };
std::string_view ToString(ReviewErrorCode code);

/// What a granted request hands back for the launch.
struct PlayReviewInfo {
  int id = 0;
};

class IReviewService {
public:
  virtual ~IReviewService() = default;
  virtual void RequestReviewFlow(std::function<void(ReviewErrorCode, PlayReviewInfo)> done) = 0;
  virtual void LaunchReviewFlow(const PlayReviewInfo& info, std::function<void(ReviewErrorCode)> done) = 0;
};

} // namespace velora
