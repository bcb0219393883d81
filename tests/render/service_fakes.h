// Stand-ins for the ad network and the rate prompt whose on-screen state a test sets directly,
// and which record what the window loop asked of them.
#pragma once
#include <memory>
#include <vector>

#include "platform/services/services.h"

namespace render_test {

// Tests write adOverlay and bannerView directly, and overlay() and banner() return references to
// those fields, so an edit shows at the next read. The loading and showing calls do nothing and
// change neither field.
class FakeAds : public platform::AdMediation {
 public:
  platform::AdOverlay adOverlay;
  platform::BannerView bannerView;
  // Counts refused requests too: two calls with no overlay up leave it at 2.
  int closeRequests = 0;

  void setSdkKey(std::string) override {}
  void setInitializedCallback(std::function<void()>) override {}
  void initialize() override {}
  void loadInterstitial(const std::string&) override {}
  bool isInterstitialReady(const std::string&) const override { return false; }
  void showInterstitial(const std::string&) override {}
  void loadRewarded(const std::string&) override {}
  bool isRewardedReady(const std::string&) const override { return false; }
  void showRewarded(const std::string&) override {}
  void createBanner(const std::string&, platform::BannerPosition) override {}
  void setBannerBackgroundColor(const std::string&, platform::Rgba) override {}
  void showBanner(const std::string&) override {}
  void hideBanner(const std::string&) override {}
  void update(double) override {}
  const platform::AdOverlay& overlay() const override { return adOverlay; }
  const platform::BannerView& banner() const override { return bannerView; }
  bool closeOverlay() override {
    ++closeRequests;
    if (!adOverlay.visible || !adOverlay.closable) return false;
    // Resets the whole overlay, not just its visible flag, so a test must fill in every field
    // again before showing another.
    adOverlay = platform::AdOverlay{};
    return true;
  }
};

class FakeRate : public platform::RatePrompt {
 public:
  platform::RatePromptView promptView;
  std::vector<platform::RateChoice> choices;

  // Neither opens the prompt nor runs the callback.
  void showIfAllowed(std::function<void()>) override {}
  void showNow() override { promptView.visible = true; }
  void countCustomEvent() override {}
  void update(double) override {}
  const platform::RatePromptView& view() const override { return promptView; }
  void choose(platform::RateChoice c) override {
    // A choice counts only while the prompt is up, and making one hides it: showNow() followed by
    // two choose() calls records one entry.
    if (!promptView.visible) return;
    choices.push_back(c);
    promptView.visible = false;
  }
};

// Both out-pointers must be non-null. They are taken before ownership moves into the returned
// Services, and must not be used once the fakes it owns are destroyed.
inline platform::Services fakeServices(FakeAds** ads, FakeRate** rate) {
  platform::Services s;
  auto a = std::make_unique<FakeAds>();
  auto r = std::make_unique<FakeRate>();
  *ads = a.get();
  *rate = r.get();
  s.ads = std::move(a);
  s.rate = std::move(r);
  return s;
}

}  // namespace render_test
