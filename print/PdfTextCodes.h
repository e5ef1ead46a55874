#pragma once
// The text a printed PDF file gives for its glyphs. The PDF writer names each
// glyph of a font in the font's ToUnicode map after the lowest code point the
// font draws with that glyph. A CJK font draws a radical and its ideograph
// alike (the Kangxi radical U+2FBA and the ideograph U+99AC share one glyph),
// so a printed ideograph would read, search and copy as the radical. The print side
// knows which character it drew with each such glyph; this rewrites the
// maps of the file so that they name it.
#include <cstdint>
#include <map>
#include <string>

namespace qv {

// For a code point a font names a glyph by, the code point that was drawn
// with it instead.
using PdfTextCodeFixes = std::map<uint16_t, uint16_t>;

// Rewrites the destination codes of every ToUnicode map stream of the file
// (uncompressed, as the print engine writes them) by the fixes, moving the
// cross-reference table's offsets after a map that grew or shrank. True when
// the file changed. A file not in that form (no map, a stream length, map
// line or cross-reference entry that does not read as written) is left as
// it was.
bool FixPdfTextCodes(std::string& pdf, const PdfTextCodeFixes& fixes);

} // namespace qv
