#pragma once
// The texts of a step list, to compare emitted statements in one line.
#include "core/program/TextEntry.h"

#include <string>
#include <vector>

namespace qv::test {

using Texts = std::vector<std::string>;

inline Texts TextsOf(const std::vector<TextEntry>& steps) {
    Texts texts;
    for (const TextEntry& s : steps)
        texts.push_back(s.text);
    return texts;
}

} // namespace qv::test
