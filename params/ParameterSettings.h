#pragma once
// The parameter dialog's edits of the project that are not the chain's: the
// comment capacity and the restore-defaults command.
#include <cstdint>

namespace qv {

class ProjectDocument;

inline constexpr int32_t kMsgCommentsTooLarge = 62714; // "注释大小大于储存容量"
inline constexpr int32_t kMsgRestoreDefaults = 62852;

// Sets the comment capacity to blocks x 10 when that fits the total
// capacity (blocks up to total / 10) and marks the project modified; else
// 62714 and nothing changes. Returns 0 or the message.
int32_t ApplyCommentBlocks(ProjectDocument& doc, uint32_t blocks);

// The defaults of the parameters: no comment capacity, the family's latch
// ranges, an empty chain with its ends at the base unit's counts, no
// analogue counters, modes or filter, and the digital-module settings 0, 1
// and 1. Marks the project modified.
void RestoreParameterDefaults(ProjectDocument& doc, int32_t family);

} // namespace qv
