#pragma once
// The characters a print drew, kept for the PDF file it writes. Qt's PDF
// writer names each glyph after the lowest code point its font draws with
// that glyph, and a CJK font draws the ideograph U+99AC with the glyph of
// the Kangxi radical U+2FBA: the file would read the radical where the
// ideograph was printed. What was drawn tells which character each such
// glyph stands for; the file's text maps are set to it once the painter has
// finished the file.
#include "print/PdfTextCodes.h"

#include <QtCore/QString>
#include <QtGui/QFont>

#include <map>
#include <set>

class QPainter;

namespace qv {

class PrintedPdfText {
public:
    // A text drawn in a font.
    void Note(const QString& text, const QFont& font);
    // For each code point a drawn glyph would be named by in place of the
    // character drawn with it, that character.
    PdfTextCodeFixes CodeFixes() const;

private:
    struct Drawn {
        QFont font;
        std::set<char16_t> characters;
    };
    // By the font's key.
    std::map<QString, Drawn> m_drawn;
};

// Ends the painter; when it painted a PDF file of a printer, that file's
// text maps then name what was drawn.
void EndPrintPainter(QPainter& painter, const PrintedPdfText& printed);

} // namespace qv
