#pragma once
// Walking the lines of a text handed in from outside (clipboard, statement
// and column files). A line ends at a carriage return, a line feed or a
// carriage return followed by a line feed, so texts from this desktop and
// from the controller's home platform read alike.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// The text as paste and both file imports take it: zero bytes dropped (a row
// text is stored zero-terminated, so one would cut the saved row short of
// what the editor shows), leading and trailing white space removed and every
// run of tabs made one blank.
std::string CleanInputText(std::string_view text);

// The bytes of a file an IL program is imported from, as text in the system
// code page: UTF-16LE or UTF-8 behind its byte-order mark, and UTF-8 without
// a mark when the whole file is well-formed UTF-8 beyond ASCII (as editors
// here save text), are converted, a character the code page lacks becoming
// '?'; other bytes are code page text already.
std::string ImportedFileText(std::string bytes);

// The same, with what the reading could not take as the file's encoding: a
// file without a mark that is not well-formed UTF-8 is UTF-8 all the same
// when more of its lines hold well-formed characters beyond ASCII than
// lines hold bytes that are not (a UTF-8 file with a line in the code
// page); each of those lines is then taken as the code page text it most
// often is, and counted, so that the import says so.
struct ImportedFileReading {
    std::string text;
    // The text is the file's bytes as they are: code page text, which
    // code page its bytes do not tell.
    bool codePageUntold = false;
    // The lines that could not be read as the file's encoding (UTF-8): how
    // many, and the first of them (counted from 1, its bytes).
    int32_t unreadLines = 0;
    int32_t firstUnreadLine = 0;
    std::string firstUnreadText;
};
ImportedFileReading ReadImportedFile(std::string bytes);

// Sets 'line' to the line that starts at 'position' and moves 'position' to
// the start of the next one; false when 'position' is at the end of the text.
bool NextTextLine(std::string_view text, size_t& position, std::string_view& line);

} // namespace qv
