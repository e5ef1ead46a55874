#pragma once
// The instruction help's hits, from the instruction catalogue and the texts
// of the resource library: a search by the beginning of a mnemonic or by a
// function label, the instructions of one kind, and the texts the hits lists
// show.
#include "app/help/InstrHelpEntry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// The instruction kinds of the selection page, 0 to 20.
inline constexpr int32_t kInstrKindCount = 21;
// Room of a list's info tip, its terminator included.
inline constexpr size_t kInfoTipCapacity = 1024;

// What a typed text searches for: the text up to its first blank.
std::string SearchTextOf(std::string_view typed);

// Searches for the typed text. An empty search text changes nothing and
// returns false. Otherwise the hits are replaced, in two passes: every
// catalogue form whose mnemonic begins with the text (in either case, in
// catalogue order), the timer and counter form of OUT following OUT; then, when the
// text in lower case is "f" followed by a digit and more, every form whose
// function label equals it, or, when it holds a "*", contains the part
// before the "*".
bool SearchInstructions(std::string_view typed, InstrHelpHits& hits);

// Every form of an instruction kind, in catalogue order, with OUT's second
// form after OUT; empty for a kind outside 0-20.
InstrHelpHits InstructionsOfKind(int32_t kind);

// The description of an instruction: its text, then for each of its first
// operandCount operands (all of them for 0) the operand's description, data
// width and allowed devices.
std::string BuildInstrDescription(int32_t code, int32_t operandCount);

// The text of a hit in its list: the mnemonic and the operand count, "MOV(2)".
std::string HitItemText(const InstrHelpEntry& hit);
// The hit's summary as an info tip holds it: cut to fit capacity with its
// terminator, never inside a double-byte character.
std::string InfoTipText(const std::string& summary, size_t capacity = kInfoTipCapacity);

} // namespace qv
