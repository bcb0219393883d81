// Sharing the first burst's screenshot, the rate button and the rate prompt, against the
// services we ship (with the share sheet replaced by one that keeps what it was given).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/device.h"
#include "platform/services/services.h"
#include "screens/NativeShareScript.h"
#include "screens/RatePopUp.h"
#include "screens/RateScript.h"
#include "screens_test_support.h"

using screens_test::UiSceneTest;

namespace {

class KeptShares : public platform::ShareSheet {
 public:
  // Copies the request, so a test can still read it after the click that made it has returned.
  void share(const platform::ShareRequest& r) override { requests.push_back(r); }
  std::vector<platform::ShareRequest> requests;
};

class ShareAndRate : public UiSceneTest {
 protected:
  void SetUp() override {
    UiSceneTest::SetUp();
    // Loaded here and not in start(), so a test can override single values before the services are
    // built from them.
    ASSERT_TRUE(settings.loadFile(std::string(SPLODGE_SOURCE_DIR) + "/config/services.ini"));
  }

  // The UI with services; the rate prompt's conditions come from `settings`.
  void start() {
    rig.device.dataDir = dir.str();
    std::string error;
    // The services open links through this callback, so the pages they open can be read from
    // rig.device.openedUrls().
    services = platform::makeLocalServices(settings, dir.str(), 3, [this](const std::string& u) { rig.device.OpenURL(u); },
                                           &error);
    ASSERT_TRUE(services) << error;
    auto kept = std::make_unique<KeptShares>();
    // The plain pointer has to be taken before the move below, which hands ownership to the
    // services and leaves kept empty.
    shares = kept.get();
    services->share = std::move(kept);
    rig.scene.setServices(services.get());
    // Runs the services at the start of each frame, so their answers arrive only while a test runs
    // frames. Both this hook and the services must be in place before load(), which already runs
    // the first frame.
    rig.scene.addFrameStartHook([this] { services->update(rig.scene.time().time, rig.scene.time().unscaledDeltaTime); });
    load();
  }

  std::string storeUrl() const { return services->ids.storeUrl; }
  // The cast to a reference throws std::bad_cast if the services hold another kind of prompt, so a
  // test cannot go on with a wrong one.
  platform::LocalRatePrompt& prompt() { return dynamic_cast<platform::LocalRatePrompt&>(*services->rate); }

  platform::Settings settings;
  std::unique_ptr<platform::Services> services;
  // Not owned: it points into services->share, so it is null before start() and valid only as long
  // as that object lives.
  KeptShares* shares = nullptr;
};

TEST_F(ShareAndRate, ABurstTakesTheScreenshotAFewFramesLaterAndTheShareAttachesIt) {
  start();
  const std::string png = dir.str() + "/screenshot.png";

  // Before any burst: subject and text, no picture.
  click(ui.ShareButton);
  ASSERT_EQ(shares->requests.size(), 1u);
  EXPECT_FALSE(shares->requests[0].file.has_value());
  EXPECT_EQ(shares->requests[0].subject, "Splodge Pop");

  ui.nativeShare->ScreenshotNShare();
  rig.frames(8);  // 0.27 s: the splash is still spreading
  EXPECT_TRUE(rig.device.pendingCaptures().empty());
  EXPECT_TRUE(ui.nativeShare->filePath.empty());
  // Ten frames are about 0.33 s, so the capture is requested between 0.27 s and 0.33 s after the
  // burst.
  rig.frames(2);
  EXPECT_EQ(rig.device.pendingCaptures(), std::vector<std::string>{png});
  EXPECT_EQ(ui.nativeShare->filePath, png);

  click(ui.ShareButton);
  ASSERT_EQ(shares->requests.size(), 2u);
  EXPECT_EQ(shares->requests[1].file, png) << "attached by path, written or not";
  EXPECT_EQ(shares->requests[1].subject, "Splodge Pop");
}

TEST_F(ShareAndRate, TheChallengeIsOneSentenceAndTheStorePageOnTheNextLine) {
  start();
  click(ui.ShareButton);
  ASSERT_EQ(shares->requests.size(), 1u);
  const std::string& text = shares->requests[0].text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
  EXPECT_EQ(text, "Can you beat my score in this Jelly splashing game?\n" + storeUrl());
}

TEST_F(ShareAndRate, TheRateButtonOpensTheStorePage) {
  start();
  click(ui.RateButton);
  EXPECT_EQ(rig.device.openedUrls(), std::vector<std::string>{storeUrl()});
}

TEST_F(ShareAndRate, ThePromptAskedForAtTheStartReportsItsClose) {
  // These have to be set before start(). The zeros remove the waits for events and time, and a
  // minimum of 1 is met by this very start.
  settings.set("rate.min_app_starts", "1");
  settings.set("rate.min_custom_events", "0");
  settings.set("rate.min_play_seconds", "0");
  settings.set("rate.min_real_seconds", "0");
  start();
  rig.frames(1);
  ASSERT_TRUE(prompt().view().visible) << "the conditions hold, so the start shows it";
  EXPECT_FALSE(logged("Popup Closed -> Resume Game"));
  prompt().choose(platform::RateChoice::Later);
  rig.frames(1);
  EXPECT_TRUE(logged("Popup Closed -> Resume Game"));
}

TEST_F(ShareAndRate, AForcedPromptShowsOnTheFirstStartAndReportsNoClose) {
  start();  // the shipped conditions: not on a first start
  rig.frames(1);
  EXPECT_FALSE(prompt().view().visible);
  // Skips the conditions and shows the prompt during the call, so no frame is needed before the
  // next check.
  ui.ratePopUp->ForceShowPopup();
  EXPECT_TRUE(prompt().view().visible);
  prompt().choose(platform::RateChoice::Later);
  // One frame is enough for the close report in the test above, so after two frames a missing line
  // means that none is coming.
  rig.frames(2);
  EXPECT_FALSE(prompt().view().visible);
  EXPECT_FALSE(logged("Popup Closed -> Resume Game"));

  ui.ratePopUp->IncreaseCustomEvents();
  ui.ratePopUp->IncreaseCustomEvents();
  EXPECT_EQ(prompt().state().customEvents, 2);
}

TEST_F(UiSceneTest, WithoutServicesShareAndRateDoNothing) {
  load();
  ui.nativeShare->ScreenshotNShare();
  // As long as the wait that produces the capture in the burst test above.
  rig.frames(10);
  // There is nothing behind these buttons here, so each handler has to cope with absent services;
  // a crash would fail the test as surely as an opened page.
  click(ui.ShareButton);
  click(ui.RateButton);
  ui.ratePopUp->ForceShowPopup();
  ui.ratePopUp->IncreaseCustomEvents();
  EXPECT_TRUE(rig.device.openedUrls().empty());
  EXPECT_EQ(rig.device.pendingCaptures().size(), 1u) << "the screenshot itself is the device's";
}

}  // namespace
