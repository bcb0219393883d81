#include "platform/services/ad_mediation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/event_sink.h"
#include "platform/core/log.h"

namespace platform {

namespace {

constexpr double kInitSeconds = 0.1;
// Game time advances in frame-sized float steps; a countdown that is due "now" must not
// miss by a rounding error.
constexpr double kTimeSlack = 1e-6;

const char* kindName(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    case AdKind::None: break;
  }
  return "banner";
}

void emitAd(const char* kind, const char* action) {
  // Nobody listens outside headless runs and tests: the line is not even built then.
  if (!platform::events().active()) return;
  platform::events().emit(std::string("\"ev\":\"ad\",\"kind\":\"") + kind + "\",\"action\":\"" + action + "\"");
}

double nonNegative(const Settings& s, const std::string& key, double fallback) {
  double v = s.getNumber(key, fallback);
  return (std::isfinite(v) && v >= 0) ? v : fallback;
}

}  // namespace

const AdOverlay& AdMediation::overlay() const {
  static const AdOverlay none;
  return none;
}

const BannerView& AdMediation::banner() const {
  static const BannerView none;
  return none;
}

LocalAdNetwork::LocalAdNetwork(const Settings& settings, uint64_t seed)
    : loadLatency_(nonNegative(settings, "ads.load_latency_s", 1.0)),
      failureRate_(std::clamp(nonNegative(settings, "ads.load_failure_rate", 0.0), 0.0, 1.0)),
      interstitialMin_(nonNegative(settings, "ads.interstitial_min_s", 0.0)),
      rewardCountdown_(nonNegative(settings, "ads.reward_countdown_s", 5.0)),
      random_(seed) {
  // More answers than this are never due in one frame (a load and a show per kind at most).
  due_.reserve(8);
}

void LocalAdNetwork::setSdkKey(std::string key) {
  // House ads need no account; only whether one was given matters, and the key itself
  // is dropped here so that it cannot leak anywhere later.
  hasKey_ = !key.empty();
}

void LocalAdNetwork::setInitializedCallback(std::function<void()> done) {
  initializedCallback_ = std::move(done);
}

void LocalAdNetwork::initialize() {
  if (initStarted_) return;
  initStarted_ = true;
  if (!hasKey_) log().warning("ad network: initialising without an SDK key");
  queue(kInitSeconds, [this] {
    initialized_ = true;
    log().debug("ad network: initialised, serving house ads");
    if (initializedCallback_) initializedCallback_();
  });
}

std::map<std::string, LocalAdNetwork::UnitState>& LocalAdNetwork::units(AdKind kind) {
  return kind == AdKind::Rewarded ? rewarded_ : interstitials_;
}

const std::map<std::string, LocalAdNetwork::UnitState>& LocalAdNetwork::units(AdKind kind) const {
  return kind == AdKind::Rewarded ? rewarded_ : interstitials_;
}

void LocalAdNetwork::queue(double delay, std::function<void()> deliver) {
  pending_.push_back({now_ + delay, nextSeq_++, std::move(deliver)});
}

void LocalAdNetwork::load(AdKind kind, const std::string& unit) {
  emitAd(kindName(kind), "load");
  if (!initialized_) {
    queue(0, [this, kind, unit] { deliverLoad(kind, unit, false, ad_error::kNotInitialized); });
    return;
  }
  UnitState& u = units(kind)[unit];
  // One load per unit at a time; asking again while it loads or is ready starts nothing.
  if (u.loading || u.ready) return;
  u.loading = true;
  bool fails = random_.value() < failureRate_;
  queue(loadLatency_, [this, kind, unit, fails] { deliverLoad(kind, unit, !fails, fails ? ad_error::kNoFill : 0); });
}

void LocalAdNetwork::deliverLoad(AdKind kind, const std::string& unit, bool ok, int errorCode) {
  UnitState& u = units(kind)[unit];
  u.loading = false;
  u.ready = ok;
  emitAd(kindName(kind), ok ? "loaded" : "failed");
  if (kind == AdKind::Interstitial) {
    if (ok && events_.interstitialLoaded) events_.interstitialLoaded(unit);
    if (!ok && events_.interstitialLoadFailed) events_.interstitialLoadFailed(unit, errorCode);
  } else {
    if (ok && events_.rewardedLoaded) events_.rewardedLoaded(unit);
    if (!ok && events_.rewardedLoadFailed) events_.rewardedLoadFailed(unit, errorCode);
  }
}

bool LocalAdNetwork::ready(AdKind kind, const std::string& unit) const {
  const auto& map = units(kind);
  auto it = map.find(unit);
  return it != map.end() && it->second.ready;
}

void LocalAdNetwork::displayFailed(AdKind kind, const std::string& unit, int errorCode) {
  queue(0, [this, kind, unit, errorCode] {
    if (kind == AdKind::Interstitial) {
      if (events_.interstitialDisplayFailed) events_.interstitialDisplayFailed(unit, errorCode);
    } else if (events_.rewardedDisplayFailed) {
      events_.rewardedDisplayFailed(unit, errorCode);
    }
  });
}

void LocalAdNetwork::show(AdKind kind, const std::string& unit) {
  if (overlay_.visible) return displayFailed(kind, unit, ad_error::kAlreadyShowing);
  if (!ready(kind, unit)) return displayFailed(kind, unit, ad_error::kNotReady);
  units(kind)[unit].ready = false;  // an ad is shown once; the game loads the next one

  overlay_ = AdOverlay{};
  overlay_.visible = true;
  overlay_.kind = kind;
  if (kind == AdKind::Interstitial) {
    overlay_.title = words_.interstitialTitle;
    overlay_.body = words_.interstitialBody;
    overlayMinSeconds_ = interstitialMin_;
  } else {
    overlay_.title = words_.rewardedTitle;
    overlay_.body = words_.rewardedBody;
    overlayMinSeconds_ = rewardCountdown_;
  }
  overlayUnit_ = unit;
  overlayShownAt_ = now_;
  refreshOverlay();
  emitAd(kindName(kind), "show");
  if (kind == AdKind::Rewarded) {
    queue(0, [this, unit] {
      if (events_.rewardedDisplayed) events_.rewardedDisplayed(unit);
    });
  }
}

void LocalAdNetwork::refreshOverlay() {
  if (!overlay_.visible) return;
  overlay_.secondsLeft = std::max(0.0, overlayShownAt_ + overlayMinSeconds_ - now_);
  if (overlay_.secondsLeft <= kTimeSlack) overlay_.secondsLeft = 0;
  overlay_.closable = overlay_.secondsLeft == 0;
}

bool LocalAdNetwork::closeOverlay() {
  refreshOverlay();
  if (!overlay_.visible || !overlay_.closable) return false;
  const AdKind kind = overlay_.kind;
  const std::string unit = overlayUnit_;
  overlay_ = AdOverlay{};
  overlayUnit_.clear();
  emitAd(kindName(kind), "closed");
  if (kind == AdKind::Interstitial) {
    queue(0, [this, unit] {
      if (events_.interstitialHidden) events_.interstitialHidden(unit);
    });
  } else {
    // The reward comes before the close, as the game's continue relies on.
    queue(0, [this, unit] {
      emitAd("rewarded", "reward");
      if (events_.rewardedReceivedReward) events_.rewardedReceivedReward(unit, kRewardLabel, kRewardAmount);
    });
    queue(0, [this, unit] {
      if (events_.rewardedHidden) events_.rewardedHidden(unit);
    });
  }
  return true;
}

void LocalAdNetwork::createBanner(const std::string& unit, BannerPosition position) {
  bannerUnit_ = unit;
  banner_ = BannerView{};
  banner_.created = true;
  banner_.position = position;
  banner_.text = words_.bannerText;
}

void LocalAdNetwork::setBannerBackgroundColor(const std::string& unit, Rgba colour) {
  if (banner_.created && unit == bannerUnit_) banner_.background = colour;
}

void LocalAdNetwork::showBanner(const std::string& unit) {
  if (!banner_.created || unit != bannerUnit_) return;
  banner_.visible = true;
  emitAd("banner", "show");
}

void LocalAdNetwork::hideBanner(const std::string& unit) {
  if (!banner_.created || unit != bannerUnit_) return;
  banner_.visible = false;
  emitAd("banner", "hide");
}

void LocalAdNetwork::update(double gameTime) {
  if (!clockStarted_) {
    // Requests made before the first frame count from the first frame's time.
    for (Pending& p : pending_) p.due += gameTime - now_;
    clockStarted_ = true;
  }
  now_ = gameTime;
  refreshOverlay();

  // Only what is due now; anything queued by a callback below waits for the next frame,
  // so a handler that reloads at once cannot spin inside one update. The answers move through
  // a buffer made ahead, so a frame with answers due allocates nothing.
  due_.clear();
  size_t kept = 0;
  for (Pending& p : pending_) {
    if (p.due <= now_ + kTimeSlack) due_.push_back(std::move(p));
    else if (&pending_[kept] != &p) pending_[kept++] = std::move(p);
    else ++kept;
  }
  pending_.erase(pending_.begin() + std::ptrdiff_t(kept), pending_.end());
  std::sort(due_.begin(), due_.end(), [](const Pending& a, const Pending& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (Pending& p : due_) p.deliver();
  due_.clear();
}

}  // namespace platform
