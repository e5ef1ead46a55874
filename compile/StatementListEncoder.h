#pragma once
// Turns the statements of a step list into controller code words, one after
// another, through the conversion library. The program write fills its code
// image with it and the on-line update its code buffer; each passes the
// capacity it may fill, and nothing is ever written beyond that capacity or
// beyond the buffer.
#include "core/program/TextEntry.h"

#include <cstdint>
#include <span>
#include <vector>

namespace qv {

namespace EncodeStatus {
enum : int32_t {
    Overflow = -1, // the next statement's code would pass the capacity
    Refused = 0,   // the library gives no code for a statement
    Encoded = 1,   // every statement was converted
};
}

// Encodes every statement (kind 1) of steps at word position `position` (0
// or more) of code (two bytes a word, in the library's byte order); other
// kinds carry no code and are skipped. The code may fill at most
// capacityWords words from the start of code (the buffer's own size bounds it
// as well). position moves on by the words written. On Refused, failedIndex is the index of the step
// that was refused; on Overflow, that of the step that did not fit. The words
// of the steps before it stay written.
int32_t EncodeStatementList(const std::vector<TextEntry>& steps, std::span<uint8_t> code,
                            int32_t capacityWords, int32_t& position, int32_t& failedIndex);

} // namespace qv
