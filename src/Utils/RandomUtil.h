#pragma once
// The game's seeded random source: the same seed gives the same sequence within one
// build. The road generator owns one, so a fixed seed reproduces the road.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace velora {

class RandomUtil {
public:
  /// A random seed: the hash of a freshly drawn 128-bit identifier.
  RandomUtil();
  explicit RandomUtil(int seed);

  int Seed() const { return _seed; }

  /// [0, 0.99999].
  float Value();
  /// 2 * Value() - 1, in [-1, 0.99998].
  float SignedValue() { return 2.0f * Value() - 1.0f; }
  bool RandomChance(float chance) { return Value() < chance; }
  /// An integer in [min, max]; round(Value() * (span + 1)) with halves to even, so the
  /// low end comes up about half as often as an inner value and the high end 1.5 times.
  int RandomRange(int minInclusive, int maxInclusive);

  /// Throws std::invalid_argument "Items list for random choice empty".
  template <class T>
  const T& RandomChoice(std::span<const T> items) {
    if (items.empty()) throw std::invalid_argument("Items list for random choice empty");
    return items[static_cast<std::size_t>(RandomRange(0, static_cast<int>(items.size()) - 1))];
  }
  template <class T>
  const T& RandomChoice(const std::vector<T>& items) {
    return RandomChoice(std::span<const T>(items));
  }

  /// The first index whose running weight total exceeds sum * Value(), else the last.
  /// Throws std::invalid_argument for no items or a different number of weights.
  int RandomWeightedChoiceIndex(std::size_t itemCount, std::span<const float> weights);
  template <class T>
  const T& RandomWeightedChoice(const std::vector<T>& items, const std::vector<float>& weights) {
    return items[static_cast<std::size_t>(RandomWeightedChoiceIndex(items.size(), weights))];
  }

  /// In place, Fisher-Yates from the end.
  template <class T>
  void Shuffle(std::vector<T>& list) {
    for (std::size_t n = list.size(); n >= 2; --n) {
      std::size_t k = static_cast<std::size_t>(NextInt(static_cast<int>(n)));
      std::swap(list[k], list[n - 1]);
    }
  }
  template <class T>
  std::vector<T> Shuffled(std::vector<T> list) {
    Shuffle(list);
    return list;
  }

  /// Items drawn one by one by weight: heavier items tend to come first; when every
  /// remaining weight is zero the last remaining item is drawn. Different counts log
  /// an error and give an unshuffled copy.
  template <class T>
  std::vector<T> WeightedShuffled(const std::vector<T>& items, const std::vector<float>& weights) {
    std::vector<T> result, itemsLeft;
    std::vector<float> weightsLeft;
    WeightedShuffled(std::span<const T>(items), std::span<const float>(weights), result, itemsLeft, weightsLeft);
    return result;
  }
  /// The same into `result`, with caller-owned scratch lists (no allocation once they are big enough).
  template <class T>
  void WeightedShuffled(std::span<const T> items, std::span<const float> weights, std::vector<T>& result,
                        std::vector<T>& itemsLeft, std::vector<float>& weightsLeft) {
    result.clear();
    if (items.size() != weights.size()) {
      LogWeightCountMismatch();
      result.assign(items.begin(), items.end());
      return;
    }
    itemsLeft.assign(items.begin(), items.end());
    weightsLeft.assign(weights.begin(), weights.end());
    while (!itemsLeft.empty()) {
      std::size_t i = static_cast<std::size_t>(RandomWeightedChoiceIndex(itemsLeft.size(), weightsLeft));
      result.push_back(itemsLeft[i]);
      itemsLeft.erase(itemsLeft.begin() + static_cast<std::ptrdiff_t>(i));
      weightsLeft.erase(weightsLeft.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }

  /// Uniform in [0, bound); 0 for bound <= 1.
  int NextInt(int bound);
  /// Uniform in [0, 1).
  double NextDouble();

private:
  static void LogWeightCountMismatch();
  std::uint64_t Next();

  int _seed = 0;
  std::uint64_t _state[4] = {};
};

} // namespace velora
