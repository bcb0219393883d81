#include "platform/core/log.h"

#include <signal.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>

namespace platform {

namespace {

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The log a crash flushes, and what each fatal signal did before it was asked to.
std::atomic<const Log*> crashLog{nullptr};
constexpr std::array<int, 5> kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
std::array<struct sigaction, kFatalSignals.size()> previousActions{};

void onFatalSignal(int sig, siginfo_t* info, void* /*context*/) {
  if (const Log* l = crashLog.exchange(nullptr)) l->flushForCrash();
  for (size_t i = 0; i < kFatalSignals.size(); ++i)
    if (kFatalSignals[i] == sig) ::sigaction(sig, &previousActions[i], nullptr);
  // A fault strikes again on return, now met by the earlier handler (a sanitizer's report, a
  // core dump); a signal that was sent is sent again.
  if (info && info->si_code <= 0) ::raise(sig);
}

}  // namespace

bool parseLogLevel(const std::string& text, LogLevel& out) {
  static const std::pair<const char*, LogLevel> kNames[] = {
      {"debug", LogLevel::Debug}, {"info", LogLevel::Info}, {"warning", LogLevel::Warning}, {"error", LogLevel::Error}};
  for (const auto& [name, level] : kNames)
    if (text == name) {
      out = level;
      return true;
    }
  return false;
}

Log::~Log() {
  const Log* self = this;
  crashLog.compare_exchange_strong(self, nullptr);
}

void Log::write(LogLevel level, const std::string& text) {
  ErrorHook hook;
  {
    std::lock_guard<std::mutex> lock(mu_);
    if (capture_) lines_.push_back(text);
    if (level == LogLevel::Error) hook = errorHook_;
    if (level >= least_) {
      if (sink_) {
        sink_(level, text);
      } else {
        if (stderr_) std::fprintf(stderr, "%s\n", text.c_str());
        if (file_.isOpen()) {
          const double now = clock_ ? clock_() : steadySeconds();
          if (!file_.hasPending()) oldestWaiting_ = now;
          file_.writeLine(text);
          // Info lines are many and go out in batches; what went wrong goes out at once.
          if (level >= LogLevel::Warning || now - oldestWaiting_ >= kFlushAfterSeconds) file_.flush();
        }
      }
    }
  }
  if (hook) hook(text);  // outside the lock: a hook may log
}

bool Log::toFile(const std::string& path, bool append, size_t capBytes) {
  std::lock_guard<std::mutex> lock(mu_);
  return file_.open(path, capBytes, append);
}

void Log::closeFile() {
  std::lock_guard<std::mutex> lock(mu_);
  file_.close();
}

void Log::flushIfDue() {
  std::lock_guard<std::mutex> lock(mu_);
  if (!file_.hasPending()) return;
  if ((clock_ ? clock_() : steadySeconds()) - oldestWaiting_ >= kFlushAfterSeconds) file_.flush();
}

void Log::flushForCrash() const noexcept { file_.flushForCrash(); }

void Log::flushOnFatalSignals() {
  crashLog = this;
  static bool installed = false;  // once: a second install would save our own handler as the earlier one
  if (installed) return;
  installed = true;
  for (size_t i = 0; i < kFatalSignals.size(); ++i) {
    struct sigaction action {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    ::sigaction(kFatalSignals[i], &action, &previousActions[i]);
  }
}

void Log::setClock(Clock clock) {
  std::lock_guard<std::mutex> lock(mu_);
  clock_ = std::move(clock);
}

void Log::setSink(Sink sink) {
  std::lock_guard<std::mutex> lock(mu_);
  sink_ = std::move(sink);
}

void Log::setErrorHook(ErrorHook hook) {
  std::lock_guard<std::mutex> lock(mu_);
  errorHook_ = std::move(hook);
}

void Log::capture(bool on) {
  std::lock_guard<std::mutex> lock(mu_);
  capture_ = on;
}

std::vector<std::string> Log::captured() const {
  std::lock_guard<std::mutex> lock(mu_);
  return lines_;
}

bool Log::contains(const std::string& text) const {
  std::lock_guard<std::mutex> lock(mu_);
  return std::find(lines_.begin(), lines_.end(), text) != lines_.end();
}

void Log::clearCaptured() {
  std::lock_guard<std::mutex> lock(mu_);
  lines_.clear();
}

Log& log() {
  static Log instance;
  return instance;
}

}  // namespace platform
