// The stage road generator: section buffers, weighted seeded choice, rear barriers.
#include "RoadGeneration/TestRoadPieces.h"

#include "content/road/RoadPieces.h"
#include "road/CarTracker.h"
#include "road/RoadGenerator.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace velora;
using namespace roadtest;

namespace {

/// A road generator with a car whose section the test sets by hand.
struct StageFixture : ::testing::Test, RoadWorld {
  engine::GameObject& carObject = MakeCar();
  CarTracker& car = *carObject.getComponent<CarTracker>();

  engine::GameObject& MakeCar() {
    engine::GameObject& o = world.createObject("Car");
    o.setTag("Car");
    o.addComponent<CarTracker>();
    return o;
  }
  VeloraRoadSection& Piece(const std::string& name, int minN = 0, float weight = 1) {
    auto& s = MakeBoxPiece<VeloraRoadSection>(world, {name}, &templates.transform());
    s.MinNForSpawn = minN;
    s.FrequencyWeight = weight;
    return s;
  }
  template <class Configure>
  RoadGenerator& Generator(const std::vector<RoadSection*>& pieces, Configure configure) {
    return MakeGenerator<RoadGenerator>(pieces, [&](RoadGenerator& g) {
      g.useCustomSeed = true;
      g.seed = 1;
      configure(g);
    });
  }
  VeloraRoadSection* WithN(const RoadGenerator& g, int n) {
    for (auto& h : g.currentPieces)
      if (auto* s = dynamic_cast<VeloraRoadSection*>(h.get()); s && s->N == n) return s;
    return nullptr;
  }
  /// Moves the car forward a section a frame until it is on section n.
  void DriveTo(RoadGenerator& g, int n) {
    for (int guard = 0; guard < 10 * n + 100 && car.GetCurrentSectionN() != n; ++guard) {
      int next = std::min(n, car.GetCurrentSectionN() + 1);
      if (VeloraRoadSection* s = WithN(g, next)) car.SetCurrentSection(s, nullptr);
      Frames(1);
    }
    ASSERT_EQ(car.GetCurrentSectionN(), n);
  }
};

TEST_F(StageFixture, BeforeTheCarArrivesTheRoadReachesSectionNine) {
  VeloraRoadSection& a = Piece("A");
  RoadGenerator& g = Generator({&a}, [](auto&) {});
  EXPECT_EQ(g._car.get(), &car);
  Frames(120);
  EXPECT_EQ(car.GetCurrentSectionN(), -1);
  ASSERT_EQ(g.currentPieces.size(), 10u);
  EXPECT_EQ(g.OldestN(), 0);
  EXPECT_EQ(g.NewestN(), 9);
  EXPECT_EQ(g.PiecesRemoved(), 0);
}

TEST_F(StageFixture, TheRoadRunsFromFourBehindToTenAheadOfTheCar) {
  VeloraRoadSection& a = Piece("A");
  RoadGenerator& g = Generator({&a}, [](auto&) {});
  DriveTo(g, 20);
  Frames(120);
  EXPECT_EQ(g.OldestN(), 16);
  EXPECT_EQ(g.NewestN(), 30);
  EXPECT_EQ(g.currentPieces.size(), 15u);
  // Numbers grow by one along the road.
  for (std::size_t i = 0; i < g.currentPieces.size(); ++i)
    EXPECT_EQ(dynamic_cast<VeloraRoadSection&>(*g.currentPieces[i]).N, 16 + static_cast<int>(i));
}

TEST_F(StageFixture, ADuePieceGivesItsSearchSomeFramesUnlessTheCarNeedsItNow) {
  VeloraRoadSection& a = Piece("A");
  RoadGenerator& g = Generator({&a}, [](auto&) {});
  // Until the road reaches a piece past the car's next, each piece is laid at once.
  Frames(2);
  EXPECT_EQ(g.currentPieces.size(), 2u);
  // Then each search runs in the background for its frames first.
  Frames(g._searchFramesBeforeForcing);
  EXPECT_EQ(g.currentPieces.size(), 2u);
  Frames(1);
  EXPECT_EQ(g.currentPieces.size(), 3u);
  // The car reaching the last piece but one makes the next piece urgent again.
  car.SetCurrentSection(WithN(g, 2), nullptr);
  Frames(1);
  EXPECT_EQ(g.NewestN(), 3);
}

TEST_F(StageFixture, WeightsFavourTheTypesTheRoadHasLeastOf) {
  VeloraRoadSection& a = Piece("A");
  VeloraRoadSection& b = Piece("B", 0, 2.0f);
  VeloraRoadSection& c = Piece("C");
  RoadGenerator& g = Generator({&a, &b, &c}, [](RoadGenerator& gen) {
    gen.piecesToPlaceFirst = {{false, 0}, {true, 0}, {false, 1}, {false, 0}, {false, 0}};
  });
  std::vector<int> counts;
  g.GetCurrentSectionFrequencyById(counts);
  EXPECT_EQ(counts, (std::vector<int>{4, 1, 0}));
  std::vector<RoadSection*> prototypes, valid;
  for (auto& p : g.prototypes) prototypes.push_back(p.get());
  g.GetValidRoadSections(prototypes, valid);
  std::vector<float> weights;
  g.GetChoiceWeights(valid, counts, weights);
  // Factors 1, 4 and 5; B's frequency weight doubles its factor, on both sides.
  EXPECT_EQ(weights, (std::vector<float>{1, 1, 8, 8, 5, 5}));
}

TEST_F(StageFixture, TypesWaitForTheirMinimumNumberOfPieces) {
  VeloraRoadSection& a = Piece("A");
  VeloraRoadSection& late = Piece("Late", 12);
  RoadGenerator& g = Generator({&a, &late}, [](auto&) {});
  DriveTo(g, 10);
  Frames(20);
  // Chosen while fewer than 12 pieces were numbered: only A; from then on Late may come.
  for (int n = 0; n <= 11; ++n) EXPECT_EQ(WithN(g, n) ? WithN(g, n)->PieceTypeId : 0, 0) << n;
  std::vector<RoadSection*> prototypes, valid;
  for (auto& p : g.prototypes) prototypes.push_back(p.get());
  g.GetValidRoadSections(prototypes, valid);
  EXPECT_EQ(valid.size(), 4u);
}

TEST_F(StageFixture, NoValidPrototypeStopsTheRoadWithTheBranchError) {
  engine::LogCapture log;
  VeloraRoadSection& late = Piece("Late", 3);
  RoadGenerator& g = Generator({&late}, [](auto&) {});
  Frames(5);
  EXPECT_TRUE(log.contains("Cannot have less than 1 branches", engine::LogLevel::error));
  EXPECT_TRUE(g.currentPieces.empty());
}

TEST_F(StageFixture, RearBarrierStandsAtTheStartOfThePieceBehindTheCar) {
  VeloraRoadSection& a = Piece("A");
  engine::GameObject& barrier = world.createObject("Barrier");
  RoadGenerator& g = Generator({&a}, [&](RoadGenerator& gen) { gen._rearBarriers = {{3, barrier}}; });
  Frames(2);
  // Near the beginning it stands across the oldest piece.
  EXPECT_TRUE(engine::math::equal(barrier.transform().position(), g.Oldest()->GetShape().Start.Position));
  DriveTo(g, 5);
  Frames(20);
  ASSERT_EQ(g.OldestN(), 1);
  VeloraRoadSection* two = WithN(g, 2);
  ASSERT_EQ(two, g.currentPieces[1].get());
  EXPECT_TRUE(engine::math::equal(barrier.transform().position(), two->GetShape().Start.Position));
  EXPECT_TRUE(engine::math::equal(barrier.transform().rotation(), two->GetShape().Start.Rotation));
}

TEST_F(StageFixture, SafeStartFallsBackToThePieceStart) {
  VeloraRoadSection& a = Piece("A");
  RoadGenerator& g = Generator({&a}, [](auto&) {});
  Frames(3);
  auto& second = dynamic_cast<VeloraRoadSection&>(*g.currentPieces[1]);
  EXPECT_TRUE(engine::math::equal(second.GetSafeStartPosition(), second.GetShape().Start.Position));
  EXPECT_EQ(second.GetT({0, 0, 15}), 0.0f); // no direction tracker
}

struct LaidRoad {
  std::vector<std::pair<int, bool>> pieces; ///< type and mirroring, in section order
  long longestSearch = 0;
  bool operator==(const LaidRoad&) const = default;
};

/// The first `count` pieces of a stage with the game's templates, the car moving on a
/// section every `framesPerSection` frames.
LaidRoad Lay(int seed, int count, float searchBudget = 0.0005f, int framesPerSection = 1) {
  RoadWorld road;
  engine::GameObject& carObject = road.world.createObject("Car");
  carObject.setTag("Car");
  carObject.transform().setPosition({0, -1000, 0}); // its own ray finds nothing: the test sets its section
  CarTracker& car = carObject.addComponent<CarTracker>();
  auto templates = content::BuildRoadPieceTemplates(road.world, &road.templates.transform());
  RoadGenerator& g = road.MakeGenerator<RoadGenerator>({templates.begin(), templates.end()}, [&](RoadGenerator& gen) {
    gen.useCustomSeed = true;
    gen.seed = seed;
    gen._searchBudgetPerFrame = searchBudget;
  });
  EXPECT_EQ(g.GetSeed(), seed);
  LaidRoad laid;
  for (int frame = 0; frame < 20 * count * framesPerSection && static_cast<int>(laid.pieces.size()) < count; ++frame) {
    for (auto& h : g.currentPieces) {
      auto& s = dynamic_cast<VeloraRoadSection&>(*h);
      if (s.N == static_cast<int>(laid.pieces.size())) {
        laid.pieces.emplace_back(s.PieceTypeId, s.IsFlipped);
        break;
      }
    }
    // The car keeps eight sections behind the road's end.
    if (frame % framesPerSection == 0) {
      const int target = std::max(-1, g.NewestN() - 8);
      for (auto& h : g.currentPieces)
        if (auto& s = dynamic_cast<VeloraRoadSection&>(*h); s.N == target) car.SetCurrentSection(&s, nullptr);
    }
    road.Frames(1);
  }
  laid.longestSearch = g.ChoiceEngine().GetStatistics().longestSearch;
  return laid;
}

TEST(RoadGeneratorSeed, SameSeedLaysTheSameRoad) {
  LaidRoad first = Lay(7, 60), again = Lay(7, 60), other = Lay(8, 60);
  ASSERT_EQ(first.pieces.size(), 60u);
  EXPECT_EQ(first, again);
  EXPECT_NE(first.pieces, other.pieces);
}

TEST(RoadGeneratorSeed, TheTimeBudgetChangesWhenTheSearchStepsNotWhatIsLaid) {
  // One step a frame leaves most of each search to the forced finish; a second a
  // frame finishes every search in the background. The car gives the background
  // a few frames between pieces, as a car on the road does.
  for (int seed : {7, 21}) {
    SCOPED_TRACE(seed);
    LaidRoad oneStep = Lay(seed, 80, 0.0f, 3), large = Lay(seed, 80, 1.0f, 3);
    ASSERT_EQ(oneStep.pieces.size(), 80u);
    EXPECT_EQ(oneStep, large);
    EXPECT_GT(oneStep.longestSearch, 0);
  }
}

TEST(RoadGeneratorSeed, WithoutCustomSeedTheSeedIsFresh) {
  RoadGenerator a, b;
  EXPECT_NE(a.GetSeed(), b.GetSeed());
  EXPECT_THROW(a.GetCurrentRoadBounds(), std::logic_error);
}

} // namespace
