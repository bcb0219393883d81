/*
 * Decides when the rating prompt may appear and remembers the player's answer across runs in a
 * key=value file. The constructor loads that state, counts this start and saves. update() adds
 * play time, countCustomEvent() adds events, and showIfAllowed() opens the prompt once allowed()
 * finds every threshold met. choose() closes it, stores the decision and queues the follow-up
 * calls, which the next update() runs.
 */
#include "platform/services/rate_prompt.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/core/text_lines.h"
#include "platform/services/replace_file.h"

namespace platform {

namespace {

// Play time is written in steps, not every frame; a crash loses less than this.
constexpr double kPlaySaveInterval = 10.0;

int64_t countSetting(const Settings& s, const std::string& key, double fallback) {
  double v = s.getNumber(key, fallback);
  if (!std::isfinite(v) || v < 0) v = fallback;
  return static_cast<int64_t>(v);
}

const char* decisionName(LocalRatePrompt::Decision d) {
  switch (d) {
    case LocalRatePrompt::Decision::Later: return "later";
    case LocalRatePrompt::Decision::Never: return "never";
    case LocalRatePrompt::Decision::Rated: return "rated";
    case LocalRatePrompt::Decision::None: break;
  }
  return "none";
}

// Succeeds only if the whole text is a number that fits. strtoll would accept a leading sign, so
// that is refused first. On failure `out` keeps its old value.
bool parseCount(const std::string& text, int64_t& out) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return false;
  out = v;
  return true;
}

// strtod also reads "inf" and "nan" and turns an overflow into infinity, so the finite check is
// needed. A NaN would make every later comparison with it false.
bool parseSeconds(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (*end != '\0' || !std::isfinite(v) || v < 0) return false;
  out = v;
  return true;
}

// Seconds since the clock's epoch, so that times saved in one run can be compared with those of
// the next.
double systemWallClock() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Compares against decisionName(), which save() also writes with, so the two directions share one
// set of words.
bool parseDecision(const std::string& text, LocalRatePrompt::Decision& out) {
  using D = LocalRatePrompt::Decision;
  for (D d : {D::None, D::Later, D::Never, D::Rated}) {
    if (text == decisionName(d)) { out = d; return true; }
  }
  return false;
}

}  // namespace

const RatePromptView& RatePrompt::view() const {
  static const RatePromptView hidden;
  return hidden;
}

LocalRatePrompt::LocalRatePrompt(std::string stateFilePath, const Settings& settings,
                                 std::function<void(const std::string& url)> openUrl, std::string storeUrl,
                                 std::function<double()> wallClock)
    : path_(std::move(stateFilePath)),
      openUrl_(std::move(openUrl)),
      storeUrl_(std::move(storeUrl)),
      wallClock_(wallClock ? std::move(wallClock) : systemWallClock),
      minAppStarts_(countSetting(settings, "rate.min_app_starts", 3)),
      minCustomEvents_(countSetting(settings, "rate.min_custom_events", 5)),
      minPlaySeconds_(static_cast<double>(countSetting(settings, "rate.min_play_seconds", 600))),
      minRealSeconds_(static_cast<double>(countSetting(settings, "rate.min_real_seconds", 86400))),
      postponeAppStarts_(countSetting(settings, "rate.postpone_app_starts", 5)),
      postponePlaySeconds_(static_cast<double>(countSetting(settings, "rate.postpone_play_seconds", 600))),
      postponeRealSeconds_(static_cast<double>(countSetting(settings, "rate.postpone_real_seconds", 86400))) {
  setWords(ServiceWords{});
  load();
  // The real-time wait runs from the first start this file knows of (older files never said).
  if (state_.firstStartTime <= 0) state_.firstStartTime = wallClock_();
  // Must follow load(), which replaces the whole state. With a minimum of 3, a new player's third
  // start is the first that can pass. Saving at once makes the start count even if the run ends
  // badly.
  ++state_.appStarts;
  save();
}

// Writes the play time gathered since the last periodic save.
LocalRatePrompt::~LocalRatePrompt() {
  if (unsavedPlaySeconds_ > 0) save();
}

void LocalRatePrompt::load() {
  auto text = readWholeFile(path_);
  if (!text) return;  // first start
  // Filled aside and copied to state_ only when the whole file parses, so a damaged file never
  // leaves half-loaded counts. Keys absent from the file keep their defaults.
  State loaded;
  bool damaged = false;
  TextLines lines(*text);
  std::string line;
  while (!damaged && lines.next(line)) {
    if (line.empty()) continue;
    auto eq = line.find('=');
    if (eq == std::string::npos) { damaged = true; break; }
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "app_starts") damaged = !parseCount(value, loaded.appStarts);
    else if (key == "custom_events") damaged = !parseCount(value, loaded.customEvents);
    else if (key == "play_seconds") damaged = !parseSeconds(value, loaded.playSeconds);
    else if (key == "choice") damaged = !parseDecision(value, loaded.decision);
    else if (key == "postponed_at") damaged = !parseCount(value, loaded.postponedAtAppStart);
    else if (key == "first_start_time") damaged = !parseSeconds(value, loaded.firstStartTime);
    else if (key == "postponed_at_play_seconds") damaged = !parseSeconds(value, loaded.postponedAtPlaySeconds);
    else if (key == "postponed_at_time") damaged = !parseSeconds(value, loaded.postponedAtTime);
    // Unknown keys are left for whoever wrote them.
  }
  if (damaged) {
    log().warning("rate prompt: state file " + path_ + " is damaged; counting from fresh");
    return;
  }
  state_ = loaded;
}

void LocalRatePrompt::save() {
  // Made in a buffer kept from save to save: the play time is saved every few seconds of play.
  std::string& out = saveText_;
  out.clear();
  auto line = [&out](const char* key, const char* value) {
    out += key;
    out += '=';
    out += value;
    out += '\n';
  };
  // Both lambdas below return this one buffer, so each result must be appended by line() before
  // the next number is formatted.
  char text[40];
  auto count = [&text](int64_t v) {
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(v));
    return text;
  };
  auto seconds = [&text](double v) {
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
  };
  line("app_starts", count(state_.appStarts));
  line("custom_events", count(state_.customEvents));
  line("play_seconds", seconds(state_.playSeconds));
  line("first_start_time", seconds(state_.firstStartTime));
  line("choice", decisionName(state_.decision));
  line("postponed_at", count(state_.postponedAtAppStart));
  line("postponed_at_play_seconds", seconds(state_.postponedAtPlaySeconds));
  line("postponed_at_time", seconds(state_.postponedAtTime));
  // Cleared even when the write fails, so a bad disk costs one attempt per interval, not per frame.
  unsavedPlaySeconds_ = 0;
  // Later saves still try to write, but the warning appears once per run.
  if (!replaceFile(path_, out) && !saveFailed_) {
    saveFailed_ = true;
    log().warning("rate prompt: cannot write " + path_ + "; counts are kept for this run only");
  }
}

// Rated and Never are final. Otherwise all four minimums must hold, and after Later a second set
// applies, measured from the moment of postponing. With the default of 5 starts, a prompt
// postponed at start 4 can return at start 9 at the earliest, and only if the play time and real
// time since then are also long enough.
bool LocalRatePrompt::allowed() const {
  if (state_.decision == Decision::Never || state_.decision == Decision::Rated) return false;
  const double now = wallClock_();
  if (state_.appStarts < minAppStarts_ || state_.customEvents < minCustomEvents_ ||
      state_.playSeconds < minPlaySeconds_ || now < state_.firstStartTime + minRealSeconds_)
    return false;
  if (state_.decision == Decision::Later &&
      (state_.appStarts < state_.postponedAtAppStart + postponeAppStarts_ ||
       state_.playSeconds < state_.postponedAtPlaySeconds + postponePlaySeconds_ ||
       now < state_.postponedAtTime + postponeRealSeconds_))
    return false;
  return true;
}

void LocalRatePrompt::show() { view_.visible = true; }

// `closed` runs only if this call opens the prompt or takes over from an earlier caller. It is
// dropped uncalled when the prompt is not allowed, or when the visible one has no callback, as
// after showNow().
void LocalRatePrompt::showIfAllowed(std::function<void()> closed) {
  if (view_.visible) {
    // The newest caller is the one still alive (an older one may be gone with its scene).
    if (closed_) closed_ = std::move(closed);
    return;
  }
  if (!allowed()) return;
  closed_ = std::move(closed);
  show();
}

// Skips allowed(), so it opens even after a final decision.
void LocalRatePrompt::showNow() {
  if (view_.visible) return;
  closed_ = nullptr;
  show();
}

void LocalRatePrompt::countCustomEvent() {
  ++state_.customEvents;
  save();
}

// Does nothing unless the prompt is visible, so a second press cannot change the answer or queue
// the calls twice.
void LocalRatePrompt::choose(RateChoice choice) {
  if (!view_.visible) return;
  view_.visible = false;
  switch (choice) {
    case RateChoice::Rate:
      state_.decision = Decision::Rated;
      // Queued ahead of the closed callback, so the store page is requested first. Both run from
      // update(), not inside this call.
      if (openUrl_) queued_.push_back([this] { openUrl_(storeUrl_); });
      break;
    case RateChoice::Later:
      state_.decision = Decision::Later;
      // These three marks are the baselines allowed() measures the postponement from.
      state_.postponedAtAppStart = state_.appStarts;
      state_.postponedAtPlaySeconds = state_.playSeconds;
      state_.postponedAtTime = wallClock_();
      break;
    case RateChoice::Never:
      state_.decision = Decision::Never;
      break;
  }
  if (closed_) queued_.push_back(std::move(closed_));
  // A moved-from std::function is in an unspecified state, so it is emptied explicitly.
  // showIfAllowed() tests it to tell whether a caller is waiting.
  closed_ = nullptr;
  save();
}

void LocalRatePrompt::update(double realDeltaSeconds) {
  // A NaN added once would stay in the play time for good, and a negative step would take time
  // away. At 0.016 s a frame the save comes about every 625 frames.
  if (std::isfinite(realDeltaSeconds) && realDeltaSeconds > 0) {
    state_.playSeconds += realDeltaSeconds;
    unsavedPlaySeconds_ += realDeltaSeconds;
    if (unsavedPlaySeconds_ >= kPlaySaveInterval) save();
  }
  std::vector<std::function<void()>> now;
  // A callback may reopen the prompt and answer it, which queues more calls. Swapping keeps the
  // loop's vector unchanged and leaves those for the next update().
  now.swap(queued_);
  for (auto& fn : now) fn();
}

}  // namespace platform
