/*
 * Fills text templates with the player's or a challenge's data and passes the result, a link and a
 * text, to a share service. Share and ShareChallenge collect the live values and call the const
 * builders, which work on copies of the templates, so the settings stay reusable. AwakeSystem has
 * to run first to find the service; without one a request is built and then dropped.
 */
#include "services/ShareManager.h"

#include "app/ActiveScene.h"
#include "game/StageConfig.h"
#include "inventory/PlayerInventory.h"
#include "services/IShareService.h"

#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/platform/TextEncoding.h"

namespace velora {
namespace {
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  // The search resumes behind the inserted text, so a value that contains its own placeholder is
  // not expanded again and the loop ends.
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}
} // namespace

void ShareManager::AwakeSystem() {
  _service = nullptr;
  // The first component that implements the interface wins.
  for (const auto& c : gameObject().components())
    if (auto* s = dynamic_cast<IShareService*>(c.get())) {
      _service = s;
      break;
    }
  if (!_service) engine::log::error("ShareManager: no share service; sharing does nothing");
}

std::string ShareManager::EscapeForUrl(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so a byte above 127 stays positive and c >> 4 stays within 0 to 15. The two UTF-8
  // bytes C3 A9 become "%C3%A9".
  for (unsigned char c : utf8) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string ShareManager::FriendLink(std::u16string_view userId) const {
  std::string url = linkFormat;
  ReplaceAll(url, "[USERID]", EscapeForUrl(engine::utf16ToUtf8(userId)));
  return url;
}

std::string ShareManager::ShareText(std::u16string_view userName, int highScore, std::string_view stageName) const {
  std::string text = title;
  ReplaceAll(text, "[USERNAME]", engine::utf16ToUtf8(userName));
  ReplaceAll(text, "[HIGHSCORE]", std::to_string(highScore));
  ReplaceAll(text, "[STAGENAME]", stageName);
  return text;
}

std::string ShareManager::ChallengeText(const Challenge& challenge, std::string_view stageName) const {
  std::string text = challengeTitle;
  // A challenge without a score reads as 0.
  ReplaceAll(text, "[SCORE]", std::to_string(challenge.score.value_or(0)));
  ReplaceAll(text, "[STAGENAME]", stageName);
  return text;
}

void ShareManager::ShareChallenge(const Challenge& challenge) {
  const StageConfig* stage = FindStageConfig(world(), challenge.stage);
  // A stage without a config is named by its raw challenge.stage.
  const ShareRequest request{ChallengeLink::Make(challenge),
                             ChallengeText(challenge, stage ? stage->displayName : challenge.stage)};
  if (_service) _service->Share(request);
}

std::string ShareManager::GetCurrentStageDisplayName() {
  const StageConfig* stage = FindStageConfig(world(), ActiveSceneName(world()));
  return stage ? stage->displayName : std::string();
}

void ShareManager::Share() {
  PlayerInventory* inventory = PlayerInventory::Instance(world());
  if (!inventory) return;
  // The score is looked up under the lower-cased scene name, the display name under the name as it
  // is.
  const int highScore = inventory->GetHighScore(engine::toLower(ActiveSceneName(world())));
  ShareRequest request{FriendLink(inventory->GetUserId()),
                       ShareText(inventory->UserName(), highScore, GetCurrentStageDisplayName())};
  if (_service) _service->Share(request);
}

} // namespace velora
