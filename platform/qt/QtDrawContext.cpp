#include "platform/qt/QtDrawContext.h"

#include "platform/ByteString.h"
#include "platform/CodePage.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

QColor ToQColor(Colour c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

QRect ToQRect(const Rect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

Qt::PenStyle ToQtPenStyle(PenStyle style) {
    switch (style) {
    case PenStyle::Dash:
        return Qt::DashLine;
    case PenStyle::Dot:
        return Qt::DotLine;
    case PenStyle::None:
        return Qt::NoPen;
    case PenStyle::Solid:
        break;
    }
    return Qt::SolidLine;
}

QString ToQString(const std::string& text) {
    return QString::fromUtf8(ToUtf8(text));
}

// A font whose ascent plus descent is the given height in pixels.
QFont MakeFont(const Font& font) {
    QFont q(QString::fromUtf8(font.face.c_str()));
    q.setWeight(QFont::Weight(std::clamp(font.weight, 1, 1000)));
    q.setItalic(font.italic);
    const int height = std::max(1, font.height);
    q.setPixelSize(height);
    const int cell = QFontMetrics(q).height();
    if (cell > 0 && cell != height)
        q.setPixelSize(std::max(1, int(std::lround(double(height) * height / cell))));
    return q;
}

} // namespace

QtDrawContext::QtDrawContext(QPainter& painter) : m_painter(painter) {
    m_painter.setBackground(QBrush(Qt::white));
}

void QtDrawContext::SetPen(const Pen& pen) {
    m_state.pen = pen;
}
void QtDrawContext::SetBrush(const Brush& brush) {
    m_brush = brush;
}
void QtDrawContext::SetFont(const Font& font) {
    m_state.font = font;
}
void QtDrawContext::SetTextColour(Colour colour) {
    m_state.textColour = colour;
}
void QtDrawContext::SetBackgroundMode(BackgroundMode mode) {
    m_state.backgroundMode = mode;
}

void QtDrawContext::SaveState() {
    m_saved.push_back(m_state);
}

void QtDrawContext::RestoreState() {
    if (m_saved.empty()) return;
    m_state = m_saved.back();
    m_saved.pop_back();
}

void QtDrawContext::ApplyOutline() {
    const Pen& p = m_state.pen;
    QPen pen(ToQColor(p.colour), std::max(1, p.width), ToQtPenStyle(p.style), Qt::RoundCap, Qt::RoundJoin);
    if (p.width <= 1) pen.setCapStyle(Qt::FlatCap);
    m_painter.setPen(pen);
    m_painter.setBrush(m_brush.hollow ? QBrush(Qt::NoBrush) : QBrush(ToQColor(m_brush.colour)));
}

const QFont& QtDrawContext::CurrentQFont() {
    const Font& f = m_state.font;
    const std::string key = Format("%s|%d|%d|%d", f.face.c_str(), f.height, f.weight, f.italic ? 1 : 0);
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) it = m_fonts.emplace(key, MakeFont(f)).first;
    return it->second;
}

void QtDrawContext::DrawLine(Point from, Point to) {
    ApplyOutline();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.drawLine(from.x, from.y, to.x, to.y);
}

void QtDrawContext::DrawRectangle(const Rect& rect) {
    ApplyOutline();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    // The outline lies inside the rectangle, whose right and bottom are exclusive.
    m_painter.drawRect(QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1));
}

void QtDrawContext::DrawEllipse(const Rect& rect) {
    ApplyOutline();
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.drawEllipse(QRectF(rect.left + 0.5, rect.top + 0.5, rect.Width() - 1, rect.Height() - 1));
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

void QtDrawContext::FillRect(const Rect& rect, Colour colour) {
    m_painter.fillRect(ToQRect(rect), ToQColor(colour));
}

void QtDrawContext::DrawText(const std::string& text, const Rect& rect, unsigned format) {
    int flags = 0;
    if (format & TextFormat::Center)
        flags |= Qt::AlignHCenter;
    else if (format & TextFormat::Right)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;

    QString shown = ToQString(text);
    if (format & TextFormat::SingleLine) {
        flags |= Qt::TextSingleLine;
        // Vertical placement applies to a single line only.
        if (format & TextFormat::VCenter)
            flags |= Qt::AlignVCenter;
        else if (format & TextFormat::Bottom)
            flags |= Qt::AlignBottom;
        else
            flags |= Qt::AlignTop;
    } else {
        flags |= Qt::AlignTop;
        if (format & TextFormat::WordBreak) flags |= Qt::TextWordWrap;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    // Without NoPrefix, "&x" underlines x and "&&" is one ampersand.
    if (!(format & TextFormat::NoPrefix)) flags |= Qt::TextShowMnemonic;

    m_painter.save();
    if (format & TextFormat::NoClip)
        flags |= Qt::TextDontClip;
    else
        m_painter.setClipRect(ToQRect(rect), Qt::IntersectClip);
    m_painter.setFont(CurrentQFont());
    m_painter.setPen(ToQColor(m_state.textColour));
    m_painter.setBackgroundMode(m_state.backgroundMode == BackgroundMode::Opaque ? Qt::OpaqueMode
                                                                                 : Qt::TransparentMode);
    m_painter.drawText(ToQRect(rect), flags, shown);
    m_painter.restore();
}

Size QtDrawContext::GetTextExtent(const std::string& text) {
    const QFontMetrics metrics(CurrentQFont());
    return Size{metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

} // namespace qv
