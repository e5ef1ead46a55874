#pragma once
// The ladder clipboard file "~vexorladcopy": the copy buffer as it outlives
// the view and the program run, so that a copy made in one program, project
// or run can be pasted into another.
//
// Layout (integers 32-bit little-endian, plain): the record count, then per
// record its kind, row and column; a comment record then holds its text in a
// 900-byte field ending in a zero byte (a longer text simply runs on to its
// zero byte); a cell record holds its link flag and the cell record of the
// program block (whose texts are masked). After the records, the table of
// the texts' tokens (platform/TextTokens.h), framed as a project file frames
// its trailer (document/ProjectFileTrailer.h): a text beyond ASCII is held
// as its token, so that a paste into a project of either code page, or
// into another running program, gets each of its characters.
//
// The file lives in a per-user temporary folder and is written whole under
// another name, then renamed, so that a reader never meets half a file.
#include "editors/ladder/ClipRecord.h"
#include "platform/CodePage.h"

#include <optional>
#include <string>

namespace qv {

inline constexpr const char* kLadderClipboardFileName = "~vexorladcopy";
// The fixed text field of a comment record.
inline constexpr int32_t kClipCommentField = 900;

// The user's private folder (PrivateTempFolder): $TMPDIR (else /tmp) +
// "/qorven-<uid>", mode 0700; "" when it cannot be made or is not private.
std::string LadderClipboardFolder();
// folder + "/~vexorladcopy"; "" when the folder is "".
std::string LadderClipboardPath(const std::string& folder);
bool LadderClipboardFileExists(const std::string& path);

// Writes the records as the whole new content of the file; false (the old
// file left as it was) when it cannot be written.
bool WriteLadderClipboardFile(const std::string& path, const ClipRecordList& records);
// Reads the file into records, every text with its characters; false with a
// reason in *error, and records empty, when it is missing, short or damaged
// (a count larger than the file can hold, an unknown kind, a record outside
// rows 0 .. kMaxLadderRows - 1 or columns -1 .. kMaxLadderColumns - 1, a
// comment without its end, a bad cell record, a token its table does not
// hold). The texts of a file that carries no table (an older build's) are
// read as bytes of 'olderFile' (the pasting project's code page; without
// one, SystemCodePage()).
bool ReadLadderClipboardFile(const std::string& path, ClipRecordList& records, std::string* error = nullptr,
                             std::optional<CodePage> olderFile = std::nullopt);

} // namespace qv
