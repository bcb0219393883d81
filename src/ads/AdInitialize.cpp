/*
 * Connects the game to the ad SDK through one controller that survives scene loads. Awake claims
 * the single instance, copies the ad unit ids and starts the SDK; its initialised callback then
 * hooks up the interstitial and rewarded events, requests a first ad of each kind and creates the
 * banner. From there the events drive the work: a failed load schedules a later retry, and a
 * dismissed ad requests the next one. Showing a full-screen ad mutes the listener, and dismissal
 * or a reward sets the volume back to 1.
 */
#include "ads/AdInitialize.h"

#include <algorithm>
#include <cmath>

#include "levelflow/Game_Controller.h"
#include "platform/audio/mixer.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene.h"
#include "platform/services/services.h"

namespace {

// 2, 4, 8, 16, 32, then 64 seconds for every later failure in a row.
double retryDelay(int32_t attempt) { return std::pow(2.0, std::min(6, attempt)); }

// SDK callbacks may arrive after the controller is gone (a test tearing its scene down): the
// wrapped handler then finds nobody rather than freed memory.
template <class... Args>
auto guarded(AdInitialize* controller, void (AdInitialize::*fn)(Args...)) {
  // The arguments pass through by reference: an answer copies no ad unit's name.
  return [self = platform::Ref<AdInitialize>(controller), fn](const std::decay_t<Args>&... args) {
    if (AdInitialize* alive = self) (alive->*fn)(args...);
  };
}

}  // namespace

AdInitialize::AdInitialize() {
  // Invoke finds its target by these strings, so they must match the names passed in the two
  // load-failed handlers.
  Register("LoadInterstitial", &AdInitialize::LoadInterstitial);
  Register("LoadRewardedAd", &AdInitialize::LoadRewardedAd);
}

// Beyond the base part, just the ids and retry counts are carried over. _instance is untouched, so
// a copy does not become the controller by being made.
AdInitialize::AdInitialize(const AdInitialize& o)
    : Cloneable(o),
      interstitialAdId(o.interstitialAdId),
      retryAttempt(o.retryAttempt),
      rewardedAdId(o.rewardedAdId),
      rewardedRetryAttempt(o.rewardedRetryAttempt),
      bannerAdUnitId(o.bannerAdUnitId) {}

AdInitialize::~AdInitialize() {
  // A duplicate destroyed by Awake also ends up here; without the test it would clear the pointer
  // to the surviving controller.
  if (_instance == this) _instance = nullptr;
}

// Looked up on each call and null when the scene has no services or the services have no ads, so
// callers from the game test it first.
platform::AdMediation* AdInitialize::sdk() const {
  platform::Services* s = scene().services();
  return s ? s->ads.get() : nullptr;
}

void AdInitialize::setVolume(float v) { scene().audio().listenerVolume = v; }

void AdInitialize::Awake() {
  // A second controller, for example from a scene loaded again, removes its own object and returns
  // before it can replace the first one's SDK callbacks.
  if (_instance && _instance != this) {
    scene().Destroy(gameObject());
    return;
  }
  _instance = this;
  scene().DontDestroyOnLoad(gameObject());

  platform::Services* services = scene().services();
  if (!services || !services->ads) return;
  // The ids must be in place before initialize(), because the handlers that follow it load ads and
  // create the banner with them.
  interstitialAdId = services->ids.interstitialAdId;
  rewardedAdId = services->ids.rewardedAdId;
  bannerAdUnitId = services->ids.bannerAdUnitId;

  platform::AdMediation& ads = *services->ads;
  // Set before initialize() so the answer finds its handler even if it comes during that call.
  ads.setInitializedCallback(guarded(this, &AdInitialize::OnSdkInitialized));
  ads.setSdkKey(services->ids.sdkKey);
  ads.initialize();
}

void AdInitialize::OnSdkInitialized() {
  scene().log().line("Ad SDK initialised");
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeBannerAds();
}

void AdInitialize::InitializeInterstitialAds() {
  // The handlers go in before the first load, so that its outcome, good or bad, reaches them and
  // keeps the cycle of loads going.
  platform::AdEvents& e = sdk()->events();
  e.interstitialLoaded = guarded(this, &AdInitialize::OnInterstitialLoadedEvent);
  e.interstitialLoadFailed = guarded(this, &AdInitialize::OnInterstitialFailedEvent);
  e.interstitialDisplayFailed = guarded(this, &AdInitialize::InterstitialFailedToDisplayEvent);
  e.interstitialHidden = guarded(this, &AdInitialize::OnInterstitialDismissedEvent);
  LoadInterstitial();
}

void AdInitialize::InitializeRewardedAds() {
  platform::AdEvents& e = sdk()->events();
  e.rewardedLoaded = guarded(this, &AdInitialize::OnRewardedAdLoadedEvent);
  e.rewardedLoadFailed = guarded(this, &AdInitialize::OnRewardedAdFailedEvent);
  e.rewardedDisplayFailed = guarded(this, &AdInitialize::OnRewardedAdFailedToDisplayEvent);
  e.rewardedDisplayed = guarded(this, &AdInitialize::OnRewardedAdDisplayedEvent);
  e.rewardedClicked = guarded(this, &AdInitialize::OnRewardedAdClickedEvent);
  e.rewardedHidden = guarded(this, &AdInitialize::OnRewardedAdDismissedEvent);
  e.rewardedReceivedReward = guarded(this, &AdInitialize::OnRewardedAdReceivedRewardEvent);
  LoadRewardedAd();
}

void AdInitialize::InitializeBannerAds() {
  platform::AdMediation* ads = sdk();
  ads->createBanner(bannerAdUnitId, platform::BannerPosition::BottomCenter);
  ads->setBannerBackgroundColor(bannerAdUnitId, platform::Rgba(1, 1, 1, 1));
}

// ---- called by the game ---------------------------------------------------------------

void AdInitialize::ShowInterstitial() {
  platform::AdMediation* ads = sdk();
  // Muting waits for a ready ad: with none to show, no dismissal would follow to bring the sound
  // back.
  if (ads && ads->isInterstitialReady(interstitialAdId)) {
    setVolume(0);
    ads->showInterstitial(interstitialAdId);
  }
}

void AdInitialize::ShowRewardedAd() {
  setVolume(0);
  if (platform::AdMediation* ads = sdk()) ads->showRewarded(rewardedAdId);
}

bool AdInitialize::RewardedAdReady() {
  platform::AdMediation* ads = sdk();
  return ads && ads->isRewardedReady(rewardedAdId);
}

void AdInitialize::ShowBannerAd() {
  if (platform::AdMediation* ads = sdk()) ads->showBanner(bannerAdUnitId);
}

void AdInitialize::HideBannerAd() {
  if (platform::AdMediation* ads = sdk()) ads->hideBanner(bannerAdUnitId);
}

void AdInitialize::LoadInterstitial() {
  if (platform::AdMediation* ads = sdk()) ads->loadInterstitial(interstitialAdId);
}

void AdInitialize::LoadRewardedAd() {
  if (platform::AdMediation* ads = sdk()) ads->loadRewarded(rewardedAdId);
}

// ---- interstitial events ----------------------------------------------------------------

void AdInitialize::OnInterstitialLoadedEvent(const std::string&) { retryAttempt = 0; }

void AdInitialize::OnInterstitialFailedEvent(const std::string&, int) {
  // Counted before the delay is worked out, so the first failure waits 2 s and the third in a row
  // 8 s. From the sixth on it stays at 64 s, until a successful load resets the count to 0.
  ++retryAttempt;
  Invoke("LoadInterstitial", retryDelay(retryAttempt));
}

void AdInitialize::InterstitialFailedToDisplayEvent(const std::string&, int) { LoadInterstitial(); }

void AdInitialize::OnInterstitialDismissedEvent(const std::string&) {
  setVolume(1);
  LoadInterstitial();
}

// ---- rewarded events ----------------------------------------------------------------------

void AdInitialize::OnRewardedAdLoadedEvent(const std::string&) { rewardedRetryAttempt = 0; }

void AdInitialize::OnRewardedAdFailedEvent(const std::string&, int) {
  // Counted apart from interstitial failures, so trouble with one kind of ad does not lengthen the
  // wait for the other.
  ++rewardedRetryAttempt;
  Invoke("LoadRewardedAd", retryDelay(rewardedRetryAttempt));
}

void AdInitialize::OnRewardedAdFailedToDisplayEvent(const std::string&, int) { LoadRewardedAd(); }

void AdInitialize::OnRewardedAdDisplayedEvent(const std::string&) {}

void AdInitialize::OnRewardedAdClickedEvent(const std::string&) {}

void AdInitialize::OnRewardedAdDismissedEvent(const std::string&) {
  LoadRewardedAd();
  setVolume(1);
}

void AdInitialize::OnRewardedAdReceivedRewardEvent(const std::string&, const std::string&, int) {
  // The dismissal handler sets the same volume, so the two events may come in either order.
  setVolume(1);
  // This object outlives scenes while the game controller may not, so it is looked up by tag when
  // the reward arrives instead of being kept. With no such object or component, no continue is
  // granted.
  platform::GameObject* holder = scene().FindWithTag("GameController");
  if (!holder) return;
  if (auto* gc = holder->GetComponent<Game_Controller>()) gc->OnContinueAdCompleted();
}
