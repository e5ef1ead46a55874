#pragma once
// How the IL to ladder conversion reads one statement line: its mnemonic
// (after the statement comment), its instruction class, whether it is an
// output, a standalone instruction or a label.
#include "core/catalogue/InstrCatalogueCodes.h"
#include "core/program/TextEntry.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// A statement's instruction class is the catalogue's kind of its mnemonic
// (InstrKind); ANB, ORB, MPS, MRD, MPP and unknown mnemonics have none
// (InstrKind::Block).

// The statement without its statement comment, as the mnemonic is read from
// it: an "ASC " text's comment begins at the first "<" from position 13; a
// comparison contact's own "<" is kept ("LD<", "AND<>").
std::string_view StatementBeforeComment(std::string_view text);
// Where the statement comment of a statement line begins when its text is
// recorded: for "ASC " texts the first "<" from position 13, else the first
// "<"; npos when there is none.
size_t RecordedCommentStart(std::string_view text);

// The mnemonic (the text up to the first blank after the comment is cut,
// whatever its length) and its class; "TRAN" and "END" as whole texts have
// the classes 16 and 17. True for an output statement (class 11, 12, 13, 16
// or 17).
bool ClassifyStatement(std::string_view text, int32_t& instrClass, std::string& mnemonic);
// The same, the mnemonic a view of the text.
bool ClassifyStatement(std::string_view text, int32_t& instrClass, std::string_view& mnemonic);
bool IsOutputClass(int32_t instrClass);
bool IsContactClass(int32_t instrClass);

// Index of the mnemonic among the instructions that form a network by
// themselves (SRET ... END), or -1.
int32_t FindStandaloneInstruction(std::string_view mnemonic);

// "P" followed by anything but a letter; "I" with a digit or A-D next, no
// letter third and at least four characters.
bool IsPLabel(std::string_view text);
bool IsILabel(std::string_view text);
// A statement line that is a P or I label.
bool IsLabelLine(const TextEntry& line);
bool IsNop(const TextEntry& line);
// A statement line that is neither NOP nor a label.
bool IsRealStatement(const TextEntry& line);
// The conversion's loose test for a label following: the text begins with
// "P" or "I" (whatever comes next).
bool BeginsWithPOrI(std::string_view text);

} // namespace qv
