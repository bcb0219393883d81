// The command line's text output and the settings readers' line splitting stand in for iostreams:
// they must write and split exactly as the streams did, or the event streams and saved files change.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/text_lines.h"
#include "platform/core/text_out.h"

using namespace platform;

namespace {

// The expected text comes from a real ostringstream at run time, so no case needs a handwritten
// string. T is deduced from the argument, so each value goes through the operator<< chosen for its
// own type.
template <class T>
void expectWrittenLikeAStream(T v) {
  StringOut out;
  std::ostringstream want;
  out << v;
  want << v;
  EXPECT_EQ(out.str(), want.str()) << "value " << v;
}

}  // namespace

TEST(TextOut, WritesNumbersAsAStreamWithDefaultFlags) {
  // LLONG_MIN is the edge case: its magnitude does not fit in a long long, so it cannot simply be
  // negated and printed.
  for (long long v : {0LL, 7LL, -1LL, 30000LL, LLONG_MIN, LLONG_MAX}) expectWrittenLikeAStream(v);
  for (int v : {0, -42, INT_MIN, INT_MAX}) expectWrittenLikeAStream(v);
  for (unsigned long long v : {0ULL, 9007199254740991ULL, ULLONG_MAX}) expectWrittenLikeAStream(v);
  expectWrittenLikeAStream(uint64_t{18446744073709551615ULL});
  expectWrittenLikeAStream(size_t{12});
  expectWrittenLikeAStream(int32_t{-7});
  // A default stream keeps six significant digits: 123456.0 prints as 123456, but 1234567.0 as
  // 1.23457e+06. Negative zero keeps its sign.
  for (double v : {0.0, -0.0, 1.0, 0.1, -2.5, 1e-7, 123456.0, 1234567.0, 3.14159265358979, 1e300,
                   std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
    expectWrittenLikeAStream(v);
  // 16777217 has no exact float and is already 16777216 when it gets here.
  for (float v : {0.0f, 1.5f, -9.81f, 0.333333f, 1e-5f, 16777217.0f}) expectWrittenLikeAStream(v);
  // Without boolalpha a stream writes bools as 1 and 0.
  expectWrittenLikeAStream(true);
  expectWrittenLikeAStream(false);
  expectWrittenLikeAStream('x');
}

TEST(TextOut, StringsAndCharactersAreWrittenAsTheyAre) {
  StringOut out;
  const std::string s = "line\tend";
  out << "{\"f\":" << 3 << ',' << s << std::string_view("!") << "}\n";
  EXPECT_EQ(out.str(), "{\"f\":3,line\tend!}\n");
}

TEST(TextLines, SplitsAsGetlineDoes) {
  // An ending newline opens no extra line: "a\n" gives one line, "\n\n" two empty ones and ""
  // none. A carriage return stays in its line.
  for (const char* text : {"", "a", "a\n", "\n", "\n\n", "a\n\nb", "key = v\r\nnext\n", "x\ny\nz", "tail\n\n"}) {
    std::vector<std::string> want, got;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) want.push_back(line);
    TextLines lines(text);
    // The same string is passed each time, so next must replace its contents, not append.
    for (std::string line; lines.next(line);) got.push_back(line);
    EXPECT_EQ(got, want) << "text \"" << text << "\"";
  }
}
