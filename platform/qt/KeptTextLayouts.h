#pragma once
// Texts laid out once and kept for the paints that follow. A diagram view
// repaints the same labels and numbers on every scroll and edit; shaping each
// text again (its glyphs, its advance, its line) is most of what such a
// repaint costs. The drawing context looks a text up here by the font it is
// drawn in (with the device's resolution) and by the text itself, so that a
// changed text or font is laid out anew and never shows an old one. Kept by
// the view and handed to each paint's drawing context.
#include <QtGui/QTextLayout>

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

class QPainter;
class QPointF;
class QString;

namespace qv {

class KeptTextLayouts {
public:
    // What one text measures and its line as the painter lays it out.
    struct Text {
        // Advance and height in device pixels, as the font's metrics give
        // them; the advance is negative until measured.
        int advance = -1;
        int height = 0;
        enum class Line { NotYet, Kept, NotKept };
        Line line = Line::NotYet;
        std::unique_ptr<QTextLayout> layout; // when kept
    };

    KeptTextLayouts();
    ~KeptTextLayouts();
    KeptTextLayouts(const KeptTextLayouts&) = delete;
    KeptTextLayouts& operator=(const KeptTextLayouts&) = delete;

    // The entry of a text in a font (fontKey names the font in device pixels
    // and the device's resolution), empty when new. A view's texts stay well
    // below kMaxTexts; past it every entry is dropped and the texts are laid
    // out again as they are drawn.
    Text& Find(const std::string& fontKey, const std::string& text);
    size_t Count() const { return m_count; }
    static constexpr size_t kMaxTexts = 4096;

    // Lays the entry's line out as QPainter::drawText lays out a single line
    // placed at the top left of its rectangle, without clipping or mnemonics,
    // in the painter's current font. Texts that take another path there
    // (empty, more than one line, length variants, decorated fonts,
    // right-to-left painters) are marked not kept: drawText draws them.
    static void LayOut(Text& entry, const QString& shown, const QPainter& painter);
    // Draws a kept line with its top left at the point, as drawText would.
    static void Draw(const Text& entry, QPainter& painter, const QPointF& topLeft);

private:
    std::unordered_map<std::string, std::unordered_map<std::string, Text>> m_fonts;
    size_t m_count = 0;
};

} // namespace qv
