#pragma once
// A numbered text line: the step record of a program's step list, an IL row,
// an entry of the document's program list.
#include <cstdint>
#include <string>

namespace qv {

namespace TextEntryKind {
enum : int32_t { Statement = 1, ElementComment = 3, LineComment = 4 };
}

struct TextEntry {
    int32_t stepCount = 0; // code words of the statement; -1 for a comment step
    int32_t kind = 0;      // TextEntryKind
    std::string text;
    int32_t extra = 0;

    bool operator==(const TextEntry&) const = default;
};

} // namespace qv
