/*
 * Drives the local ad network by hand, passing game time to update() and reading back what it
 * delivers. The fixture wires the network's callbacks to one list, got, so a test can compare
 * content and order together. A request only queues its answer and a later update() delivers it,
 * which is why many tests check that got is empty right after a call. State such as overlay() and
 * isRewardedReady() is read directly and can change before the matching callback arrives. Time is
 * the fixture's t, which makeInitialized sets and the tests advance as they call update().
 */
#include "platform/services/ad_mediation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services_test_support.h"

using platform::AdKind;
using platform::BannerPosition;
using platform::LocalAdNetwork;
using platform::Rgba;
using platform::Settings;
using services_test::EventCapture;
using services_test::LogCapture;

namespace {

const std::string kUnit = "0123456789abcdef";

// Builds the exact text that EventCapture holds for an ad event, so the order of the keys matters:
// adEvent("banner", "show") gives "ev":"ad","kind":"banner","action":"show".
std::string adEvent(const std::string& kind, const std::string& action) {
  return "\"ev\":\"ad\",\"kind\":\"" + kind + "\",\"action\":\"" + action + "\"";
}

// A network with every event recorded as "<event>:<unit>[:<extra>]" in delivery order.
class AdNetworkTest : public ::testing::Test {
 protected:
  void make(double latency = 1.0, double failureRate = 0.0, uint64_t seed = 7) {
    // The settings are written before the network is constructed from them, so a test that wants
    // another value has to set it before calling make().
    settings.set("ads.load_latency_s", std::to_string(latency));
    settings.set("ads.load_failure_rate", std::to_string(failureRate));
    net = std::make_unique<LocalAdNetwork>(settings, seed);
    auto& e = net->events();
    auto rec = [this](const char* name) {
      // The inner lambda copies this and name, so it stays valid after rec goes out of scope; name
      // points to a string literal, which outlives both.
      return [this, name](const std::string& unit) { got.push_back(std::string(name) + ":" + unit); };
    };
    auto recErr = [this](const char* name) {
      return [this, name](const std::string& unit, int code) {
        got.push_back(std::string(name) + ":" + unit + ":" + std::to_string(code));
      };
    };
    e.interstitialLoaded = rec("iLoaded");
    e.interstitialLoadFailed = recErr("iLoadFailed");
    e.interstitialDisplayFailed = recErr("iDisplayFailed");
    e.interstitialHidden = rec("iHidden");
    e.rewardedLoaded = rec("rLoaded");
    e.rewardedLoadFailed = recErr("rLoadFailed");
    e.rewardedDisplayFailed = recErr("rDisplayFailed");
    e.rewardedDisplayed = rec("rDisplayed");
    e.rewardedClicked = rec("rClicked");
    e.rewardedHidden = rec("rHidden");
    e.rewardedReceivedReward = [this](const std::string& unit, const std::string& label, int amount) {
      got.push_back("rReward:" + unit + ":" + label + ":" + std::to_string(amount));
    };
    net->setInitializedCallback([this] { got.push_back("init"); });
  }

  // Initialised at game time 0.1; `t` is then the current game time.
  void makeInitialized(double latency = 1.0, double failureRate = 0.0, uint64_t seed = 7) {
    make(latency, failureRate, seed);
    net->setSdkKey(std::string(86, 'k'));
    net->initialize();
    // The first update only starts the clock. Initialisation is due 0.1 s later, at the second
    // one.
    net->update(0);
    net->update(t = 0.1);
    EXPECT_EQ(got, std::vector<std::string>{"init"});
    // Removes "init", so a test sees only the callbacks it causes itself.
    got.clear();
  }

  void loadRewardedReady() {
    net->loadRewarded(kUnit);
    // One second matches the default latency of make(); with a longer one the assertion below
    // fails.
    net->update(t += 1.0);
    ASSERT_TRUE(net->isRewardedReady(kUnit));
    got.clear();
  }

  Settings settings;
  std::unique_ptr<LocalAdNetwork> net;
  std::vector<std::string> got;
  double t = 0;
};

TEST_F(AdNetworkTest, InitialisationCompletesInUpdateAfterATenthOfASecond) {
  make();
  net->initialize();
  net->initialize();  // a second call starts nothing more
  EXPECT_TRUE(got.empty());
  net->update(0.0);
  // Halfway through the tenth of a second, so an initialisation that merely waited for a second
  // update would show here.
  net->update(0.05);
  EXPECT_TRUE(got.empty());
  EXPECT_FALSE(net->initialized());
  net->update(0.1);
  EXPECT_EQ(got, std::vector<std::string>{"init"});
  net->update(5.0);
  EXPECT_EQ(got.size(), 1u);
}

TEST_F(AdNetworkTest, RequestsBeforeTheFirstFrameCountFromTheFirstFrame) {
  make();
  net->initialize();
  net->update(100.0);  // services created long after game time 0
  EXPECT_TRUE(got.empty());
  // Due 0.1 s after the first frame at 100.0. Counted from game time 0, it would already have
  // fired in the update before.
  net->update(100.1);
  EXPECT_EQ(got, std::vector<std::string>{"init"});
}

TEST_F(AdNetworkTest, LoadOutcomeArrivesOnlyInUpdateAfterTheLatency) {
  makeInitialized(1.0);
  EventCapture events;
  net->loadInterstitial(kUnit);
  net->loadInterstitial(kUnit);  // already loading: no second outcome
  EXPECT_TRUE(got.empty());
  EXPECT_FALSE(net->isInterstitialReady(kUnit));
  // t itself is not advanced, so both updates count from the request at 0.1: the answer is due at
  // 1.1, and this call stops at 1.09.
  net->update(t + 0.99);
  EXPECT_TRUE(got.empty());
  EXPECT_FALSE(net->isInterstitialReady(kUnit));
  net->update(t + 1.0);
  EXPECT_EQ(got, std::vector<std::string>{"iLoaded:" + kUnit});
  EXPECT_TRUE(net->isInterstitialReady(kUnit));
  EXPECT_FALSE(net->isRewardedReady(kUnit)) << "kinds keep separate units";
  // Each request is recorded, so two calls give two "load" events although only one answer
  // follows.
  EXPECT_EQ(events.fields, (std::vector<std::string>{adEvent("interstitial", "load"), adEvent("interstitial", "load"),
                                                     adEvent("interstitial", "loaded")}));
}

TEST_F(AdNetworkTest, AnswersNotYetDueWaitInOrderBesideOnesDelivered) {
  // Four answers queued at staggered times: each update delivers exactly the due ones, in the
  // order they fall due, and keeps the rest for later.
  makeInitialized(1.0);
  // Requested at 0.1, so due at 1.1. b is asked for at 0.35 and due at 1.35; c and d are both
  // asked for at 0.6 and due at 1.6, where the order of the requests decides. The updates below
  // run at 1.1, 1.35, 1.55 and 1.6.
  net->loadInterstitial("a");
  net->update(t += 0.25);
  net->loadRewarded("b");
  net->update(t += 0.25);
  net->loadInterstitial("c");
  net->loadRewarded("d");
  net->update(t += 0.5);  // a is due
  EXPECT_EQ(got, std::vector<std::string>{"iLoaded:a"});
  net->update(t += 0.25);  // b is due
  EXPECT_EQ(got, (std::vector<std::string>{"iLoaded:a", "rLoaded:b"}));
  net->update(t += 0.2);  // c and d are not due yet
  EXPECT_EQ(got.size(), 2u);
  net->update(t += 0.05);
  EXPECT_EQ(got, (std::vector<std::string>{"iLoaded:a", "rLoaded:b", "iLoaded:c", "rLoaded:d"}));
  net->update(t += 5.0);
  EXPECT_EQ(got.size(), 4u) << "each answer arrives once";
}

TEST_F(AdNetworkTest, FailedLoadsCarryTheNoFillCodeAndLeaveTheUnitUnready) {
  // A failure rate of 1 makes every load fail, so the result does not depend on the seed.
  makeInitialized(0.5, 1.0);
  EventCapture events;
  net->loadRewarded(kUnit);
  net->update(t += 0.5);
  EXPECT_EQ(got, std::vector<std::string>{"rLoadFailed:" + kUnit + ":" + std::to_string(platform::ad_error::kNoFill)});
  EXPECT_FALSE(net->isRewardedReady(kUnit));
  EXPECT_EQ(events.fields, (std::vector<std::string>{adEvent("rewarded", "load"), adEvent("rewarded", "failed")}));
  // A failed unit can be loaded again.
  got.clear();
  net->loadRewarded(kUnit);
  net->update(t += 0.5);
  EXPECT_EQ(got.size(), 1u);
}

TEST_F(AdNetworkTest, FailureDrawsAreSeededAndMixed) {
  auto outcomes = [this](uint64_t seed) {
    // Needed before makeInitialized, which expects got to hold "init" and nothing else.
    got.clear();
    makeInitialized(0.0, 0.5, seed);
    std::string s;
    for (int i = 0; i < 40; ++i) {
      net->loadInterstitial(kUnit);
      net->update(t += 0.1);
      // rfind with position 0 tests for a prefix, so this reads the newest entry as loaded or
      // failed.
      s += got.back().rfind("iLoaded", 0) == 0 ? 'L' : 'F';
      if (net->isInterstitialReady(kUnit)) {
        // Shows and closes the loaded ad to use it up, so the next round starts a new load.
        net->showInterstitial(kUnit);
        net->closeOverlay();
      }
      // Delivers the hidden callback now, so in the next round the last entry of got is the load's
      // answer.
      net->update(t += 0.1);
    }
    return s;
  };
  std::string a = outcomes(11);
  // The second call builds a new network from the same seed, and all 40 outcomes must repeat in
  // order.
  EXPECT_EQ(a, outcomes(11));
  EXPECT_NE(a.find('L'), std::string::npos);
  EXPECT_NE(a.find('F'), std::string::npos);
}

TEST_F(AdNetworkTest, LoadBeforeInitialisationFailsInUpdate) {
  make();
  net->loadInterstitial(kUnit);
  EXPECT_TRUE(got.empty());
  // The latency of 1 s does not apply here: the refusal is due at the very first update.
  net->update(0.0);
  EXPECT_EQ(got, std::vector<std::string>{"iLoadFailed:" + kUnit + ":" +
                                          std::to_string(platform::ad_error::kNotInitialized)});
}

TEST_F(AdNetworkTest, ARequestFromInsideACallbackWaitsForTheNextUpdate) {
  // A handler that reloads at once on every failure must not spin inside one update.
  makeInitialized(0.0, 1.0);
  int failures = 0;
  // Replaces the recorder, so these failures are counted and do not appear in got.
  net->events().interstitialLoadFailed = [&](const std::string& unit, int) {
    if (++failures < 10) net->loadInterstitial(unit);  // bounded, so a spinning update fails, not hangs
  };
  net->loadInterstitial(kUnit);
  net->update(t += 0.1);
  // With a latency of 0 the reload made inside the handler is due at once, so the count stays at 1
  // only if update() leaves new requests for its next call.
  EXPECT_EQ(failures, 1);
  net->update(t += 0.1);
  EXPECT_EQ(failures, 2);
}

TEST_F(AdNetworkTest, RewardedAdPaysOnlyAfterTheCountdownThenHides) {
  makeInitialized();
  loadRewardedReady();
  EventCapture events;

  net->showRewarded(kUnit);
  EXPECT_FALSE(net->isRewardedReady(kUnit)) << "a shown ad must be reloaded";
  const auto& ov = net->overlay();
  EXPECT_TRUE(ov.visible);
  EXPECT_EQ(ov.kind, AdKind::Rewarded);
  EXPECT_FALSE(ov.closable);
  EXPECT_DOUBLE_EQ(ov.secondsLeft, 5.0);
  EXPECT_FALSE(ov.title.empty());
  EXPECT_TRUE(got.empty()) << "displayed is delivered in update";

  net->update(t += 1.0);
  EXPECT_EQ(got, std::vector<std::string>{"rDisplayed:" + kUnit});
  EXPECT_DOUBLE_EQ(net->overlay().secondsLeft, 4.0);

  // 4.9 s have now passed, so 0.1 s of the countdown is left.
  net->update(t += 3.9);
  EXPECT_FALSE(net->closeOverlay()) << "closing before the countdown is refused";
  EXPECT_TRUE(net->overlay().visible);
  // Passes no time but would deliver a reward that the refused close had queued by mistake.
  net->update(t += 0.0);
  EXPECT_EQ(got.size(), 1u) << "a refused close pays nothing";

  // Frame-sized steps must still reach the end of the countdown exactly.
  for (int i = 0; i < 3; ++i) net->update(t += 1.0 / 30.0);
  EXPECT_TRUE(net->overlay().closable);
  EXPECT_TRUE(net->closeOverlay());
  EXPECT_FALSE(net->overlay().visible);
  EXPECT_FALSE(net->closeOverlay()) << "nothing left to close";
  EXPECT_EQ(got.size(), 1u) << "reward and hidden wait for update";

  net->update(t += 1.0 / 30.0);
  // The reward comes before hidden, so a handler that resumes the game on hidden already knows
  // whether the player was paid.
  EXPECT_EQ(got, (std::vector<std::string>{"rDisplayed:" + kUnit,
                                           "rReward:" + kUnit + ":" + LocalAdNetwork::kRewardLabel + ":1",
                                           "rHidden:" + kUnit}));
  // The event order differs from the callbacks: "closed" is recorded ahead of "reward".
  EXPECT_EQ(events.fields, (std::vector<std::string>{adEvent("rewarded", "show"), adEvent("rewarded", "closed"),
                                                     adEvent("rewarded", "reward")}));
}

TEST_F(AdNetworkTest, InterstitialClosesAtOnceOrAfterItsMinimum) {
  for (double minimum : {0.0, 2.0}) {
    SCOPED_TRACE(minimum);
    settings.set("ads.interstitial_min_s", std::to_string(minimum));
    // The first round leaves entries behind, and makeInitialized would fail on them.
    got.clear();
    makeInitialized();
    net->loadInterstitial(kUnit);
    net->update(t += 1.0);
    got.clear();
    EventCapture events;
    net->showInterstitial(kUnit);
    EXPECT_EQ(net->overlay().kind, AdKind::Interstitial);
    // With a minimum of 0 the close below must work without any update after the show.
    if (minimum > 0) {
      EXPECT_FALSE(net->closeOverlay());
      net->update(t += minimum);
    }
    EXPECT_TRUE(net->closeOverlay());
    EXPECT_TRUE(got.empty());
    net->update(t += 0.1);
    EXPECT_EQ(got, std::vector<std::string>{"iHidden:" + kUnit});
    EXPECT_EQ(events.fields,
              (std::vector<std::string>{adEvent("interstitial", "show"), adEvent("interstitial", "closed")}));
  }
}

TEST_F(AdNetworkTest, ShowingWhatCannotShowFiresDisplayFailedInUpdate) {
  makeInitialized();
  EventCapture events;
  net->showInterstitial(kUnit);  // never loaded
  net->showRewarded(kUnit);
  EXPECT_TRUE(got.empty());
  EXPECT_FALSE(net->overlay().visible);
  net->update(t += 0.1);
  const std::string notReady = std::to_string(platform::ad_error::kNotReady);
  EXPECT_EQ(got, (std::vector<std::string>{"iDisplayFailed:" + kUnit + ":" + notReady,
                                           "rDisplayFailed:" + kUnit + ":" + notReady}));
  EXPECT_TRUE(events.fields.empty()) << "nothing went on screen";

  // A second ad while one covers the screen fails too, and the first stays.
  net->loadInterstitial(kUnit);
  net->update(t += 1.0);
  // Waits another second and clears got, so both units are now ready and the failures from above
  // are gone.
  loadRewardedReady();
  net->showRewarded(kUnit);
  net->showInterstitial(kUnit);
  net->update(t += 0.1);
  // Only the last entry is compared, because the rewarded ad's own callback also lands in got.
  EXPECT_EQ(got.back(), "iDisplayFailed:" + kUnit + ":" + std::to_string(platform::ad_error::kAlreadyShowing));
  EXPECT_EQ(net->overlay().kind, AdKind::Rewarded);
  EXPECT_TRUE(net->isInterstitialReady(kUnit)) << "a failed show does not use up the ad";
}

TEST_F(AdNetworkTest, BannerIsCreatedHiddenAndShownOrHiddenOnRequest) {
  makeInitialized();
  EventCapture events;
  net->showBanner(kUnit);  // before create: nothing
  net->createBanner(kUnit, BannerPosition::BottomCenter);
  net->setBannerBackgroundColor(kUnit, Rgba::white());
  // Creating and colouring the banner records no event, and neither does the show that came before
  // the banner existed.
  EXPECT_TRUE(events.fields.empty());
  const auto& b = net->banner();
  EXPECT_TRUE(b.created);
  EXPECT_FALSE(b.visible);
  EXPECT_EQ(b.position, BannerPosition::BottomCenter);
  EXPECT_EQ(b.background, Rgba::white());
  EXPECT_FALSE(b.text.empty());

  net->showBanner("ffffffffffffffff");  // another unit's banner does not exist
  EXPECT_FALSE(net->banner().visible);
  net->showBanner(kUnit);
  EXPECT_TRUE(net->banner().visible);
  net->hideBanner(kUnit);
  EXPECT_FALSE(net->banner().visible);
  EXPECT_TRUE(net->banner().created) << "the banner persists between calls";
  // One show and one hide: the call for the other unit left no event either.
  EXPECT_EQ(events.fields, (std::vector<std::string>{adEvent("banner", "show"), adEvent("banner", "hide")}));
}

TEST_F(AdNetworkTest, TheSdkKeyReachesNeitherLogNorEvents) {
  LogCapture logs;
  EventCapture events;
  const std::string key = "SecretKey_" + std::string(76, 'Q');
  // Half of the loads fail, so the key is looked for after loaded, failed and refused ads alike.
  make(0.1, 0.5);
  net->setSdkKey(key);
  net->initialize();
  for (int i = 0; i < 20; ++i) {
    // Each step of 0.2 s is longer than the latency and the initialisation time, so whatever one
    // round asks for is answered in the next.
    net->update(t += 0.2);
    if (!net->initialized()) continue;
    net->loadInterstitial(kUnit);
    net->loadRewarded(kUnit);
    // Shows an ad loaded in an earlier round; when none is ready, this takes the display-failed
    // path.
    net->showInterstitial(kUnit);
    net->closeOverlay();
  }
  // Without these two checks the loops below would pass on empty lists.
  ASSERT_FALSE(events.fields.empty());
  ASSERT_FALSE(logs.lines().empty());
  // Looks for the start of the key and not the whole of it, so a key cut short after those letters
  // is found too.
  for (const auto& f : events.fields) EXPECT_EQ(f.find("SecretKey"), std::string::npos) << f;
  for (const auto& l : logs.lines()) EXPECT_EQ(l.find("SecretKey"), std::string::npos) << l;
}

}  // namespace
