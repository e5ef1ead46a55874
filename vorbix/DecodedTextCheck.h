#pragma once
// The last step of every decode: the decoded text counts as a statement only
// when the encoder accepts it in the same mode, so that a program read back
// from a controller never holds a line that could not be written again.
#include <cstdint>
#include <string_view>

namespace qv::vorbix {

// 0 when the encoder accepts the blank-separated text in the mode; -1 when
// it refuses an operand, an operand count or a limit; -2 when the mode has
// no such instruction or label.
int32_t CheckDecodedText(std::string_view text, int32_t mode);

} // namespace qv::vorbix
