#pragma once
// A challenge to share: a stage, a road seed and the score to beat, as a link
// with those values in its query,
//   https://velora.game/challenge?stage=forest&seed=1234&score=5678
// A link comes from anywhere (a chat, a web page, the command line), so reading
// one bounds its length and each value, takes only the three keys and refuses a
// key given twice.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velora {

struct Challenge {
  std::string stage;
  std::uint32_t seed = 0;
  /// The score to beat; absent in a link without one.
  std::optional<int> score;
  bool operator==(const Challenge&) const = default;
};

class ChallengeLink {
public:
  static constexpr std::string_view kBase = "https://velora.game/challenge";
  static constexpr std::size_t kMaxLength = 2048;

  static std::string Make(const Challenge& challenge);
  /// The challenge of a link; nullopt with the reason in `why` when it is none.
  /// The stage comes back lower-cased and only checked for its form: whether the
  /// game has such a stage is the caller's to say.
  static std::optional<Challenge> Parse(std::string_view link, std::string& why);
};

} // namespace velora
