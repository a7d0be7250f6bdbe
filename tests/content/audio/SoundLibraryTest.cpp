// The game's made sounds: made only when heard, kept in the data folder, and the
// same sample for sample whether made now or read from the cache.
#include "content/audio/GameSounds.h"
#include "content/audio/SoundLibrary.h"
#include "engine/audio/SoundCache.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

/// The samples of the world's tyre squeal and the ae86's engine.
std::vector<std::vector<std::int16_t>> madeIn(engine::World& world) {
  std::vector<std::vector<std::int16_t>> out;
  for (const engine::AudioClipPtr& clip :
       {content::tyreClip(world, velora::SurfaceType::tarmac), content::engineClip(world, "ae86")}) {
    EXPECT_TRUE(clip);
    // A null clip fails the test above but is skipped here rather than dereferenced, so the list
    // comes back short and the caller's size check stops there.
    if (!clip) continue;
    // Must come before pcm(), which makes or loads the samples. It holds for a warm cache too: a
    // kept file alone does not make a clip ready.
    EXPECT_FALSE(clip->ready()) << clip->name() << " made before it was wanted";
    const auto pcm = clip->pcm();
    // Copied out because the caller destroys the world before comparing.
    out.emplace_back(pcm.begin(), pcm.end());
  }
  return out;
}

TEST(SoundLibrary, TheSameSoundWithAndWithoutTheCacheByteForByte) {
  testing_support::TempFolder dir;
  std::vector<std::vector<std::int16_t>> made, kept, alone;
  {
    engine::World cold;
    cold.addModule(std::make_unique<engine::DataFolder>(dir.path()));
    made = madeIn(cold);
  }
  // Fatal, since two empty lists would compare equal below and prove nothing.
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ((dir.names()), std::set<std::string>{"sounds"});
  std::size_t entries = 0;
  // Each match adds 1. Only the last extension counts, so a leftover "x.sound.tmp" is ".tmp" and
  // adds 0.
  for (const auto& e : std::filesystem::directory_iterator(dir / "sounds")) entries += e.path().extension() == ".sound";
  EXPECT_EQ(entries, 2u);
  {
    engine::World warm;
    warm.addModule(std::make_unique<engine::DataFolder>(dir.path()));
    kept = madeIn(warm);
  }
  {
    // With no DataFolder module there is nowhere to read from or keep to, so these samples are
    // made afresh.
    engine::World noFolder;
    alone = madeIn(noFolder);
  }
  EXPECT_EQ(kept, made);
  EXPECT_EQ(alone, made);
}

TEST(SoundLibrary, ASoundIsOneClipPerWorld) {
  engine::World world;
  // Compares the pointers, not the samples: the second call must return the very same clip.
  EXPECT_EQ(content::windClip(world), content::windClip(world));
  engine::World other;
  EXPECT_NE(content::windClip(other), content::windClip(world));
}

TEST(SoundLibrary, AWriteCutShortIsClearedAwayByTheCopyThatOwnsTheFolder) {
  testing_support::TempFolder dir;
  std::filesystem::create_directories(dir / "sounds");
  const auto leftover = dir / "sounds" / "wind-0123456789abcdef.sound.tmp";
  testing_support::writeBytes(leftover, "half a sound");
  {
    engine::World readOnly;
    readOnly.addModule(std::make_unique<engine::DataFolder>(dir.path(), engine::DataFolderLock{}));
    // The result is dropped because asking for the library is itself what clears leftovers, when
    // the world owns the folder.
    content::soundLibrary(readOnly);
  }
  EXPECT_TRUE(std::filesystem::exists(leftover)) << "another copy may be writing it";
  {
    engine::World owner;
    owner.addModule(std::make_unique<engine::DataFolder>(dir.path()));
    content::soundLibrary(owner);
  }
  EXPECT_FALSE(std::filesystem::exists(leftover));
}

} // namespace
