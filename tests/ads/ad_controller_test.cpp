// The ad controller against the house-ad network in a running scene: load retries and their
// back-off, audio muting, the banner, and the one controller that outlives scene reloads.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <vector>

#include "ads_test_support.h"

using ads_test::AdSceneTest;
using ads_test::FlakyAds;

namespace {

constexpr int kFps = 30;
constexpr double kFrame = 1.0 / kFps;

// The wait before each retry: from a failure's arrival to the next load request.
std::vector<double> retryWaits(const std::vector<double>& failures, const std::vector<double>& loads) {
  std::vector<double> waits;
  for (double f : failures) {
    auto next = std::find_if(loads.begin(), loads.end(), [f](double t) { return t >= f; });
    if (next != loads.end()) waits.push_back(*next - f);
  }
  return waits;
}

void expectWaits(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_GE(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i)
    EXPECT_NEAR(got[i], want[i], kFrame + 1e-6) << "retry " << i + 1;
}

TEST_F(AdSceneTest, FailedInterstitialLoadsBackOffToSixtyFourSecondsAndASuccessStartsOver) {
  FlakyAds* flaky = nullptr;
  start([&](platform::Services& s) { flaky = useFlakyAds(s); });
  flaky->failRewarded = false;

  ASSERT_TRUE(runUntil([&] { return flaky->interstitialFailures.size() >= 8; }, 300 * kFps));
  expectWaits(retryWaits(flaky->interstitialFailures, flaky->interstitialLoads), {2, 4, 8, 16, 32, 64, 64});
  EXPECT_EQ(ctl()->retryAttempt, 8);

  // The retry after the eighth failure succeeds: the counter starts over.
  flaky->failInterstitials = false;
  ASSERT_TRUE(runUntil([&] { return ads().isInterstitialReady(ctl()->interstitialAdId); }, 70 * kFps));
  EXPECT_EQ(ctl()->retryAttempt, 0);

  // After a show and close the next load fails again, and waits 2 s as the first one did.
  flaky->failInterstitials = true;
  const size_t failuresBefore = flaky->interstitialFailures.size();
  ctl()->ShowInterstitial();
  ASSERT_TRUE(ads().closeOverlay());
  ASSERT_TRUE(runUntil([&] { return flaky->interstitialLoads.back() > flaky->interstitialFailures.back() &&
                                    flaky->interstitialFailures.size() > failuresBefore; },
                       10 * kFps));
  EXPECT_NEAR(flaky->interstitialLoads.back() - flaky->interstitialFailures.back(), 2.0, kFrame + 1e-6);
  EXPECT_EQ(ctl()->retryAttempt, 1);
}

struct KindCase {
  const char* name;
  bool failInterstitials;
};

std::ostream& operator<<(std::ostream& os, const KindCase& c) { return os << c.name; }

class RetryCounters : public AdSceneTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(RetryCounters, EachAdKindCountsItsOwnFailures) {
  const bool failInterstitials = GetParam().failInterstitials;
  FlakyAds* flaky = nullptr;
  start([&](platform::Services& s) { flaky = useFlakyAds(s); });
  flaky->failInterstitials = failInterstitials;
  flaky->failRewarded = !failInterstitials;

  auto& failing = failInterstitials ? flaky->interstitialFailures : flaky->rewardedFailures;
  ASSERT_TRUE(runUntil([&] { return failing.size() >= 4; }, 60 * kFps));
  const auto& loads = failInterstitials ? flaky->interstitialLoads : flaky->rewardedLoads;
  expectWaits(retryWaits(failing, loads), {2, 4, 8});

  const int32_t failingCount = failInterstitials ? ctl()->retryAttempt : ctl()->rewardedRetryAttempt;
  const int32_t otherCount = failInterstitials ? ctl()->rewardedRetryAttempt : ctl()->retryAttempt;
  EXPECT_EQ(failingCount, 4);
  EXPECT_EQ(otherCount, 0);
  EXPECT_EQ(failInterstitials ? ctl()->RewardedAdReady() : ads().isInterstitialReady(ctl()->interstitialAdId), true)
      << "the other kind loaded at its first try";
  // The other kind was asked to load exactly once: nothing retried it.
  EXPECT_EQ((failInterstitials ? flaky->rewardedLoads : flaky->interstitialLoads).size(), 1u);

  // A load that succeeds at last starts the failing kind's count over.
  flaky->failInterstitials = flaky->failRewarded = false;
  ASSERT_TRUE(runUntil([&] { return ads().isInterstitialReady(ctl()->interstitialAdId) && ctl()->RewardedAdReady(); },
                       20 * kFps));
  EXPECT_EQ(failInterstitials ? ctl()->retryAttempt : ctl()->rewardedRetryAttempt, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RetryCounters,
                         ::testing::Values(KindCase{"interstitial", true}, KindCase{"rewarded", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdSceneTest, AFailedDisplayAsksForANewLoadAtOnceWithoutTouchingTheCounter) {
  FlakyAds* flaky = nullptr;
  start([&](platform::Services& s) { flaky = useFlakyAds(s); });
  ASSERT_TRUE(runUntil([&] { return flaky->rewardedFailures.size() >= 2; }, 20 * kFps));
  const size_t loadsBefore = flaky->rewardedLoads.size();
  const int32_t attempts = ctl()->rewardedRetryAttempt;

  ctl()->ShowRewardedAd();  // nothing is ready: the network reports a failed display
  rig.frames(1);
  ASSERT_EQ(flaky->rewardedLoads.size(), loadsBefore + 1);
  EXPECT_NEAR(flaky->rewardedLoads.back(), rig.scene.time().time, 1e-9) << "asked in the same frame";
  EXPECT_EQ(ctl()->rewardedRetryAttempt, attempts);
}

TEST_F(AdSceneTest, TheSoundIsOffOnlyWhileAnAdCoversTheScreen) {
  start();
  // Before the SDK is up nothing is ready: no interstitial, no muting.
  ctl()->ShowInterstitial();
  EXPECT_EQ(volume(), 1);
  EXPECT_FALSE(ads().overlay().visible);
  // A rewarded ad is asked for without a readiness test, so the sound goes off all the same.
  ctl()->ShowRewardedAd();
  EXPECT_EQ(volume(), 0);
  rig.frames(3);
  EXPECT_EQ(volume(), 0) << "a failed display does not restore the sound";
  rig.mixer.listenerVolume = 1;

  ASSERT_TRUE(runUntil([&] { return ctl()->RewardedAdReady() && ads().isInterstitialReady(ctl()->interstitialAdId); },
                       3 * kFps));

  ctl()->ShowInterstitial();
  EXPECT_EQ(volume(), 0);
  EXPECT_EQ(ads().overlay().kind, platform::AdKind::Interstitial);
  ASSERT_TRUE(ads().closeOverlay());
  rig.frames(1);
  EXPECT_EQ(volume(), 1);
  EXPECT_TRUE(runUntil([&] { return ads().isInterstitialReady(ctl()->interstitialAdId); }, 2 * kFps))
      << "the close asks for the next interstitial";

  ctl()->ShowRewardedAd();
  EXPECT_EQ(volume(), 0);
  EXPECT_EQ(ads().overlay().kind, platform::AdKind::Rewarded);
  rig.frames(5 * kFps + 1);
  EXPECT_EQ(volume(), 0);
  ASSERT_TRUE(ads().closeOverlay());
  rig.frames(1);  // the reward, then the close: no game controller in this scene to continue
  EXPECT_EQ(volume(), 1);
  EXPECT_FALSE(ctl()->RewardedAdReady());
  EXPECT_TRUE(runUntil([&] { return ctl()->RewardedAdReady(); }, 2 * kFps)) << "the close asks for the next one";
}

TEST_F(AdSceneTest, TheSdkStartsOnceAndTheBannerWaitsWhiteAtTheBottom) {
  start();
  const auto& banner = ads().banner();
  ASSERT_TRUE(runUntil([&] { return banner.created; }, kFps));
  EXPECT_EQ(banner.position, platform::BannerPosition::BottomCenter);
  EXPECT_EQ(banner.background, platform::Rgba(1, 1, 1, 1));
  EXPECT_FALSE(banner.visible);
  ctl()->ShowBannerAd();
  EXPECT_TRUE(banner.visible);
  ctl()->HideBannerAd();
  EXPECT_FALSE(banner.visible);

  const std::string key = settings.get("ads.sdk_key", "");
  ASSERT_FALSE(key.empty());
  for (const auto& line : platform::log().captured()) EXPECT_EQ(line.find(key), std::string::npos) << line;
}

TEST_F(AdSceneTest, OneControllerOutlivesReloadsAndLaterCopiesRemoveThemselves) {
  start();
  ASSERT_TRUE(runUntil([&] { return ads().banner().created; }, kFps));
  AdInitialize* first = ctl();
  ASSERT_NE(first, nullptr);
  for (int reload = 0; reload < 2; ++reload) {
    rig.scene.RequestReload();
    rig.frames(2);
  }
  EXPECT_EQ(rig.scene.loadCount(), 3);
  int controllers = 0;
  for (const auto& o : rig.scene.objects())
    if (o->GetComponent<AdInitialize>()) ++controllers;
  EXPECT_EQ(controllers, 1);
  EXPECT_EQ(ctl(), first);
  EXPECT_TRUE(first->gameObject()->survivesReload());

  // The first controller still drives the SDK, which it started only once.
  first->ShowBannerAd();
  EXPECT_TRUE(ads().banner().visible);
  const auto lines = platform::log().captured();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("Ad SDK initialised")), 1);
  EXPECT_TRUE(runUntil([&] { return first->RewardedAdReady(); }, 2 * kFps));
}

TEST(AdControllerWithoutServices, MutesForARewardedAdButOtherwiseDoesNothing) {
  platform::HeadlessRig rig;
  rig.scene.Load([](platform::Scene& s) { buildAdController(s); });
  rig.frames(1);
  AdInitialize* c = AdInitialize::_instance;
  ASSERT_NE(c, nullptr);
  c->ShowInterstitial();
  c->ShowBannerAd();
  c->HideBannerAd();
  EXPECT_FALSE(c->RewardedAdReady());
  EXPECT_EQ(rig.mixer.listenerVolume, 1);
  c->ShowRewardedAd();
  EXPECT_EQ(rig.mixer.listenerVolume, 0);
}

TEST(AdControllerLifetime, TheInstanceIsClearedWithItsScene) {
  {
    platform::HeadlessRig rig;
    rig.scene.Load([](platform::Scene& s) { buildAdController(s); });
    rig.frames(1);
    EXPECT_NE(AdInitialize::_instance, nullptr);
  }
  EXPECT_EQ(AdInitialize::_instance, nullptr);
}

}  // namespace

// A failed display and a close without a reward: what each leaves behind, the sound included.
TEST_F(AdSceneTest, AFailedInterstitialDisplayReloadsAtOnceAndARewardlessCloseStillRestoresTheSound) {
  FlakyAds* flaky = nullptr;
  start([&](platform::Services& s) { flaky = useFlakyAds(s); });
  flaky->failInterstitials = flaky->failRewarded = false;
  rig.frames(3 * kFps);  // both kinds loaded once, counters back at 0

  const size_t interstitialLoads = flaky->interstitialLoads.size();
  rig.mixer.listenerVolume = 0;
  ctl()->InterstitialFailedToDisplayEvent(ctl()->interstitialAdId, -1);
  ASSERT_EQ(flaky->interstitialLoads.size(), interstitialLoads + 1) << "a new load at once";
  EXPECT_EQ(ctl()->retryAttempt, 0) << "not counted as a failed load";
  EXPECT_EQ(volume(), 0) << "only a close or a reward restores the sound";

  const size_t rewardedLoads = flaky->rewardedLoads.size();
  ctl()->ShowRewardedAd();
  ASSERT_EQ(volume(), 0);
  ctl()->OnRewardedAdDismissedEvent(ctl()->rewardedAdId);  // closed before any reward
  EXPECT_EQ(volume(), 1);
  EXPECT_EQ(flaky->rewardedLoads.size(), rewardedLoads + 1) << "the close asks for the next one";
  EXPECT_EQ(ctl()->rewardedRetryAttempt, 0);
}
