// The log: text lines with a level, to stderr, a size-capped file, a replaceable sink (the web
// build's console) or a capture buffer that tests read.
#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/capped_file.h"

namespace platform {

// Debug: the runtime's own notes (what a service did); off in the file unless asked for.
// Info: the game's diagnostic lines. Warning: something failed and the game carries on.
// Error: a fault in the code (a misspelt operation name), never a player's doing.
enum class LogLevel { Debug, Info, Warning, Error };

// "debug", "info", "warning" or "error"; false for anything else.
bool parseLogLevel(const std::string& text, LogLevel& out);

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;
  using ErrorHook = std::function<void(const std::string&)>;
  using Clock = std::function<double()>;  // seconds, from any start
  static constexpr size_t kDefaultFileCap = 1u << 20;
  // The longest a buffered line waits for the file once the frame ends.
  static constexpr double kFlushAfterSeconds = 1.0;

  Log() = default;
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;
  ~Log();

  // Writes one line. Safe from any thread, though the game only logs from the main loop.
  void write(LogLevel level, const std::string& text);
  void line(const std::string& text) { write(LogLevel::Info, text); }  // the game's lines
  void debug(const std::string& text) { write(LogLevel::Debug, text); }
  void warning(const std::string& text) { write(LogLevel::Warning, text); }
  void error(const std::string& text) { write(LogLevel::Error, text); }

  // The least level that reaches the file, stderr and the sink (Info unless changed).
  void setLevel(LogLevel least) { least_ = least; }
  LogLevel level() const { return least_; }
  void toStderr(bool on) { stderr_ = on; }
  bool writesToStderr() const { return stderr_; }
  // Lines also go to `path`, appended or from an empty file, rotating to "<path>.1" past
  // `capBytes`; false when it cannot be opened.
  //
  // The file is written in batches, not line by line: a warning or an error goes out at once
  // with every line before it; debug and info lines wait until a line is written, or
  // flushIfDue is called (the scene does at the end of every frame), kFlushAfterSeconds after
  // the oldest of them; and whatever waits goes out when the file is closed, when the log ends
  // (the process exits) and, once flushOnFatalSignals was called, when the process crashes.
  bool toFile(const std::string& path, bool append = true, size_t capBytes = kDefaultFileCap);
  void closeFile();
  void flushIfDue();
  // A crash (a fault, an abort) first hands this log's waiting lines to the file, then takes
  // its course as before. For the front end's log; tests leave the signals alone.
  void flushOnFatalSignals();
  // The clock that times the batches (a steady clock unless a test sets one; null restores it).
  void setClock(Clock clock);
  // What a fatal signal's handler calls: the waiting lines in one write, no lock, no allocation.
  void flushForCrash() const noexcept;
  // Replaces stderr and the file as the destination (e.g. a browser console); null restores them.
  void setSink(Sink sink);
  // Called for every Error line whatever the level; tests turn it into a failure.
  void setErrorHook(ErrorHook hook);

  void capture(bool on);                 // keep lines (every level) in memory for tests
  std::vector<std::string> captured() const;
  bool contains(const std::string& text) const;  // any captured line equal to text
  void clearCaptured();

 private:
  mutable std::mutex mu_;
  LogLevel least_ = LogLevel::Info;
  bool stderr_ = false;
  bool capture_ = false;
  CappedFile file_;
  Clock clock_;
  double oldestWaiting_ = 0;  // when the first line still in the file's buffer was written
  Sink sink_;
  ErrorHook errorHook_;
  std::vector<std::string> lines_;
};

// The process's log, used by code that has no scene at hand (progress store, services).
Log& log();

}  // namespace platform
