#pragma once
// Builds the player's friend link and a line about their high score on the
// current stage, and hands both to the share service. The user id is escaped
// for the URL, so no id can add or change a parameter of the link.
#include "app/GameSystem.h"
#include "records/ChallengeLink.h"

#include <string>
#include <string_view>

namespace velora {

class IShareService;

struct ShareManagerSettings {
  /// Placeholders "[USERNAME]", "[HIGHSCORE]" and "[STAGENAME]".
  std::string title = "I scored [HIGHSCORE] on [STAGENAME] in Velora. Beat [USERNAME]'s drift!";
  /// Placeholder "[USERID]".
  std::string linkFormat =
      "https://link.velora.game/?link=https://velora.game/velora-pages/%23/add-friend?id=[USERID]"
      "&apn=game.velora.drift&isi=1600000000&ibi=game.velora.drift&efr=1";
  /// A shared challenge's text; placeholders "[SCORE]" and "[STAGENAME]".
  std::string challengeTitle = "I drifted [SCORE] on [STAGENAME] in Velora. Same road, same seed: can you beat it?";
};

class ShareManager : public engine::WithSettings<GameSystem<ShareManager>, ShareManagerSettings> {
public:

  void Share();
  /// Shares a challenge: the stage, the seed and the score to beat, as a text and
  /// as a link with those values in its query (velora --challenge opens it).
  void ShareChallenge(const Challenge& challenge);
  /// The text of a challenge on the stage of this display name.
  std::string ChallengeText(const Challenge& challenge, std::string_view stageName) const;
  std::string GetCurrentStageDisplayName();
  /// The link for a user id.
  std::string FriendLink(std::u16string_view userId) const;
  /// The text for a name, a high score and a stage name.
  std::string ShareText(std::u16string_view userName, int highScore, std::string_view stageName) const;
  IShareService* Service() const { return _service; }

  /// Percent-escapes everything but the unreserved characters (RFC 3986).
  static std::string EscapeForUrl(std::string_view utf8);

protected:
  void AwakeSystem() override;

private:
  IShareService* _service = nullptr;
};

} // namespace velora
