#pragma once
// What a run starts from that its summary compares with: the player's coins, the
// stage's high score and how fast the car family loses grip. A player's run reads
// them from the player record; a replay takes them from its recording, so that
// it comes to the same summary without touching the record.
namespace velora {

struct RunStart {
  int coins = 0;
  int highScore = 0;
  /// The car family's DifficultyScalingEffectMultiplier.
  float difficultyScaling = 1.0f;
  bool operator==(const RunStart&) const = default;
};

} // namespace velora
