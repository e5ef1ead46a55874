#pragma once
// A saved project file holds its texts in one code page
// (document/ProjectTextsInOneCodePage.h). The writer puts a text typed in
// this interface into a project of the other code page there with the same
// characters; before a save the user learns of the texts whose characters
// that code page lacks, and chooses: Yes converts the whole project into
// this interface's code page first, as the display switch does, and the
// save goes on; No goes back without saving, so that the user can change
// those texts. Where the project's texts do not tell their code page and
// read better in the other code page than in this interface's, the user is
// asked it first, as the switch asks; texts that read no better there are
// this interface's, and nothing is asked.
#include "app/display/DisplaySwitchHost.h"

#include <cstdint>

namespace qv {

namespace SaveCodePageText {
enum : int32_t { TextsTheFileLacks = 64479 };
}

// False when the project is not to be saved now.
bool SettleCodePageForSave(DisplaySwitchHost& host);

} // namespace qv
