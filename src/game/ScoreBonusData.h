#pragma once
// One bonus entry: pending while its trick lasts, final (ApplyBonus) in the frame
// its points are added to the score.
#include <string>

namespace velora {

struct ScoreBonusData {
  /// The entry's number within its bonus.
  int Number = 0;
  std::string Title;
  /// Points.
  int Value = 0;
  std::string BonusName;
  bool ApplyBonus = false;

  /// BonusName followed by Number: the key of the display's label.
  std::string Id() const { return BonusName + std::to_string(Number); }
};

} // namespace velora
