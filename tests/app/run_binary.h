// Runs the built splodge-pop binary and captures what it prints.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>

struct RunResult {
  int exitCode = -1;  // -1 when the program did not exit by itself (a crash, a signal)
  std::string out;
};

// Runs a shell command line; stdout is captured, and stderr too when the line sends it there.
inline RunResult runShell(const std::string& cmd) {
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

inline RunResult runBinary(const std::string& args) {
  return runShell(std::string(SPLODGE_BINARY) + " " + args + " 2>/dev/null");
}

// Only what the program writes to stderr.
inline RunResult runBinaryStderr(const std::string& args) {
  return runShell(std::string(SPLODGE_BINARY) + " " + args + " 2>&1 >/dev/null");
}

// As on a full disk: every write fails (a file size limit of zero, the signal ignored).
inline RunResult runBinaryOnFullDisk(const std::string& args) {
  return runShell("sh -c \"trap '' XFSZ; ulimit -f 0; exec " + std::string(SPLODGE_BINARY) + " " + args +
                  "\" 2>&1 >/dev/null");
}
