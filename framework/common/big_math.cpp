/*
 * Builds the suffix table during static initialisation: five fixed entries, then two-letter ones
 * at indexes 5 to 30.
 */
#include "framework/common/big_math.h"

namespace Quorvel {

const std::array<std::string, 31> BigMath::Articles = [] {
    std::array<std::string, 31> articles{"", "K", "M", "B", "T"};
    for (int i = 0; i < 26; ++i) articles[5 + i] = std::string("A") + static_cast<char>('A' + i);
    return articles;
}();

}  // namespace Quorvel
