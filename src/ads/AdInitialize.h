// The game's one advertising controller: starts the ad SDK, keeps an interstitial and a rewarded
// ad loaded (retrying failed loads with a back-off), owns the banner, mutes the game while an ad
// covers the screen, and continues the failed level when a rewarded ad pays out.
// Lives for the whole process; copies arriving with a reloaded scene remove themselves.
#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/behaviour.h"

namespace platform {
class AdMediation;
}

class AdInitialize : public platform::Cloneable<AdInitialize, platform::Behaviour> {
 public:
  // The single live controller, or null. Written only by the controller itself.
  static inline AdInitialize* _instance = nullptr;

  std::string interstitialAdId;
  int32_t retryAttempt = 0;
  std::string rewardedAdId;
  int32_t rewardedRetryAttempt = 0;
  std::string bannerAdUnitId;

  AdInitialize();
  AdInitialize(const AdInitialize& o);
  ~AdInitialize() override;

  void Awake() override;

  // Called by the game through _instance.
  void ShowInterstitial();
  void ShowRewardedAd();
  bool RewardedAdReady();
  void ShowBannerAd();
  void HideBannerAd();

  // Also scheduled by name for the retry back-off.
  void LoadInterstitial();
  void LoadRewardedAd();

  // SDK event handlers; error codes are received and ignored.
  void OnInterstitialLoadedEvent(const std::string& adUnitId);
  void OnInterstitialFailedEvent(const std::string& adUnitId, int errorCode);
  void InterstitialFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
  void OnInterstitialDismissedEvent(const std::string& adUnitId);
  void OnRewardedAdLoadedEvent(const std::string& adUnitId);
  void OnRewardedAdFailedEvent(const std::string& adUnitId, int errorCode);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId);
  void OnRewardedAdClickedEvent(const std::string& adUnitId);
  void OnRewardedAdDismissedEvent(const std::string& adUnitId);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const std::string& label, int amount);

 private:
  void OnSdkInitialized();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();
  platform::AdMediation* sdk() const;
  void setVolume(float v);
};
