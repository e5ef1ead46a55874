#include "platform/qt/KeptTextLayouts.h"

#include <QtCore/QString>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QTextOption>

namespace qv {

KeptTextLayouts::KeptTextLayouts() = default;
KeptTextLayouts::~KeptTextLayouts() = default;

KeptTextLayouts::Text& KeptTextLayouts::Find(const std::string& fontKey, const std::string& text) {
    auto& texts = m_fonts[fontKey];
    if (const auto it = texts.find(text); it != texts.end()) return it->second;
    if (m_count >= kMaxTexts) {
        m_fonts.clear();
        m_count = 1;
        return m_fonts[fontKey][text];
    }
    ++m_count;
    return texts[text];
}

void KeptTextLayouts::LayOut(Text& entry, const QString& shown, const QPainter& painter) {
    entry.line = Text::Line::NotKept;
    entry.layout.reset();
    const QFont& font = painter.font();
    // A right-to-left painter aligns the line by its width; length variants
    // and decorations are drawn by drawText's own steps.
    if (shown.isEmpty() || painter.layoutDirection() == Qt::RightToLeft || font.underline() ||
        font.strikeOut() || font.overline() || shown.contains(QChar(0x9c)))
        return;
    // drawText shows line breaks and tabs of a single line as spaces.
    QString text = shown;
    for (QChar& c : text)
        if (c == u'\r' || c == u'\n' || c == u'\t') c = u' ';
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option = layout->textOption();
    option.setTextDirection(painter.layoutDirection());
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    // Keeps the shaped glyphs after the layout: drawing them is all a
    // repaint does.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
    }
    const bool oneLine = line.isValid() && !layout->createLine().isValid();
    layout->endLayout();
    if (!oneLine) return;
    entry.layout = std::move(layout);
    entry.line = Text::Line::Kept;
}

void KeptTextLayouts::Draw(const Text& entry, QPainter& painter, const QPointF& topLeft) {
    if (entry.layout) entry.layout->lineAt(0).draw(&painter, topLeft);
}

} // namespace qv
