// The road generator core: prototypes, preset pieces, alignment and the search.
#include "support/TestWorld.h"
#include "RoadGeneration/TestRoadPieces.h"

#include "RoadGeneration/RoadGeneratorDemo.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace velora;
using namespace roadtest;
using engine::LogLevel;

namespace {

// Drives a road generator through its waking and its frames, then compares the pieces it laid with
// numbers worked out by hand. A test builds inactive box templates, and MakeGenerator adds the
// generator to an inactive object, runs the configure lambda and only then activates it.
// Prototypes and preset pieces are made during that activation, so settings they depend on belong
// in the lambda, and a log capture must already be open. After that, Frames lets the road grow, or
// a test steps the choice engine itself. The shape tests at the end need no generator and query a
// section's shape directly.
struct CoreFixture : ::testing::Test, RoadWorld {
  // The piece hangs under `templates`, not under the road container, because a generator counts
  // pieces found in the container as road already laid.
  RoadSection& Straight(const std::string& name = "Straight") {
    return MakeBoxPiece(world, {name}, &templates.transform());
  }
};

TEST_F(CoreFixture, TwoTemplatesGiveFourPrototypesInOrder) {
  engine::LogCapture log;
  RoadSection& a = Straight("A");
  RoadSection& b = Straight("B");
  auto& g = MakeGenerator<ScriptedRoadGenerator>({&a, &b}, [](auto&) {});
  EXPECT_FALSE(log.contains("auto flip")) << "both starts face along z: mirroring them is right";
  ASSERT_EQ(g.prototypes.size(), 4u);
  const char* names[] = {"A Prototype", "A PrototypeFlipped", "B Prototype", "B PrototypeFlipped"};
  for (std::size_t i = 0; i < 4; ++i) {
    RoadSection& p = *g.prototypes[i];
    EXPECT_EQ(p.gameObject().name(), names[i]);
    EXPECT_EQ(p.PieceTypeId, static_cast<int>(i / 2));
    EXPECT_EQ(p.IsFlipped, i % 2 == 1);
    EXPECT_EQ(p.transform().localScale().x, i % 2 == 1 ? -1.0f : 1.0f);
    EXPECT_FALSE(p.gameObject().activeSelf());
    EXPECT_EQ(p.transform().parent(), &g.transform());
  }
}

TEST_F(CoreFixture, AStartThatMirroringWouldTurnIsWarnedAbout) {
  RoadSection& along = Straight("Along z");
  RoadSection& turned = Straight("Turned");
  turned._startPoint->transform().setLocalRotation(engine::math::euler(0, 30, 0));
  // A start facing straight back is still along z.
  RoadSection& reversed = Straight("Reversed");
  reversed._startPoint->transform().setLocalRotation(engine::math::euler(0, 180, 0));
  struct Row {
    std::vector<RoadSection*> templates;
    bool warned;
  } rows[] = {{{&along, &reversed}, false}, {{&along, &turned}, true}};
  for (const Row& r : rows) {
    engine::LogCapture log;
    MakeGenerator<ScriptedRoadGenerator>(r.templates, [](auto&) {});
    EXPECT_EQ(log.count("RoadSection auto flip only works when start is along z axis!"), r.warned ? 1 : 0)
        << r.templates.back()->gameObject().name();
  }
}

TEST_F(CoreFixture, WithoutMirroringEachTemplateGivesOnePrototype) {
  engine::LogCapture log;
  RoadSection& a = Straight("A");
  // The flag has to be cleared in the lambda, since the prototypes already exist when
  // MakeGenerator returns.
  auto& g = MakeGenerator<ScriptedRoadGenerator>({&a}, [](auto& gen) { gen._autoHorizontalFlipPieces = false; });
  EXPECT_EQ(g.prototypes.size(), 1u);
  EXPECT_FALSE(log.contains("auto flip"));
}

TEST_F(CoreFixture, PresetEntriesNameAPrototypeByTemplateAndSide) {
  RoadSection& a = Straight("A");
  RoadSection& b = Straight("B");
  auto& g = MakeGenerator<ScriptedRoadGenerator>({&a, &b}, [](auto& gen) {
    // An entry holds the mirrored flag and a template index, not a prototype index. With mirroring
    // on, {true, 1} lands on prototype 1 * 2 + 1 = 3 and {false, 0} on prototype 0.
    gen.piecesToPlaceFirst = {{true, 1}, {false, 0}};
  });
  ASSERT_EQ(g.currentPieces.size(), 2u);
  EXPECT_EQ(g.presetPiecesPlaced, 2);
  EXPECT_TRUE(g.AllPresetPiecesPlaced());
  RoadSection& first = Laid(g, 0);
  EXPECT_EQ(first.PieceTypeId, 1);
  EXPECT_TRUE(first.IsFlipped);
  EXPECT_EQ(first.gameObject().name(), "B PrototypeFlipped");
  EXPECT_TRUE(first.gameObject().activeInHierarchy());
  EXPECT_EQ(first.transform().parent(), &container.transform());
  // The mirroring is a scale of -1 on x, and it has to survive the move from the generator to the
  // container.
  EXPECT_EQ(first.transform().lossyScale().x, -1.0f);
  EXPECT_EQ(Laid(g, 1).PieceTypeId, 0);
  EXPECT_EQ(g.placedCallbacks, 0); // preset pieces do not pass through OnNewPiecePlaced

  // Without mirroring the same entry names the plain prototype of template 1.
  auto& plain = MakeGenerator<ScriptedRoadGenerator>({&a, &b}, [](auto& gen) {
    gen._autoHorizontalFlipPieces = false;
    gen.piecesToPlaceFirst = {{true, 1}};
  });
  RoadSection& preset = *plain.currentPieces.back(); // after the first generator's pieces in the container
  EXPECT_FALSE(preset.IsFlipped);
  EXPECT_EQ(preset.PieceTypeId, 1);
}

TEST_F(CoreFixture, PresetIndexOutsideTheListStopsTheRoadWithAnError) {
  engine::LogCapture log;
  RoadSection& a = Straight("A");
  auto& g = MakeGenerator<ScriptedRoadGenerator>({&a}, [](auto& gen) {
    gen.piecesToPlaceFirst = {{false, 3}};
    // Five pieces are wanted so that the empty road after three frames shows that the bad entry
    // stopped it, not that nothing was asked for.
    gen.wantPieces = 5;
  });
  EXPECT_TRUE(log.contains("outside the prototype list", LogLevel::error));
  Frames(3);
  EXPECT_TRUE(g.currentPieces.empty());
}

TEST_F(CoreFixture, NoTemplatesRaiseTheBranchErrorAndLayNothing) {
  engine::LogCapture log;
  auto& g = MakeGenerator<ScriptedRoadGenerator>({}, [](auto& gen) { gen.wantPieces = 3; });
  // The error is already logged on waking, before a frame has run.
  EXPECT_TRUE(log.contains("Cannot have less than 1 branches", LogLevel::error));
  Frames(3);
  EXPECT_TRUE(g.currentPieces.empty());
}

TEST_F(CoreFixture, PiecesChainJointToJointTurningOnlyInYaw) {
  RoadSection& turn = MakeBoxPiece(world, {"Turn", {10, 0, 10}, 90, 0, {-2, -1, 0.5f}, {10, 1, 9.5f}});
  // This end climbs 2 units and tilts 20 degrees upwards, so its forward vector has a y of about
  // 0.34 that the next piece must not inherit.
  RoadSection& pitched = MakeBoxPiece(world, {"Pitched", {0, 2, 10}, 0, -20});
  RoadSection& straight = Straight();
  auto& g = MakeGenerator<ScriptedRoadGenerator>({&turn, &pitched, &straight}, [](auto& gen) {
    // The numbers are template indices: turn, straight, pitched, straight.
    gen.piecesToPlaceFirst = {{false, 0}, {false, 2}, {false, 1}, {false, 2}};
  });
  ASSERT_EQ(g.currentPieces.size(), 4u);
  // The first start lands on the origin facing +z.
  const RoadSectionShape& first = Laid(g, 0).GetShape();
  EXPECT_TRUE(engine::math::equal(first.Start.Position, Vec3(0)));
  EXPECT_TRUE(engine::math::equal(first.Start.Rotation * Vec3(0, 0, 1), Vec3(0, 0, 1)));
  // After an end facing +x the next start faces +x from there.
  const RoadSectionShape& second = Laid(g, 1).GetShape();
  EXPECT_TRUE(engine::math::equal(second.Start.Position, Vec3(10, 0, 10)));
  EXPECT_NEAR(glm::distance(second.Start.Rotation * Vec3(0, 0, 1), Vec3(1, 0, 0)), 0.0f, 1e-5f);
  // The straight is 10 long and now runs along +x, so its end is (10, 0, 10) + (10, 0, 0).
  EXPECT_NEAR(glm::distance(second.End.Position, Vec3(20, 0, 10)), 0.0f, 1e-4f);
  // A pitched end does not pitch the piece after it.
  const RoadSectionShape& afterPitch = Laid(g, 3).GetShape();
  // The position is taken over in full, height included: the pitched piece starts at (20, 0, 10)
  // and ends at (30, 2, 10). Only the tilt is dropped, so the last straight stays level at height
  // 2.
  EXPECT_TRUE(engine::math::equal(afterPitch.Start.Position, Laid(g, 2).GetShape().End.Position));
  EXPECT_NEAR((afterPitch.Start.Rotation * Vec3(0, 0, 1)).y, 0.0f, 1e-5f);
  EXPECT_NEAR(afterPitch.End.Position.y, afterPitch.Start.Position.y, 1e-4f);
}

TEST_F(CoreFixture, MirroredTurnTurnsTheOtherWay) {
  // The box spans x -2 to 10, so its mirror image spans -10 to 2. A minimum below -9 therefore
  // cannot come from the unmirrored footprint, whose minimum is -2.
  RoadSection& turn = MakeBoxPiece(world, {"Turn", {10, 0, 10}, 90, 0, {-2, -1, 0.5f}, {10, 1, 9.5f}});
  auto& g = MakeGenerator<ScriptedRoadGenerator>({&turn}, [](auto& gen) { gen.piecesToPlaceFirst = {{true, 0}}; });
  const RoadSectionShape& s = Laid(g, 0).GetShape();
  EXPECT_NEAR(glm::distance(s.End.Position, Vec3(-10, 0, 10)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(s.End.Rotation * Vec3(0, 0, 1), Vec3(-1, 0, 0)), 0.0f, 1e-5f);
  // A reflection is not itself a rotation, so the end's up vector is checked as well as its
  // forward one: the mirrored joint must still stand upright.
  EXPECT_NEAR(glm::distance(s.End.Rotation * Vec3(0, 1, 0), Vec3(0, 1, 0)), 0.0f, 1e-5f);
  // Its footprint is the mirror image too.
  EXPECT_LT(s.Topology().GetProjection({1, 0}).Min(), -9.0f);
}

TEST_F(CoreFixture, BoxesReachingTheJointsLeaveNoChoice) {
  engine::LogCapture log;
  // Footprints from joint to joint: neighbours touch, and touching is overlap.
  RoadSection& touching = MakeBoxPiece(world, {"Touching", {0, 0, 10}, 0, 0, {-2, -1, 0}, {2, 1, 10}});
  auto& g = MakeGenerator<ScriptedRoadGenerator>({&touching}, [](auto& gen) { gen.wantPieces = 3; });
  Frames(5);
  // A first piece on its own would have nothing to touch. It is not laid either, because the
  // search looks further ahead and finds that no second piece can follow: one box ends at z 10
  // where the next begins.
  EXPECT_TRUE(g.currentPieces.empty());
  EXPECT_TRUE(g.ChoiceEngine().IsImpossible());
  EXPECT_EQ(log.count("No Choice Found!"), 1); // once, then the road waits for a reset
}

TEST_F(CoreFixture, LooksAheadPastAPieceThatLeadsIntoADeadEnd) {
  // A wall across the road ahead, laid in the scene; the road starts after it.
  engine::GameObject& obstacleObject =
      MakeBoxPiece(world, {"Wall", {0, 0, 1}, 0, 0, {-20, -1, 25}, {20, 1, 35}}, &container.transform()).gameObject();
  engine::GameObject& startObject = Straight("Start").gameObject();
  // The wall went into the container first and the start second, so the start is the last piece
  // and the road continues from its end at z 10. Swapping the two would move the point the search
  // begins from.
  startObject.transform().setParent(&container.transform());
  // MakeBoxPiece leaves its objects inactive, so both are switched on before a generator wakes and
  // takes them as laid pieces.
  obstacleObject.setActive(true);
  startObject.setActive(true);

  // Its box covers z 10.5 to 19.5, short of the wall at 25. Either piece placed after it would
  // cover z 20.5 to 29.5 across x -2 to 2 and run into the wall.
  RoadSection& ahead = Straight("Ahead"); // fits, but only the wall comes after it
  // It stays below z 20 while shifting the road to x 60. The wall ends at x 20, so straight pieces
  // can pass it from there.
  RoadSection& jog = MakeBoxPiece(world, {"Jog", {60, 0, 10}, 0, 0, {-2, -1, 0.5f}, {62, 1, 9.5f}});
  auto pick = [&](int depth) {
    // `wantPieces` stays 0, so neither generator lays anything and the second call to `pick` meets
    // the same two pieces as the first.
    auto& g = MakeGenerator<ScriptedRoadGenerator>({&ahead, &jog}, [depth](auto& gen) {
      gen._autoHorizontalFlipPieces = false;
      gen._choiceEngineCheckDepth = depth;
    });
    EXPECT_EQ(g.currentPieces.size(), 2u); // the scene's two pieces
    g.ChoiceEngine().StepUntilChoiceIsFound();
    // The check comes first because GetChoicePrototype throws when there is no solution; -1
    // matches no template.
    return g.ChoiceEngine().HasFoundChoice() ? g.ChoiceEngine().GetChoicePrototype().PieceTypeId : -1;
  };
  EXPECT_EQ(pick(1), 0); // one piece deep, the preferred piece fits
  EXPECT_EQ(pick(5), 1); // five deep, only the jog leads to a clear chain
}

TEST_F(CoreFixture, PrefersAChainThatLeavesOpenRoadBeyondIt) {
  // A wall ahead, behind room for one piece: a chain of one fits either way, but
  // only the jog leaves straight road open beyond it.
  struct Row {
    const char* what;
    engine::Vec3 wallMin, wallMax;
    int openRoadPieces;
    int chosen;            // PieceTypeId: 0 straight ahead, 1 the jog
    long withoutOpenRoad;  // searches that had to do without
  } rows[] = {
      {"the chain alone", {-20, -1, 25}, {20, 1, 35}, 0, 0, 0},
      {"open road asked for", {-20, -1, 25}, {20, 1, 35}, 2, 1, 0},
      // No chain has it: a plain one is laid, with no "No Choice Found!".
      {"no open road anywhere", {-100, -1, 25}, {100, 1, 35}, 2, 0, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    for (engine::Transform* child : container.transform().children()) world.destroy(child->gameObject());
    world.frame(0.0f);
    engine::GameObject& wall = MakeBoxPiece(world, {"Wall", {0, 0, 1}, 0, 0, r.wallMin, r.wallMax},
                                            &container.transform()).gameObject();
    engine::GameObject& start = Straight("Start").gameObject();
    start.transform().setParent(&container.transform());
    wall.setActive(true);
    start.setActive(true);

    RoadSection& ahead = Straight("Ahead");
    RoadSection& jog = MakeBoxPiece(world, {"Jog", {60, 0, 10}, 0, 0, {-2, -1, 0.5f}, {62, 1, 9.5f}});
    engine::LogCapture log;
    auto& g = MakeGenerator<ScriptedRoadGenerator>({&ahead, &jog}, [&r](auto& gen) {
      gen._autoHorizontalFlipPieces = false;
      gen._choiceEngineCheckDepth = 1;
      gen._openRoadAheadPieces = r.openRoadPieces;
      gen._openRoadAheadTemplate = 0; // the straight
    });
    g.ChoiceEngine().StepUntilChoiceIsFound();
    ASSERT_TRUE(g.ChoiceEngine().HasFoundChoice());
    EXPECT_EQ(g.ChoiceEngine().GetChoicePrototype().PieceTypeId, r.chosen);
    EXPECT_EQ(g.ChoiceEngine().GetStatistics().searchesWithoutOpenRoad, r.withoutOpenRoad);
    EXPECT_FALSE(log.contains("No Choice Found!"));
  }
}

TEST_F(CoreFixture, GetChoicePrototypeWithoutASolutionThrows) {
  RoadSection& a = Straight("A");
  auto& g = MakeGenerator<ScriptedRoadGenerator>({&a}, [](auto&) {});
  // No frame has run and nothing has stepped the search since waking, so there is no choice to
  // hand out yet.
  EXPECT_FALSE(g.ChoiceEngine().HasFoundChoice());
  EXPECT_THROW(g.ChoiceEngine().GetChoicePrototype(), RoadGeneratorChoiceEngine::NoChoiceFoundException);
}

TEST_F(CoreFixture, PlacesOnePieceAFrameAndRemovesTheOldest) {
  RoadSection& a = Straight("A");
  auto& g = MakeGenerator<ScriptedRoadGenerator>({&a}, [](auto& gen) {
    gen._autoHorizontalFlipPieces = false;
    gen.wantPieces = 6;
    // Removal needs more than `keepPieces` laid, so a road of exactly six is left alone.
    gen.keepPieces = 6;
  });
  Frames(3);
  EXPECT_EQ(g.currentPieces.size(), 3u);
  EXPECT_EQ(g.placedCallbacks, 3);
  // Ten further frames would give 13 pieces at one a frame; the road stops at six because 6 < 6 is
  // false.
  Frames(10);
  ASSERT_EQ(g.currentPieces.size(), 6u);
  // A handle can be tested after its piece is destroyed, where a plain reference would dangle.
  engine::Handle<RoadSection> oldest = g.currentPieces.front();
  g.keepPieces = 5;
  // Run just one frame here: 6 > 5 removes a piece, but a second frame would find 5 < 6 and ask
  // for a new one.
  Frames(1);
  EXPECT_EQ(g.currentPieces.size(), 5u);
  EXPECT_FALSE(oldest); // destroyed at the end of the frame
  // Consecutive pieces share their joints.
  for (std::size_t i = 1; i < g.currentPieces.size(); ++i)
    EXPECT_LT(glm::distance(Laid(g, i - 1).GetShape().End.Position, Laid(g, i).GetShape().Start.Position), 1e-4f);
}

TEST(RoadSectionShape, InfiniteHeightIgnoresTheHeightRangesOfTheReceiver) {
  testing_support::TestWorld world;
  auto box = [&](const char* name, Vec3 min, Vec3 max, bool infinite) -> RoadSection& {
    RoadSection& s = MakeBoxPiece(world, {name, {0, 0, 10}, 0, 0, min, max, infinite});
    return s;
  };
  // A bridge deck crossing above the road at 5-6 m; the road below stays under 1 m.
  RoadSection& deck = box("Deck", {-20, 5, 3}, {20, 6, 7}, false);
  RoadSection& under = box("Under", {-2, -1, 0.5f}, {2, 1, 9.5f}, false);
  RoadSection& infinite = box("Infinite", {-2, -1, 0.5f}, {2, 1, 9.5f}, true);
  // Seen from above the two cross at x -2 to 2 and z 3 to 7, so only the gap between heights 1 and
  // 5 keeps them apart.
  EXPECT_FALSE(under.GetShape().DoesOverlapWith(deck.GetShape()));
  EXPECT_TRUE(infinite.GetShape().DoesOverlapWith(deck.GetShape()));
  EXPECT_FALSE(deck.GetShape().DoesOverlapWith(infinite.GetShape())); // only the receiver's flag counts
  EXPECT_EQ(under.GetShape().HeightRange().Min(), -1.0f);
  EXPECT_EQ(under.GetShape().HeightRange().Max(), 1.0f);
}

TEST(RoadSectionShape, TranslatedCopyKeepsTheEndRelativeToTheStart) {
  testing_support::TestWorld world;
  RoadSection& turn = MakeBoxPiece(world, {"Turn", {10, 0, 10}, 90, 0, {-2, -1, 0.5f}, {10, 1, 9.5f}});
  const RoadSectionShape& shape = turn.GetShape();
  TransformData handle({100, 0, 50}, engine::math::euler(0, 180, 0), {1, 1, 1});
  RoadSectionShape copy = shape.GetTranslatedCopy(handle);
  EXPECT_TRUE(copy.Start.Equals(handle));
  // The end lies (10, 0, 10) from the start. Turned by 180 degrees that is (-10, 0, -10), and
  // added to (100, 0, 50) it gives (90, 0, 40). The facing turns from +x to -x in the same way.
  EXPECT_NEAR(glm::distance(copy.End.Position, Vec3(90, 0, 40)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(copy.End.Rotation * Vec3(0, 0, 1), Vec3(-1, 0, 0)), 0.0f, 1e-5f);
  EXPECT_EQ(&copy.BoundaryVertices(), &shape.BoundaryVertices()); // shared, not copied
  EXPECT_EQ(copy.Topology().GetVertices().size(), 8u);
  // The copy's outline moved with it: the box now lies at z 40.5..49.5, x 88..102.
  FloatRange z = copy.Topology().GetProjection({0, 1});
  // The half turn swaps the limits: local z 9.5 becomes 50 - 9.5 = 40.5 and local z 0.5 becomes
  // 49.5.
  EXPECT_NEAR(z.Min(), 40.5f, 1e-4f);
  EXPECT_NEAR(z.Max(), 49.5f, 1e-4f);
}

TEST(RoadGeneratorDemo, KeepsAShortRoadGoingWithoutACar) {
  RoadWorld road;
  std::vector<RoadSection*> pieces{
      &MakeBoxPiece(road.world, {"Straight"}),
      &MakeBoxPiece(road.world, {"Turn", {10, 0, 10}, 90, 0, {-2, -1, 0.5f}, {12, 1, 9.5f}})};
  // A fixed seed keeps the run repeatable.
  auto& demo = road.MakeGenerator<RoadGeneratorDemo>(pieces, [](auto& g) { g.seed = 3; });
  std::size_t longest = 0;
  // Twenty seconds at 60 frames each, about 40 pieces at two a second. The limits below leave room
  // for a slower start.
  for (int i = 0; i < 60 * 20; ++i) {
    road.Frames(1);
    // The length is sampled after each frame, because a road that grew too long for a moment would
    // not show in the final count.
    longest = std::max(longest, demo.currentPieces.size());
  }
  EXPECT_GT(demo.PiecesLaid(), 30);  // two a second
  EXPECT_GT(demo.PiecesRemoved(), 15);
  EXPECT_LE(longest, 11u);          // the oldest goes once more than ten are laid
}

} // namespace
