#include "platform/services/service_settings.h"

namespace platform {

namespace {

bool urlSafe(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool lowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

struct Rule {
  const char* key;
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

}  // namespace

std::vector<std::string> validateServiceSettings(const Settings& settings, ServiceSettings& out) {
  std::vector<std::string> errors;
  for (const Rule& r : kRules) {
    auto value = settings.get(r.key);
    out.*r.field = value.value_or("");
    const std::string must = std::string(r.key) + " must be " + r.description;
    if (!value || value->empty()) {
      errors.push_back(std::string(r.key) + " is not set; it must be " + r.description);
    } else if (value->size() != r.length) {
      errors.push_back(must + " (it has " + std::to_string(value->size()) + " characters)");
    } else {
      for (char c : *value) {
        if (!r.allowed(c)) {
          errors.push_back(must + " (it has other characters)");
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
  return errors;
}

}  // namespace platform
