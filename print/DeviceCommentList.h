#pragma once
// The devices the device comment list shows: every commented device of the
// fixed name ranges, in range order, with its comment trimmed.
#include "print/DeviceCommentPair.h"

#include <vector>

namespace qv {

class DeviceCommentSource;

// Replaces pairs with the devices of X000-X377 and Y000-Y377 (octal), M0-M7679,
// M8000-M8511, S0-S4095, T0-T511, C0-C255, D0-D8511, P0-P127, I0-I899 and
// IA00-ID00 whose comment is not empty once leading and trailing blanks are
// removed, each with that trimmed comment.
void BuildPrintCommentList(const DeviceCommentSource& comments, std::vector<DeviceCommentPair>& pairs);

} // namespace qv
