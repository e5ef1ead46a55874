#pragma once
// The rules of the pin-count dialog of AND and OR blocks and of the label (P)
// and pointer (I) dialogs: the offered lists, the item a device text selects,
// the typing filters and the numbers OK accepts.
#include "editors/fbd/FBDEditFilter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

inline constexpr int32_t kFBDMinPinCount = 2;
inline constexpr int32_t kFBDMaxPinCount = 15;

// A count typed into the pin-count edit is kept up to the maximum; counts
// below the minimum are kept while typing and refused by OK.
bool PinCountTypingAllowed(uint32_t count);
bool PinCountAccepted(uint32_t count);

enum class FBDJumpTargetKind { Label, Pointer };

// The letter of the kind: "P" or "I".
char JumpTargetLetter(FBDJumpTargetKind kind);
// P0-P62, P64-P255 (no P63); I000-I009, I010-I060 by tens, I100-I899.
std::vector<std::string> JumpTargetItems(FBDJumpTargetKind kind);
// The item of a device text (P12, I101); -1 when the list has no such number.
int32_t JumpTargetItemOf(FBDJumpTargetKind kind, const std::string& deviceText);
// The filter applied to each change of the combo box's text: the kind's
// letter first, then decimal digits.
FBDEditVerdict JumpTargetTypingVerdict(FBDJumpTargetKind kind, const std::string& text);

struct FBDJumpTargetAnswer {
    std::string deviceText; // the letter and the number as typed (pointers with three digits)
    bool accepted = false;  // the number is one of the list's
};
// What OK makes of the combo box's text.
FBDJumpTargetAnswer ComposeJumpTarget(FBDJumpTargetKind kind, const std::string& comboText);

} // namespace qv
