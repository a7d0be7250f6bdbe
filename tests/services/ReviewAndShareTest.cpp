// The review prompt comes every ten menu visits and the count is kept at every
// change; the share text fills its placeholders and the friend link escapes the
// user id; a challenge goes out as a text and a link that reads back.
#include "app/SystemsFixture.h"
#include "app/MySceneManager.h"
#include "inventory/PlayerInventory.h"
#include "services/DesktopReviewService.h"
#include "services/DesktopShareService.h"
#include "services/MyReviewManager.h"
#include "services/ShareManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TextEncoding.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

namespace {

using namespace velora;

// Steps a world through fixed sixtieth-second frames, so the tests below can wait out scene
// changes and timed notices without real time passing. The review test seeds the stored count,
// restarts the systems so it is read, then changes scenes and checks the log, the live count and
// the stored one. The sharing tests set templates on the manager and check what its text and link
// builders return, or share and read the clipboard back.
void Seconds(engine::World& w, float s) {
  for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) w.frame(1.0f / 60.0f);
}

TEST(Review, AStoredCountOf10PromptsAtTheNextMenuVisitAndKeepsTheCountAtOnce) {
  testing_support::SystemsWorld systems;
  systems.preferences().setInt(MyReviewManager::kVisitCountKey, 10);
  // The world and the manager are fetched only after this restart, so both belong to the run that
  // read the stored 10.
  systems.restart(); // read at start-up
  engine::World& world = systems.world();
  world.sceneRegistry().add("menu", [](engine::World&) {});
  world.sceneRegistry().add("forest", [](engine::World&) {});
  auto& review = systems.system<MyReviewManager>();
  EXPECT_EQ(review.menuVisitCount, 10);
  engine::LogCapture log;
  systems.system<MySceneManager>().ChangeScene("forest");
  Seconds(world, 0.5f);
  EXPECT_EQ(review.menuVisitCount, 10) << "a stage is no menu visit";
  systems.system<MySceneManager>().ChangeScene("menu");
  Seconds(world, 0.5f);
  EXPECT_TRUE(log.contains("Requesting Android review", engine::LogLevel::info));
  // The visit that prompts is itself the first of the next ten, so the count goes from 10 to 1,
  // not to 0 or 11.
  EXPECT_EQ(review.menuVisitCount, 1);
  EXPECT_EQ(systems.preferences().getInt(MyReviewManager::kVisitCountKey), 1) << "stored at the change";

  auto* prompt = world.findObjectOfType<DesktopReviewService>();
  ASSERT_TRUE(prompt->IsPromptShown());
  world.find("Star4")->getComponent<engine::ui::Button>()->press();
  EXPECT_TRUE(log.contains("Review prompt: 4 stars", engine::LogLevel::info));
  EXPECT_FALSE(review.playReviewInfo.has_value());
}

struct Share : ::testing::Test {
  testing_support::SystemsWorld systems;
  // Must stay below systems: members are initialised in declaration order, and this one is fetched
  // from it.
  ShareManager& share = systems.system<ShareManager>();
};

TEST_F(Share, TheTextFillsEveryPlaceholder) {
  share.title = "[USERNAME] scored [HIGHSCORE] on [STAGENAME]; [USERNAME] again";
  EXPECT_EQ(share.ShareText(u"Mia", 1234, "Forest"), "Mia scored 1234 on Forest; Mia again");
  EXPECT_EQ(share.ShareText(u"Mia", 0, ""), "Mia scored 0 on ; Mia again") << "no stage in the menu";
  share.title = "Come drift with me";
  EXPECT_EQ(share.ShareText(u"Mia", 5, "Forest"), "Come drift with me");
}

TEST_F(Share, TheFriendLinkEscapesTheUserId) {
  share.linkFormat = "https://link.example/?link=https://pages.example/add?id=[USERID]&efr=1";
  // Letters, digits and - _ . ~ pass unchanged. An unescaped & would end the id and begin another
  // parameter, so it becomes %26 and = becomes %3D. The é is escaped by its two UTF-8 bytes, C3
  // and A9, not by its UTF-16 code.
  struct Case {
    std::u16string id;
    const char* url;
  } cases[] = {
      {u"a1B2-c_3.d~", "https://link.example/?link=https://pages.example/add?id=a1B2-c_3.d~&efr=1"},
      {u"x&apn=evil", "https://link.example/?link=https://pages.example/add?id=x%26apn%3Devil&efr=1"},
      {u"a b/\u00e9", "https://link.example/?link=https://pages.example/add?id=a%20b%2F%C3%A9&efr=1"},
  };
  for (const Case& c : cases) EXPECT_EQ(share.FriendLink(c.id), c.url);
}

TEST_F(Share, SharingPutsTheTextAndTheLinkOnTheClipboardWithANotice) {
  engine::World& world = systems.world();
  share.title = "Best [HIGHSCORE]";
  share.linkFormat = "https://x.example/?id=[USERID]";
  share.Share();
  // The id is read from the inventory, so the expected link has to be built with the same
  // escaping.
  const std::string id = engine::utf16ToUtf8(systems.system<PlayerInventory>().GetUserId());
  EXPECT_EQ(world.module<engine::Clipboard>().text(), "Best 0\nhttps://x.example/?id=" + ShareManager::EscapeForUrl(id));
  auto* service = world.findObjectOfType<DesktopShareService>();
  EXPECT_TRUE(service->IsNoticeShown());
  Seconds(world, 3.0f);
  EXPECT_FALSE(service->IsNoticeShown());
}

TEST_F(Share, AChallengeIsSharedAsATextAndALinkThatReadsBack) {
  engine::World& world = systems.world();
  share.challengeTitle = "Beat [SCORE] on [STAGENAME]";
  // 4000000000 is above 2147483647, the largest signed 32-bit value, so a link that wrote or read
  // this field as signed would fail the comparison below.
  share.ShareChallenge({"forest", 4000000000u, 5678});
  const std::string shared = world.module<engine::Clipboard>().text();
  // The first line break divides text from link; the link to parse starts one character after it.
  const std::size_t line = shared.find('\n');
  ASSERT_NE(line, std::string::npos) << shared;
  EXPECT_EQ(shared.substr(0, line), "Beat 5678 on Forest Pass") << "the stage by its display name";
  std::string why;
  EXPECT_EQ(ChallengeLink::Parse(shared.substr(line + 1), why), (Challenge{"forest", 4000000000u, 5678})) << why;
}

} // namespace
