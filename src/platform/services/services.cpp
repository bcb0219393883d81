/*
 * Builds the local services from validated settings and passes the frame tick on to them. Creation
 * is all or nothing: one bad setting means no service is constructed.
 */
#include "platform/services/services.h"

#include "platform/services/replace_file.h"

namespace platform {

// Each pointer is tested because a Services may be only partly filled. Analytics gets no tick
// here.
void Services::update(double gameTime, double realDelta) {
  if (ads) ads->update(gameTime);
  if (leaderboard) leaderboard->update();
  if (rate) rate->update(realDelta);
  if (share) share->update(realDelta);
}

std::unique_ptr<Services> makeLocalServices(const Settings& settings, const std::string& dataDir, uint64_t seed,
                                            std::function<void(const std::string&)> openUrl, std::string* error,
                                            std::function<double()> wallClock, const ServiceWords& words) {
  auto s = std::make_unique<Services>();
  // Must come before the constructors: LocalRatePrompt counts an app start and saves as soon as it
  // is built.
  auto problems = validateServiceSettings(settings, s->ids);
  if (!problems.empty()) {
    if (error) {
      error->clear();
      for (const auto& p : problems) {
        if (!error->empty()) *error += "\n";
        *error += p;
      }
    }
    return nullptr;
  }
  if (error) error->clear();
  auto ads = std::make_unique<LocalAdNetwork>(settings, seed);
  ads->setWords(words);
  s->ads = std::move(ads);
  s->analytics = std::make_unique<FileAnalytics>(joinPath(dataDir, "analytics.jsonl"));
  s->leaderboard =
      std::make_unique<LocalLeaderboard>(joinPath(dataDir, "leaderboard.txt"), settings.getBool("leaderboard.signed_in", false));
  s->share = std::make_unique<DesktopShareSheet>(words.copiedNote);
  // setWords belongs to LocalRatePrompt, not to RatePrompt, so it is called before the pointer
  // moves into the base-typed member.
  auto rate = std::make_unique<LocalRatePrompt>(joinPath(dataDir, "rate_prompt.txt"), settings, std::move(openUrl),
                                                s->ids.storeUrl, std::move(wallClock));
  rate->setWords(words);
  s->rate = std::move(rate);
  return s;
}

}  // namespace platform
