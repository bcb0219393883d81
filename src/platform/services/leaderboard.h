// The platform leaderboard the game submits scores to, and a local one that keeps each board's
// ten best scores in a small text file.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

class Leaderboard {
 public:
  virtual ~Leaderboard() = default;
  virtual bool isSignedIn() = 0;
  // `done` receives whether the score was accepted; it is called from update(), never from here.
  virtual void submitScore(int64_t score, const std::string& boardId, std::function<void(bool)> done) = 0;
  // Once per frame from the main loop: delivers finished submissions.
  virtual void update() = 0;
};

// File format: one "<board id>\t<score>" line per kept score. Board ids may not contain tabs
// or line breaks; such a submission is refused.
class LocalLeaderboard : public Leaderboard {
 public:
  static constexpr size_t kKept = 10;

  LocalLeaderboard(std::string path, bool signedIn);

  bool isSignedIn() override { return signedIn_; }
  void submitScore(int64_t score, const std::string& boardId, std::function<void(bool)> done) override;
  void update() override;

  // Best first, at most kKept.
  std::vector<int64_t> best(const std::string& boardId) const;

 private:
  void load();
  bool save() const;

  std::string path_;
  bool signedIn_;
  std::map<std::string, std::vector<int64_t>> boards_;
  std::vector<std::pair<std::function<void(bool)>, bool>> finished_;
};

}  // namespace platform
