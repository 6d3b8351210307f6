#include "platform/ui/text.h"

namespace platform {

std::string Text::displayedText() const {
    std::string out = text;
    if (textCase == Case::AsTyped) return out;
    for (char& ch : out) {
        if (textCase == Case::Upper && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        if (textCase == Case::Lower && ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    }
    return out;
}

}  // namespace platform
