#pragma once
// The comment export: every comment of a store as one line of a
// comma-separated text file, "<letter><number>,<field>" ended by CR LF, in
// the project's code page (or in UTF-8 when that code page lacks some
// character of them).
#include "platform/CodePage.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

class CDeviceCommentStore;

// The letter of a class key in the file; empty for keys without one.
std::string CommentCsvLetter(int32_t classKey);

// A text with a double quote gets every quote doubled and is enclosed in
// quotes; one with a comma is enclosed; any other gets an apostrophe in
// front, so that a spreadsheet keeps it as text.
std::string EncodeCommentCsvField(std::string_view text);

// Every table in store order, every entry in number order, the comments
// encoded in code page 'codePage', or in UTF-8 when the code page lacks a
// character of some comment; when a comment holds more than ASCII or a
// control character, behind the mark line that names the encoding the file
// is in (CommentFileMark, Utf8CommentFileMark), so that the file imports
// back as it was.
std::string FormatCommentCsv(const CDeviceCommentStore& store, CodePage codePage = SystemCodePage());

// Writes the file the way a project is saved: to a new file beside the old,
// flushed, and renamed over the old only when every write succeeded, so a
// failed export leaves an existing file whole. A failure is said as a failed
// save is (64401, the file and the reason, with the warning icon); false
// then.
bool ExportCommentCsv(const std::string& path, const CDeviceCommentStore& store,
                      CodePage codePage = SystemCodePage());

} // namespace qv
