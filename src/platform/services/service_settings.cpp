/*
 * Checks settings text against fixed tables and gathers every problem instead of stopping at the
 * first one. String values are copied into the output through a pointer to member and tested for
 * length and alphabet. Numbers and switches are only tested, not stored, so whoever uses them
 * reads the settings again. Messages carry the key and the rule but no value, apart from the
 * length of a string that has the wrong one.
 */
#include "platform/services/service_settings.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cmath>

namespace platform {

namespace {

bool urlSafe(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool lowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

struct Rule {
  const char* key;
  // Pointer to member, so that one loop can fill a different output field for each row.
  std::string ServiceSettings::*field;
  size_t length;
  bool (*allowed)(char);
  const char* description;  // what a good value looks like
};

const Rule kRules[] = {
    {"ads.sdk_key", &ServiceSettings::sdkKey, 86, urlSafe, "86 characters of letters, digits, '-' or '_'"},
    {"ads.interstitial_unit", &ServiceSettings::interstitialAdId, 16, lowerHex, "16 lowercase hexadecimal digits"},
    {"ads.rewarded_unit", &ServiceSettings::rewardedAdId, 16, lowerHex, "16 lowercase hexadecimal digits"},
    {"ads.banner_unit", &ServiceSettings::bannerAdUnitId, 16, lowerHex, "16 lowercase hexadecimal digits"},
    {"leaderboard.high_score_id", &ServiceSettings::leaderboardId, 18, urlSafe,
     "18 characters of letters, digits, '-' or '_'"},
};

// Bounds wide enough for any real tuning and narrow enough that no value can stall play (an ad
// that never closes) or overflow a counter. A key that is not set keeps its built-in default.
struct NumberRule {
  const char* key;
  double lo, hi;
  // Refuses a fractional part. The parsed number is tested, not its spelling, so "3.0" passes as
  // well as "3".
  bool whole;
  const char* what;  // what a good value is, e.g. "a number of seconds"
};

const NumberRule kNumbers[] = {
    {"ads.load_latency_s", 0, 60, false, "a number of seconds"},
    {"ads.load_failure_rate", 0, 1, false, "a share of loads"},
    {"ads.interstitial_min_s", 0, 60, false, "a number of seconds"},
    {"ads.reward_countdown_s", 0, 60, false, "a number of seconds"},
    {"rate.min_app_starts", 0, 1000, true, "a whole number of app starts"},
    {"rate.min_custom_events", 0, 1000, true, "a whole number of events"},
    {"rate.min_play_seconds", 0, 360000, true, "a whole number of seconds"},
    {"rate.min_real_seconds", 0, 31536000, true, "a whole number of seconds"},
    {"rate.postpone_app_starts", 0, 1000, true, "a whole number of app starts"},
    {"rate.postpone_play_seconds", 0, 360000, true, "a whole number of seconds"},
    {"rate.postpone_real_seconds", 0, 31536000, true, "a whole number of seconds"},
};

const char* const kSwitches[] = {"leaderboard.signed_in"};

std::string bound(double v) {
  // to_string writes six decimals: 60 becomes "60.000000", then "60." here and "60" after the next
  // step. The zeros of 360000 survive because the search stops at the point.
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

bool inBounds(const std::string& text, const NumberRule& r) {
  // strtod, not from_chars: the web toolchain's library has no floating-point from_chars. What
  // strtod takes beyond a plain number (leading space, "+", hex) is refused first.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+' ||
      text.find_first_of("xX") != std::string::npos)
    return false;
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so a stale ERANGE would
  // reject a good number.
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  // The end test refuses trailing text such as "5s"; isfinite refuses "inf" and "nan", which
  // strtod parses.
  if (errno == ERANGE || end != text.c_str() + text.size() || !std::isfinite(v)) return false;
  return v >= r.lo && v <= r.hi && (!r.whole || v == std::floor(v));
}

void checkNumbersAndSwitches(const Settings& settings, std::vector<std::string>& errors) {
  for (const NumberRule& r : kNumbers) {
    auto text = settings.get(r.key);
    // An unset key passes, but a key set to empty text is an error, because inBounds refuses empty
    // text.
    if (text && !inBounds(*text, r))
      errors.push_back(std::string(r.key) + " must be " + r.what + " from " + bound(r.lo) + " to " + bound(r.hi));
  }
  for (const char* key : kSwitches) {
    // A recognised switch reads the same whatever the fallback.
    const bool recognised = settings.getBool(key, false) == settings.getBool(key, true);
    // An unset switch would also read as its fallback and look unrecognised, so the get() test
    // lets it through.
    if (settings.get(key) && !recognised) errors.push_back(std::string(key) + " must be true or false");
  }
}

}  // namespace

std::vector<std::string> validateServiceSettings(const Settings& settings, ServiceSettings& out) {
  std::vector<std::string> errors;
  for (const Rule& r : kRules) {
    auto value = settings.get(r.key);
    // Written before the checks, so a malformed value still lands in `out`; the returned list
    // decides whether the contents may be used.
    out.*r.field = value.value_or("");
    const std::string must = std::string(r.key) + " must be " + r.description;
    if (!value || value->empty()) {
      errors.push_back(std::string(r.key) + " is not set; it must be " + r.description);
    } else if (value->size() != r.length) {
      // A value of the wrong length gets this line alone; its characters are not looked at.
      errors.push_back(must + " (it has " + std::to_string(value->size()) + " characters)");
    } else {
      for (char c : *value) {
        if (!r.allowed(c)) {
          errors.push_back(must + " (it has other characters)");
          // One line per key is enough; without the break each bad character would add the same
          // line again.
          break;
        }
      }
    }
  }

  auto url = settings.get("store.url");
  out.storeUrl = url.value_or("");
  const std::string prefix = "https://";
  if (!url || url->empty())
    errors.push_back("store.url is not set; it must be the store page address starting with https://");
  else if (url->size() <= prefix.size() || url->compare(0, prefix.size(), prefix) != 0)
    errors.push_back("store.url must start with https:// and name a page");
  checkNumbersAndSwitches(settings, errors);
  return errors;
}

}  // namespace platform
