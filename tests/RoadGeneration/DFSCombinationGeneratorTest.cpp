// Depth-first enumeration of branch sequences, judged one step at a time.
#include "RoadGeneration/DFSCombinationGenerator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using velora::DFSCombinationGenerator;

namespace {

// Levels not yet reached hold -1; dropping them leaves just the branches chosen so far.
std::vector<int> Prefix(const DFSCombinationGenerator& g) {
  std::vector<int> out;
  for (int v : g.GetState())
    if (v >= 0) out.push_back(v);
  return out;
}

// The last case breaks both rules at once and pins down that the branch count is checked before
// the depth.
TEST(DFSCombinationGenerator, BadArgumentsNameTheBranchesFirst) {
  struct Case {
    int branches, depth;
    const char* message;
  };
  for (const Case& c : {Case{0, 5, "Cannot have less than 1 branches"}, Case{3, 0, "Cannot have less than one depth"},
                        Case{0, 0, "Cannot have less than 1 branches"}}) {
    try {
      DFSCombinationGenerator g(c.branches, c.depth);
      ADD_FAILURE() << "no error for " << c.branches << ", " << c.depth;
    } catch (const std::out_of_range& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// Three accepted steps fill all four levels, yet the last level has not been judged itself. Only
// the fourth acceptance makes a solution, so reaching the full depth must not be mistaken for one.
TEST(DFSCombinationGenerator, NewGeneratorStandsOnTheFirstBranch) {
  DFSCombinationGenerator g(3, 4);
  EXPECT_EQ(g.GetState(), (std::vector<int>{0, -1, -1, -1}));
  EXPECT_EQ(g.GetCurrentDepth(), 0);
  EXPECT_EQ(g.GetCurrentEnd(), 0);
  EXPECT_FALSE(g.HasFoundSolution());
  g.StepValid();
  g.StepValid();
  g.StepValid();
  EXPECT_EQ(g.GetCurrentDepth(), 3); // full: depth - 1
  EXPECT_FALSE(g.HasFoundSolution());
  g.StepValid();
  EXPECT_TRUE(g.HasFoundSolution());
}

// Rejecting the solution on branch 0 moves to branch 1, and the next rejection to branch 2. With
// no level above to fall back to, the third rejection throws, and the generator reports itself
// impossible from then on.
TEST(DFSCombinationGenerator, DepthOneWalksItsBranchesThenRunsOut) {
  DFSCombinationGenerator g(3, 1);
  g.StepValid();
  EXPECT_TRUE(g.HasFoundSolution());
  EXPECT_EQ(g.GetCurrentEnd(), 0);
  g.StepInvalid();
  EXPECT_FALSE(g.HasFoundSolution());
  g.StepInvalid();
  EXPECT_EQ(g.GetCurrentEnd(), 2);
  EXPECT_THROW(g.StepInvalid(), DFSCombinationGenerator::OutOfCombinationsException);
  EXPECT_TRUE(g.IsImpossible());
}

TEST(DFSCombinationGenerator, RejectingTheDeepLevelVisitsSequencesInLexicographicOrder) {
  // Depth 2, 2 branches; the client accepts depth 0 and rejects everything at depth 1.
  DFSCombinationGenerator g(2, 2);
  std::vector<std::vector<int>> seen;
  try {
    // The bound stops a generator that never runs out from hanging the test; six sequences are
    // expected, well below 20.
    for (int guard = 0; guard < 20; ++guard) {
      seen.push_back(Prefix(g));
      if (g.GetCurrentDepth() == 0) g.StepValid();
      else g.StepInvalid();
    }
    FAIL() << "never exhausted";
  } catch (const DFSCombinationGenerator::OutOfCombinationsException&) {
  }
  // Rejecting {0, 1} uses up the second level, so the search falls back and moves the first level
  // on to {1}, which is then seen as a prefix of its own before being deepened.
  EXPECT_EQ(seen, (std::vector<std::vector<int>>{{0}, {0, 0}, {0, 1}, {1}, {1, 0}, {1, 1}}));
  EXPECT_TRUE(g.IsImpossible());
}

// Two branches over three levels make 2 * 2 * 2 = 8 solutions. After {0, 0, 1} is rejected the
// middle level advances and the last starts again at 0, which gives {0, 1, 0}.
TEST(DFSCombinationGenerator, AcceptEverythingThenRejectEachSolution) {
  // Depth 3, 2 branches: every full sequence once, in order, then exhaustion.
  DFSCombinationGenerator g(2, 3);
  std::vector<std::vector<int>> solutions;
  try {
    for (int guard = 0; guard < 100; ++guard) {
      if (g.HasFoundSolution()) {
        solutions.push_back(g.GetState());
        g.StepInvalid();
      } else {
        g.StepValid();
      }
    }
  } catch (const DFSCombinationGenerator::OutOfCombinationsException&) {
  }
  ASSERT_EQ(solutions.size(), 8u);
  EXPECT_EQ(solutions.front(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(solutions[1], (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(solutions[2], (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(solutions.back(), (std::vector<int>{1, 1, 1}));
}

// The second acceptance must change nothing: a single rejection afterwards still clears the
// solution and moves from branch 0 to 1.
TEST(DFSCombinationGenerator, StepValidOnASolutionKeepsIt) {
  DFSCombinationGenerator g(2, 1);
  g.StepValid();
  g.StepValid();
  EXPECT_TRUE(g.HasFoundSolution());
  EXPECT_EQ(g.GetState(), (std::vector<int>{0}));
  g.StepInvalid();
  EXPECT_FALSE(g.HasFoundSolution());
  EXPECT_EQ(g.GetCurrentEnd(), 1);
}

// The steps leave the search in the middle, on {0, 1}, so the checks show that neither the old
// position nor the old sizes survive the reset.
TEST(DFSCombinationGenerator, ResetStartsOverWithNewSizes) {
  DFSCombinationGenerator g(2, 2);
  g.StepValid();
  g.StepInvalid();
  g.Reset(4, 3);
  EXPECT_EQ(g.GetState(), (std::vector<int>{0, -1, -1}));
  EXPECT_EQ(g.Branches(), 4);
  EXPECT_FALSE(g.HasFoundSolution());
  EXPECT_FALSE(g.IsImpossible());
}

} // namespace
