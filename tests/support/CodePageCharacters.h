#pragma once
// Every double-byte character of a code page that the conversion reads and
// writes back as it is: the inputs of the tests that take a user's texts
// there and back.
#include "platform/CodePage.h"

#include <string>
#include <vector>

namespace qv::test {

inline std::vector<std::string> CodePageCharacters(CodePage codePage) {
    std::vector<std::string> characters;
    for (int lead = 0x81; lead < 0xFF; ++lead) {
        for (int trail = 0x40; trail < 0xFF; ++trail) {
            const std::string character{char(lead), char(trail)};
            if (FromUtf8Exact(ToUtf8(character, codePage), codePage) == character)
                characters.push_back(character);
        }
    }
    return characters;
}

} // namespace qv::test
