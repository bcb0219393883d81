// Sharing and the rate prompt as a player meets them in the whole game: the share buttons on the
// panels that follow a burst, and the prompt once enough levels have been completed.
#include <algorithm>
#include <vector>

#include "game_fixture.h"
#include "platform/services/services.h"

namespace {

bool active(platform::GameObject* g) { return g && g->activeInHierarchy(); }

class KeptShares : public platform::ShareSheet {
 public:
  void share(const platform::ShareRequest& r) override { requests.push_back(r); }
  std::vector<platform::ShareRequest> requests;
};

class SharePlayTest : public GameTest {
 protected:
  KeptShares* keepShares() {
    auto kept = std::make_unique<KeptShares>();
    KeptShares* k = kept.get();
    session_->services().share = std::move(kept);
    return k;
  }
  void missBesideTheTarget() {
    ASSERT_TRUE(runUntil([this] { return ball()->game_started == 0 && active(ball()->gameObject()); }));
    stopAt(3.0f, 5);
  }
};

}  // namespace

TEST_F(SharePlayTest, ThePanelsAfterABurstShareItsScreenshot) {
  struct Case {
    const char* what;
    int bursts;  // level 2 asks for 3
    bool miss;
    const char* panel;
    const char* button;
    bool attached;
  };
  for (Case c : {Case{"level complete", 3, false, "LevelCompletePanel", "LevelCompleteShareButton", true},
                 Case{"failure after a burst", 1, true, "Death_panel", "DeathShareButton", true},
                 Case{"failure before any burst", 0, true, "Death_panel", "DeathShareButton", false}}) {
    SCOPED_TRACE(c.what);
    start({2, 0, 10});
    play();
    KeptShares* shares = keepShares();
    for (int i = 0; i < c.bursts; ++i) burstOne();
    if (c.miss) missBesideTheTarget();
    ASSERT_TRUE(runUntil([&] { return active(find(c.panel)); }, 150));
    ASSERT_TRUE(clickButton(c.button));
    ASSERT_EQ(shares->requests.size(), 1u);
    const platform::ShareRequest& r = shares->requests[0];
    EXPECT_EQ(r.subject, "Splodge Pop");
    if (c.attached) {
      ASSERT_TRUE(r.file.has_value());
      EXPECT_EQ(*r.file, session_->device().dataDir + "/screenshot.png");
      const auto& asked = session_->device().pendingCaptures();  // the burst's capture, not drawn headless
      EXPECT_NE(std::find(asked.begin(), asked.end(), *r.file), asked.end());
    } else {
      EXPECT_FALSE(r.file.has_value());
    }
    TearDown();
    SetUp();
  }
}
