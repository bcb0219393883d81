/*
 * Keeps the best scores of each board in memory, highest first, and mirrors them to one text file.
 * The constructor reads that file once, and each accepted submission rewrites it whole. The
 * outcome of a submission waits in finished_ until update() hands it to its callback.
 */
#include "platform/services/leaderboard.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/core/text_lines.h"
#include "platform/services/replace_file.h"

namespace platform {

LocalLeaderboard::LocalLeaderboard(std::string path, bool signedIn) : path_(std::move(path)), signedIn_(signedIn) {
  load();
}

void LocalLeaderboard::load() {
  auto text = readWholeFile(path_);
  if (!text) return;
  TextLines lines(*text);
  std::string line;
  int bad = 0;
  while (lines.next(line)) {
    if (line.empty()) continue;
    // The last tab splits the line: "main\t120" gives the id "main" and the digits "120". An empty
    // id or an empty score counts as unreadable.
    auto tab = line.rfind('\t');
    if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) { ++bad; continue; }
    const std::string digits = line.substr(tab + 1);
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(digits.c_str(), &end, 10);
    // errno catches a number too large for the type, and *end catches trailing text: "12x" stops
    // at the x.
    if (errno != 0 || !end || *end != '\0') { ++bad; continue; }
    boards_[line.substr(0, tab)].push_back(v);
  }
  for (auto& [id, scores] : boards_) {
    // The binary search in submitScore() needs descending order, whatever order the file had.
    std::sort(scores.begin(), scores.end(), std::greater<>());
    if (scores.size() > kKept) scores.resize(kKept);
  }
  if (bad > 0) log().warning("leaderboard: skipped " + std::to_string(bad) + " unreadable lines in " + path_);
}

bool LocalLeaderboard::save() const {
  std::string out;
  for (const auto& [id, scores] : boards_)
    for (int64_t s : scores) out += id + "\t" + std::to_string(s) + "\n";
  return replaceFile(path_, out);
}

void LocalLeaderboard::submitScore(int64_t score, const std::string& boardId, std::function<void(bool)> done) {
  bool ok = false;
  if (signedIn_ && !boardId.empty() && boardId.find_first_of("\t\r\n") == std::string::npos) {
    auto& scores = boards_[boardId];
    // Equal scores go in after the ones already there: 30 into 50, 30, 10 lands at index 2. A
    // score below a full board's last lands at the end and is cut off again, yet still reports
    // success if the save works.
    scores.insert(std::upper_bound(scores.begin(), scores.end(), score, std::greater<>()), score);
    if (scores.size() > kKept) scores.resize(kKept);
    ok = save();
    if (!ok) log().warning("leaderboard: cannot write " + path_);
  }
  // Refused submissions are answered too, with false.
  if (done) finished_.emplace_back(std::move(done), ok);
}

void LocalLeaderboard::update() {
  // Swap first: a callback may submit again, and that submission belongs to the next frame.
  std::vector<std::pair<std::function<void(bool)>, bool>> now;
  now.swap(finished_);
  for (auto& [done, ok] : now) done(ok);
}

std::vector<int64_t> LocalLeaderboard::best(const std::string& boardId) const {
  auto it = boards_.find(boardId);
  return it == boards_.end() ? std::vector<int64_t>{} : it->second;
}

}  // namespace platform
