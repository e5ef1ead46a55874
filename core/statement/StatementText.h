#pragma once
// Small statement-text utilities shared by the editors, the compiler, the
// elements and the simulator.
#include "core/statement/DisplayTextConversion.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Appends the tokens of a statement (mnemonic, devices split from their index
// registers and group prefixes) to the list.
void ParseOperandList(std::string_view statement, std::vector<std::string>& tokens);
// The device after this one: D100 -> D101, X007 -> X010, H9 -> Ha.
std::string NextDeviceText(std::string_view device);
// Insert position of text in a byte-wise sorted list, or -1 when present.
int32_t FindSortedPosition(const std::vector<std::string>& sorted, std::string_view text);
// P and I labels: P0-P255 except P63, I0-I899, and P/I with A-D and 0 or 1.
bool IsValidLabel(std::string_view text);
// The comma form the conversion library reads: LD  X000 -> LD,X000 ("ASC "
// statements stay as they are).
void PrepareParserLine(std::string_view line, std::string& out);
// Trims and replaces runs of tabs by one blank.
void CollapseTabs(std::string_view line, std::string& out);
int32_t CountLetters(std::string_view text);
// ConvertDisplayText (core/statement/DisplayTextConversion.h) under the
// name the program and comment passes use.
std::string CopyCString(std::string_view text);

} // namespace qv
