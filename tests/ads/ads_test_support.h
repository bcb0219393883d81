// A headless scene with the ad controller and the services we ship, ticked every frame, plus an
// ad network whose loads fail or succeed on demand.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/scratch_dir.h"

#include "ads/AdInitialize.h"
#include "content/ui/ui_content.h"
#include "levelflow/GlobalVariables.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/services.h"
#include "platform/testing/headless_rig.h"

namespace ads_test {

// Folders named after this program's tests.
class ScratchDir : public ::ScratchDir {
 public:
  ScratchDir() : ::ScratchDir("ads") {}
};

// Two house-ad networks behind one face: loads of a kind marked as failing go to a network that
// fails every load, the others to one that never does. Showing, readiness and the banner are the
// reliable network's. Records the game time of every load request and every failure it passes on.
class FlakyAds : public platform::AdMediation {
 public:
  explicit FlakyAds(const platform::Settings& base) : failing_(withRate(base, "1"), 11), good_(withRate(base, "0"), 12) {
    forward(failing_);
    forward(good_);
  }

  bool failInterstitials = true;
  bool failRewarded = true;
  std::vector<double> interstitialLoads, rewardedLoads, interstitialFailures, rewardedFailures;

  void setSdkKey(std::string key) override {
    failing_.setSdkKey(key);
    good_.setSdkKey(key);
  }
  void setInitializedCallback(std::function<void()> done) override { good_.setInitializedCallback(std::move(done)); }
  void initialize() override {
    failing_.initialize();
    good_.initialize();
  }
  void loadInterstitial(const std::string& unit) override {
    interstitialLoads.push_back(now_);
    (failInterstitials ? failing_ : good_).loadInterstitial(unit);
  }
  bool isInterstitialReady(const std::string& unit) const override { return good_.isInterstitialReady(unit); }
  void showInterstitial(const std::string& unit) override { good_.showInterstitial(unit); }
  void loadRewarded(const std::string& unit) override {
    rewardedLoads.push_back(now_);
    (failRewarded ? failing_ : good_).loadRewarded(unit);
  }
  bool isRewardedReady(const std::string& unit) const override { return good_.isRewardedReady(unit); }
  void showRewarded(const std::string& unit) override { good_.showRewarded(unit); }
  void createBanner(const std::string& unit, platform::BannerPosition p) override { good_.createBanner(unit, p); }
  void setBannerBackgroundColor(const std::string& unit, platform::Rgba c) override {
    good_.setBannerBackgroundColor(unit, c);
  }
  void showBanner(const std::string& unit) override { good_.showBanner(unit); }
  void hideBanner(const std::string& unit) override { good_.hideBanner(unit); }
  void update(double gameTime) override {
    now_ = gameTime;
    failing_.update(gameTime);  // first, so that both networks are up when the game hears of it
    good_.update(gameTime);
  }
  const platform::AdOverlay& overlay() const override { return good_.overlay(); }
  const platform::BannerView& banner() const override { return good_.banner(); }
  bool closeOverlay() override { return good_.closeOverlay(); }

 private:
  static platform::Settings withRate(platform::Settings s, const char* rate) {
    s.set("ads.load_failure_rate", rate);
    return s;
  }
  void forward(platform::LocalAdNetwork& n) {
    auto& e = n.events();
    e.interstitialLoaded = [this](const std::string& u) { if (events_.interstitialLoaded) events_.interstitialLoaded(u); };
    e.interstitialLoadFailed = [this](const std::string& u, int c) {
      interstitialFailures.push_back(now_);
      if (events_.interstitialLoadFailed) events_.interstitialLoadFailed(u, c);
    };
    e.interstitialDisplayFailed = [this](const std::string& u, int c) {
      if (events_.interstitialDisplayFailed) events_.interstitialDisplayFailed(u, c);
    };
    e.interstitialHidden = [this](const std::string& u) { if (events_.interstitialHidden) events_.interstitialHidden(u); };
    e.rewardedLoaded = [this](const std::string& u) { if (events_.rewardedLoaded) events_.rewardedLoaded(u); };
    e.rewardedLoadFailed = [this](const std::string& u, int c) {
      rewardedFailures.push_back(now_);
      if (events_.rewardedLoadFailed) events_.rewardedLoadFailed(u, c);
    };
    e.rewardedDisplayFailed = [this](const std::string& u, int c) {
      if (events_.rewardedDisplayFailed) events_.rewardedDisplayFailed(u, c);
    };
    e.rewardedDisplayed = [this](const std::string& u) { if (events_.rewardedDisplayed) events_.rewardedDisplayed(u); };
    e.rewardedClicked = [this](const std::string& u) { if (events_.rewardedClicked) events_.rewardedClicked(u); };
    e.rewardedHidden = [this](const std::string& u) { if (events_.rewardedHidden) events_.rewardedHidden(u); };
    e.rewardedReceivedReward = [this](const std::string& u, const std::string& l, int a) {
      if (events_.rewardedReceivedReward) events_.rewardedReceivedReward(u, l, a);
    };
  }

  platform::LocalAdNetwork failing_, good_;
  double now_ = 0;
};

class AdSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalVariables::ResetToDefaults();
    rig.device.dataDir = dir.str();
    ASSERT_TRUE(settings.loadFile(std::string(SPLODGE_SOURCE_DIR) + "/config/services.ini"));
    settings.set("ads.load_latency_s", "1");
    settings.set("ads.load_failure_rate", "0");
    settings.set("ads.interstitial_min_s", "0");
    settings.set("ads.reward_countdown_s", "5");
    platform::log().clearCaptured();
    platform::log().capture(true);
  }
  void TearDown() override {
    platform::log().capture(false);
    platform::log().clearCaptured();
  }

  // Services from the settings, `adjust`ed, ticked at the start of every frame; then a scene
  // that holds the ad controller (and whatever `extra` adds) on every load.
  void start(std::function<void(platform::Services&)> adjust = nullptr,
             std::function<void(platform::Scene&)> extra = nullptr) {
    std::string error;
    services = platform::makeLocalServices(settings, dir.str(), 7, nullptr, &error);
    ASSERT_TRUE(services) << error;
    if (adjust) adjust(*services);
    rig.scene.setServices(services.get());
    rig.scene.addFrameStartHook([this] { services->update(rig.scene.time().time, rig.scene.time().unscaledDeltaTime); });
    rig.scene.Load([extra](platform::Scene& s) {
      buildAdController(s);
      if (extra) extra(s);
    });
  }

  FlakyAds* useFlakyAds(platform::Services& s) {
    auto ads = std::make_unique<FlakyAds>(settings);
    FlakyAds* raw = ads.get();
    s.ads = std::move(ads);
    return raw;
  }

  bool runUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) rig.frames(1);
    return done();
  }

  static AdInitialize* ctl() { return AdInitialize::_instance; }
  platform::AdMediation& ads() { return *services->ads; }
  float volume() const { return rig.mixer.listenerVolume; }

  ScratchDir dir;
  platform::Settings settings;
  std::unique_ptr<platform::Services> services;
  platform::HeadlessRig rig;  // after the services: torn down first
};

}  // namespace ads_test
