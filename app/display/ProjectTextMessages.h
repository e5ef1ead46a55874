#pragma once
// What the open and the save say about the project's texts: the question
// which code page the texts of a file are in, shown in the reading of each,
// and the texts named in a message as the user sees them.
#include "platform/CodePage.h"
#include "platform/ScriptSwitchPlan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

namespace ProjectTextMessage {
enum : int32_t { WhichCodePage = 64477 };
}

// The code page the user reads the texts of the question (a file's bytes)
// in, asked with each text in the reading of each code page, the
// interface's first; nothing when the user cancels.
std::optional<CodePage> AskCodePage(const CodePageQuestion& question);

// The first of the texts, one a line, as the user sees them; and how many
// places hold them all.
std::string NamedTexts(const std::vector<PlacedText>& texts);
size_t PlacesOf(const std::vector<PlacedText>& texts);

} // namespace qv
