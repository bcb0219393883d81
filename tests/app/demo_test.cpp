// The runtime demo through the real binary: contact frames, determinism, argument errors.
#include <gtest/gtest.h>

#include "run_binary.h"

TEST(RuntimeDemo, PrintsBeginBeforeEndAndRepeatsExactly) {
  RunResult a = runBinary("--demo --frames 90 --seed 4");
  RunResult b = runBinary("--demo --frames 90 --seed 4");
  ASSERT_EQ(a.exitCode, 0);
  EXPECT_EQ(a.out, b.out);
  // find gives the first match, so the check is that the first begin comes before the first end;
  // later pairs are not compared.
  auto begin = a.out.find("\"what\":\"begin\"");
  auto end = a.out.find("\"what\":\"end\"");
  ASSERT_NE(begin, std::string::npos) << a.out;
  ASSERT_NE(end, std::string::npos);
  EXPECT_LT(begin, end);
}

// Exit code 2 marks a command line that was refused, whereas asking for help is a valid request
// and gives 0.
TEST(RuntimeDemo, BadArgumentsExitWithTwo) {
  for (const char* args : {"--frames", "--frames -3", "--frames ten", "--bogus"}) {
    EXPECT_EQ(runBinary(args).exitCode, 2) << args;
  }
  EXPECT_EQ(runBinary("--help").exitCode, 0);
}
