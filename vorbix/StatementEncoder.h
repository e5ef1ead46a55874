#pragma once
// Validation and encoding of one statement in the library's comma form.
#include "vorbix/CodeWords.h"

#include <cstdint>
#include <string_view>

namespace qv::vorbix {

// The result of ParseBooleanStatement: the word count (1 or more), 0, -1 or
// -2; the words are in out when it is 1 or more.
int32_t EncodeStatement(std::string_view statement, int32_t mode, CodeWords& out);

} // namespace qv::vorbix
