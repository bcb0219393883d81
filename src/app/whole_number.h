// Strict whole numbers for the command line: digits only (a leading '-' where negatives are
// meaningful), no spaces, no '+', and refused rather than cut when outside [lo, hi].
#pragma once
#include <string>

bool parseWholeNumber(const std::string& text, long long lo, long long hi, long long& value);
