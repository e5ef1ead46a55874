#pragma once
// ERR.DAT: the texts of the controller's error and warning codes, one per
// line as "<code>$$$$<text>". The status bar shows the text of the
// controller's current code as the tool tip of its state pane.
#include "app/CodeText.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

inline constexpr const char* kErrorTextFileName = "ERR.DAT";

// Reads the file's entries in file order. The code is the leading decimal
// digits of what stands before the first "$$$$" (none give 0); the text is
// everything after it up to the line end (a later "$$$$" stays in the text).
// Reading stops at the first line without "$$$$" (an empty line too) and at
// a line longer than 65,534 characters. A missing file gives no entries.
std::vector<CodeText> ReadErrorTextFile(const std::string& path);
// The file of the data folder in the display language (its en/ or zh_TW/
// copy), else the simplified Chinese one, its texts in the system code page.
std::vector<CodeText> ReadLocalisedErrorTextFile(const std::string& folder, int32_t language);
std::vector<CodeText> ParseErrorTexts(const std::string& content);

// The text of the first entry with the code, or empty.
std::string FindErrorText(const std::vector<CodeText>& texts, uint32_t code);

} // namespace qv
