#include "print/ui/PrintedPdfText.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtGui/QGlyphRun>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QRawFont>
#include <QtGui/QTextLayout>
#include <QtPrintSupport/QPrinter>

#include <vector>

namespace qv {
namespace {

// The lowest code point of the basic plane that a face draws with each of
// its glyphs (0 for a glyph no code point reaches): the name the PDF writer
// gives a glyph.
std::vector<uint16_t> LowestCodeOfGlyphs(const QRawFont& face) {
    std::vector<QChar> characters;
    characters.reserve(0x10000);
    for (uint32_t code = 1; code < 0x10000; ++code)
        if (!QChar::isSurrogate(code)) characters.push_back(QChar(char16_t(code)));
    std::vector<quint32> glyphs(characters.size());
    int count = int(glyphs.size());
    std::vector<uint16_t> lowest;
    if (!face.glyphIndexesForChars(characters.data(), int(characters.size()), glyphs.data(), &count) ||
        count != int(characters.size()))
        return lowest;
    lowest.assign(0x10000, 0);
    for (size_t i = 0; i < characters.size(); ++i)
        if (glyphs[i] != 0 && glyphs[i] < lowest.size() && lowest[glyphs[i]] == 0)
            lowest[glyphs[i]] = characters[i].unicode();
    return lowest;
}

QString FaceKey(const QRawFont& face) {
    return face.familyName() + QLatin1Char('|') + face.styleName() + QLatin1Char('|') +
           QString::number(face.weight()) + QLatin1Char('|') + QString::number(int(face.style()));
}

} // namespace

void PrintedPdfText::Note(const QString& text, const QFont& font) {
    Drawn& drawn = m_drawn[font.key()];
    if (drawn.characters.empty()) drawn.font = font;
    for (const QChar c : text)
        if (!c.isSurrogate()) drawn.characters.insert(c.unicode());
}

PdfTextCodeFixes PrintedPdfText::CodeFixes() const {
    PdfTextCodeFixes fixes;
    std::set<char16_t> drawnAnywhere;
    for (const auto& [key, drawn] : m_drawn)
        drawnAnywhere.insert(drawn.characters.begin(), drawn.characters.end());
    std::map<QString, std::vector<uint16_t>> faces;
    for (const auto& [key, drawn] : m_drawn) {
        for (const char16_t c : drawn.characters) {
            // The glyph the character is drawn with, in the face that draws it
            // (a fallback face for a character the font lacks).
            QTextLayout layout(QString(QChar(c)), drawn.font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            if (runs.size() != 1 || runs.front().glyphIndexes().size() != 1) continue;
            const QRawFont face = runs.front().rawFont();
            const quint32 glyph = runs.front().glyphIndexes().front();
            auto it = faces.find(FaceKey(face));
            if (it == faces.end()) it = faces.emplace(FaceKey(face), LowestCodeOfGlyphs(face)).first;
            if (glyph == 0 || glyph >= it->second.size()) continue;
            // A name that is itself a character drawn is right as it is.
            const uint16_t named = it->second[glyph];
            if (named != 0 && named != c && !drawnAnywhere.contains(named)) fixes.emplace(named, uint16_t(c));
        }
    }
    return fixes;
}

void EndPrintPainter(QPainter& painter, const PrintedPdfText& printed) {
    QString path;
    auto* printer = dynamic_cast<QPrinter*>(painter.device());
    // A preview paints through an engine of its own: no file is written.
    if (printer && painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Pdf &&
        printer->outputFormat() == QPrinter::PdfFormat)
        path = printer->outputFileName();
    painter.end();
    if (path.isEmpty()) return;
    const PdfTextCodeFixes fixes = printed.CodeFixes();
    if (fixes.empty()) return;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = in.readAll();
    in.close();
    std::string pdf(bytes.constData(), size_t(bytes.size()));
    if (!FixPdfTextCodes(pdf, fixes)) return;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return;
    out.write(pdf.data(), qint64(pdf.size()));
    out.commit();
}

} // namespace qv
