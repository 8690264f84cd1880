// Texts of the test plug-ins that are too long to write out: the plug-ins answer them and the tests
// expect them.
#pragma once
#include <string>

// many.spi: pattern k (k = 1 ... 30, info number 2k) is 60 bytes, its type name 40 bytes; the fifth
// pattern fills the whole 260-byte buffer and is never terminated by the plug-in.
inline std::string ManyPattern(int k) {
    if (k == 5) return std::string(260, 'L');
    std::string text = "*.m" + std::to_string(100 + k);
    return text + std::string(60 - text.size(), 'p');
}
inline std::string ManyType(int k) {
    std::string text = "Type" + std::to_string(100 + k);
    return text + std::string(40 - text.size(), 't');
}
constexpr int kManyPatterns = 30;

// long.spi: three patterns of 60 bytes, then one of 200 that no longer fits the list line, then short ones.
inline std::string LongPattern(int k) {
    if (k <= 3) return ManyPattern(k);
    if (k == 4) return std::string(200, 'W');
    return "*.s" + std::to_string(k);
}
constexpr int kLongPatterns = 8;
