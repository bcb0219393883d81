// Runs the built splodge-pop binary and captures what it prints.
#pragma once
#include <cstdio>
#include <string>

struct RunResult {
  int exitCode = -1;
  std::string out;
};

inline RunResult runBinary(const std::string& args) {
  RunResult r;
  std::string cmd = std::string(SPLODGE_BINARY) + " " + args + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}
