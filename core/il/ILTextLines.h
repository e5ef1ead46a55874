#pragma once
// Walking the lines of a text handed in from outside (clipboard, statement
// and column files). A line ends at a carriage return, a line feed or a
// carriage return followed by a line feed, so texts from this desktop and
// from the controller's home platform read alike.
#include "platform/CodePage.h"
#include "platform/ScriptSwitchPlan.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The text as paste and both file imports take it: zero bytes dropped (a row
// text is stored zero-terminated, so one would cut the saved row short of
// what the editor shows), leading and trailing white space removed and every
// run of tabs made one blank.
std::string CleanInputText(std::string_view text);

// How the bytes of an imported file that do not tell their encoding are
// read: in the code page its texts decide (DetectTextForm); where they do
// not decide, in the one 'ask' answers (nothing: the user cancelled, and
// nothing is imported), or without 'ask' in 'project', the code page of the
// open project (SystemCodePage() when unset).
struct ImportCodePageChoice {
    std::optional<CodePage> project;
    std::function<std::optional<CodePage>(const CodePageQuestion&)> ask;
};

// The bytes of a file an IL program is imported from, as characters: UTF-16LE
// or UTF-8 behind its byte-order mark, UTF-8 without a mark when the whole
// file is well-formed UTF-8 beyond ASCII (as editors here save text), and
// other bytes decoded once in the code page 'choice' gives them. A file
// without a mark that is not well-formed UTF-8 is UTF-8 all the same when
// more of its lines hold well-formed characters beyond ASCII than lines hold
// bytes that are not (a UTF-8 file with a line in a code page); those lines
// are decoded together in the code page they decide (else as above), and
// counted, so that the import says so; where those lines do not decide and
// nothing can be asked, the file is refused at the first of them, which no
// code page can be chosen for without a guess.
struct ImportedFileReading {
    std::string text;
    // The file's bytes did not tell their encoding: the text was decoded in
    // 'codePage'.
    bool codePageUntold = false;
    CodePage codePage = CodePage::Gbk936;
    // The question about the code page was cancelled: 'text' is empty.
    bool cancelled = false;
    // The lines of a UTF-8 file that are no UTF-8 did not tell their code
    // page and nothing could be asked: 'text' is empty, and the first of
    // those lines is named below (as read in the project's code page).
    bool refused = false;
    // The lines that could not be read as the file's encoding (UTF-8): how
    // many, and the first of them (counted from 1, as decoded).
    int32_t unreadLines = 0;
    int32_t firstUnreadLine = 0;
    std::string firstUnreadText;
};
ImportedFileReading ReadImportedFile(std::string_view bytes, const ImportCodePageChoice& choice = {});

// Sets 'line' to the line that starts at 'position' and moves 'position' to
// the start of the next one; false when 'position' is at the end of the text.
bool NextTextLine(std::string_view text, size_t& position, std::string_view& line);

} // namespace qv
