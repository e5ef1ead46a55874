#include "platform/qt/QtDrawContext.h"

#include "platform/ByteString.h"
#include "platform/EllipsisText.h"
#include "platform/qt/KeptTextLayouts.h"
#include "platform/qt/QtColour.h"
#include "platform/qt/QtFonts.h"
#include "platform/qt/QtImage.h"
#include "platform/qt/QtText.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QPolygon>

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

// Tenths of a millimetre in an inch.
constexpr double kLowMetricPerInch = 254.0;

Qt::PenStyle ToQtPenStyle(PenStyle style) {
    switch (style) {
    case PenStyle::Dash:
        return Qt::DashLine;
    case PenStyle::Dot:
        return Qt::DotLine;
    case PenStyle::DashDot:
        return Qt::DashDotLine;
    case PenStyle::DashDotDot:
        return Qt::DashDotDotLine;
    case PenStyle::None:
        return Qt::NoPen;
    case PenStyle::Solid:
        break;
    }
    return Qt::SolidLine;
}

} // namespace

QtDrawContext::QtDrawContext(QPainter& painter, KeptTextLayouts* kept) : m_painter(painter), m_kept(kept) {
    m_painter.setBackground(QBrush(Qt::white));
    m_baseClipped = m_painter.hasClipping();
    if (m_baseClipped) m_baseClip = m_painter.clipRegion();
    if (const QPaintDevice* device = m_painter.device()) {
        m_dpiX = std::max(1, device->logicalDpiX());
        m_dpiY = std::max(1, device->logicalDpiY());
        m_printing = device->devType() == QInternal::Printer;
    }
    if (const QPaintEngine* engine = m_painter.paintEngine(); engine && engine->type() == QPaintEngine::Pdf)
        m_printing = true;
}

QPoint QtDrawContext::ToDevice(Point p) const {
    if (m_state.mapMode == MapMode::Pixels) return QPoint(p.x, p.y);
    return QPoint(int(std::lround(p.x * m_dpiX / kLowMetricPerInch)),
                  int(std::lround(-double(p.y) * m_dpiY / kLowMetricPerInch)));
}

QRect QtDrawContext::ToDevice(const Rect& r) const {
    const QPoint a = ToDevice(Point{r.left, r.top});
    const QPoint b = ToDevice(Point{r.right, r.bottom});
    return QRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(b.x() - a.x()),
                 std::abs(b.y() - a.y()));
}

QRegion QtDrawContext::ToDevice(const Region& region) const {
    QRegion out;
    for (const Rect& r : region.Rects())
        out += ToDevice(r);
    return out;
}

int32_t QtDrawContext::LengthToDevice(int32_t length, bool vertical) const {
    if (m_state.mapMode == MapMode::Pixels) return length;
    return int32_t(std::lround(length * (vertical ? m_dpiY : m_dpiX) / kLowMetricPerInch));
}

int32_t QtDrawContext::LengthFromDevice(int32_t pixels, bool vertical) const {
    if (m_state.mapMode == MapMode::Pixels) return pixels;
    return int32_t(std::lround(pixels * kLowMetricPerInch / (vertical ? m_dpiY : m_dpiX)));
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
void QtDrawContext::SetBackgroundColour(Colour colour) {
    m_state.backgroundColour = colour;
}
void QtDrawContext::SetBackgroundMode(BackgroundMode mode) {
    m_state.backgroundMode = mode;
}

void QtDrawContext::SetMapMode(MapMode mode) {
    m_state.mapMode = mode;
}

void QtDrawContext::SaveState() {
    m_saved.push_back(m_state);
}

void QtDrawContext::RestoreState() {
    if (m_saved.empty()) return;
    m_state = m_saved.back();
    m_saved.pop_back();
    // Most saved states hold the clip the painter has: setting it again
    // would cost a region operation for every figure drawn.
    if (m_state.clipSerial != m_appliedClipSerial) ApplyClip();
}

void QtDrawContext::ApplyClip() {
    m_appliedClipSerial = m_state.clipSerial;
    if (m_state.clipped)
        m_painter.setClipRegion(m_baseClipped ? m_baseClip.intersected(m_state.clip) : m_state.clip);
    else if (m_baseClipped)
        m_painter.setClipRegion(m_baseClip);
    else
        m_painter.setClipping(false);
}

void QtDrawContext::SetClip(const Region& region) {
    m_state.clipped = true;
    m_state.clip = ToDevice(region);
    m_state.clipSerial = ++m_clipSerials;
    ApplyClip();
}

void QtDrawContext::IntersectClip(const Rect& rect) {
    const QRegion r(ToDevice(rect.Normalized()));
    m_state.clip = m_state.clipped ? m_state.clip.intersected(r) : r;
    m_state.clipped = true;
    m_state.clipSerial = ++m_clipSerials;
    ApplyClip();
}

void QtDrawContext::ResetClip() {
    m_state.clipped = false;
    m_state.clip = QRegion();
    m_state.clipSerial = 0;
    ApplyClip();
}

void QtDrawContext::ApplyOutline() {
    const Pen& p = m_state.pen;
    if (!m_outlineMade || !(p == m_outlinePen) || !(m_brush == m_outlineBrush) ||
        m_state.mapMode != m_outlineMapMode) {
        const int width = std::max(1, int(LengthToDevice(p.width, false)));
        m_outlineQPen = QPen(ToQColor(p.colour), width, ToQtPenStyle(p.style), Qt::RoundCap, Qt::RoundJoin);
        if (width <= 1) m_outlineQPen.setCapStyle(Qt::FlatCap);
        m_outlineQBrush = m_brush.hollow ? QBrush(Qt::NoBrush) : QBrush(ToQColor(m_brush.colour));
        m_outlinePen = p;
        m_outlineBrush = m_brush;
        m_outlineMapMode = m_state.mapMode;
        m_outlineMade = true;
    }
    // Text and saved states change the painter's pen behind the outline's
    // back; a pen or brush it still holds shares its data with the kept one.
    if (m_painter.pen() != m_outlineQPen) m_painter.setPen(m_outlineQPen);
    if (m_painter.brush() != m_outlineQBrush) m_painter.setBrush(m_outlineQBrush);
}

const QFont& QtDrawContext::CurrentQFont() {
    Font f = m_state.font;
    f.height = LengthToDevice(f.height, true);
    f.width = LengthToDevice(f.width, false);
    // Runs of text mostly share one font: the last one is kept at hand.
    if (m_lastFont && m_lastFontKey == f) return *m_lastFont;
    const std::string key = Format("%s|%d|%d|%d|%d|%d|%d", f.face.c_str(), f.height, f.weight,
                                   f.italic ? 1 : 0, f.underline ? 1 : 0, f.strikeout ? 1 : 0, f.width);
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        QFont font = QtFont(f);
        // Shaping puts glyphs of its own in place of some characters (the
        // Chinese faces' digits), glyphs the font's character map does not
        // reach. A PDF names the characters of its text by that map, so a
        // printed "X000" would read as "X". Printing draws the glyphs the
        // map gives, which look the same; scripts that need shaping still
        // get it.
        if (m_printing)
            font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
        it = m_fonts.emplace(key, font).first;
    }
    m_lastFontKey = f;
    m_lastFont = &it->second;
    // The painter lays text out for its device's resolution (and a printer
    // without shaping).
    if (m_kept) m_lastKeptKey = Format("%s|%d|%d|%d", key.c_str(), m_dpiX, m_dpiY, m_printing ? 1 : 0);
    return it->second;
}

void QtDrawContext::ApplyText() {
    m_painter.setFont(CurrentQFont());
    ApplyTextColours();
}

void QtDrawContext::ApplyTextColours() {
    if (!m_textMade || m_textColour != m_state.textColour || m_textBackground != m_state.backgroundColour) {
        m_textQPen = QPen(ToQColor(m_state.textColour));
        m_textQBrush = QBrush(ToQColor(m_state.backgroundColour));
        m_textColour = m_state.textColour;
        m_textBackground = m_state.backgroundColour;
        m_textMade = true;
    }
    if (m_painter.pen() != m_textQPen) m_painter.setPen(m_textQPen);
    if (m_painter.background() != m_textQBrush) m_painter.setBackground(m_textQBrush);
    m_painter.setBackgroundMode(m_state.backgroundMode == BackgroundMode::Opaque ? Qt::OpaqueMode
                                                                                 : Qt::TransparentMode);
}

void QtDrawContext::DrawLine(Point from, Point to) {
    ApplyOutline();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.drawLine(ToDevice(from), ToDevice(to));
}

void QtDrawContext::DrawPolyline(const std::vector<Point>& points) {
    if (points.size() < 2) return;
    ApplyOutline();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    QPolygon polygon;
    for (const Point& p : points)
        polygon << ToDevice(p);
    m_painter.drawPolyline(polygon);
}

void QtDrawContext::DrawRectangle(const Rect& rect) {
    ApplyOutline();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    // The outline lies inside the rectangle, whose right and bottom are exclusive.
    const QRect r = ToDevice(rect);
    m_painter.drawRect(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1));
}

void QtDrawContext::DrawEllipse(const Rect& rect) {
    ApplyOutline();
    const QRect r = ToDevice(rect);
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.drawEllipse(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, r.height() - 1));
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

void QtDrawContext::DrawPolygon(const std::vector<Point>& points) {
    if (points.size() < 2) return;
    ApplyOutline();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    QPolygon polygon;
    for (const Point& p : points)
        polygon << ToDevice(p);
    m_painter.drawPolygon(polygon, Qt::OddEvenFill);
}

void QtDrawContext::FillRect(const Rect& rect, Colour colour) {
    m_painter.fillRect(ToDevice(rect), ToQColor(colour));
}

void QtDrawContext::FillRegion(const Region& region, Colour colour) {
    const QColor c = ToQColor(colour);
    for (const QRect& r : ToDevice(region))
        m_painter.fillRect(r, c);
}

void QtDrawContext::DrawImage(const Image& image, const Rect& dest, const Rect& source, ImageBlend blend,
                              int32_t opacityPercent) {
    if (opacityPercent <= 0 || image.IsEmpty() || source.IsEmpty() || dest.IsEmpty()) return;
    // Parts of the source outside the picture are left out, and the matching
    // parts of the destination with them.
    const Rect s = source.Intersected(image.Bounds());
    if (s.IsEmpty()) return;
    const double sx = double(dest.Width()) / source.Width();
    const double sy = double(dest.Height()) / source.Height();
    const Rect d{dest.left + int32_t(std::lround((s.left - source.left) * sx)),
                 dest.top + int32_t(std::lround((s.top - source.top) * sy)),
                 dest.right - int32_t(std::lround((source.right - s.right) * sx)),
                 dest.bottom - int32_t(std::lround((source.bottom - s.bottom) * sy))};
    const QRect target = ToDevice(d);

    QImage picture;
    QRect from;
    if (blend == ImageBlend::Copy) {
        // Every pixel solid, whatever its alpha byte holds.
        picture = QImage(s.Width(), s.Height(), QImage::Format_RGB32);
        for (int32_t y = 0; y < s.Height(); ++y) {
            const uint32_t* src = image.Row(s.top + y) + s.left;
            auto* dst = reinterpret_cast<uint32_t*>(picture.scanLine(y));
            for (int32_t x = 0; x < s.Width(); ++x)
                dst[x] = src[x] | 0xFF000000u;
        }
        from = picture.rect();
    } else {
        picture = WrapImage(image);
        from = QRect(s.left, s.top, s.Width(), s.Height());
    }
    m_painter.save();
    m_painter.setOpacity(std::min(opacityPercent, 100) / 100.0);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter.drawImage(target, picture, from);
    m_painter.restore();
}

void QtDrawContext::DrawText(const std::string& text, const Rect& rect, unsigned format) {
    int flags = 0;
    if (format & TextFormat::Center)
        flags |= Qt::AlignHCenter;
    else if (format & TextFormat::Right)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;

    const QRect box = ToDevice(rect);
    // A single line at the top left of its box, unclipped, is a kept text's
    // line drawn at the box's corner.
    if (m_kept && (format & TextFormat::SingleLine) && (format & TextFormat::NoClip) &&
        (format & TextFormat::NoPrefix) &&
        !(format & (TextFormat::Center | TextFormat::Right | TextFormat::VCenter | TextFormat::Bottom))) {
        const std::string cut =
            (format & TextFormat::EndEllipsis) ? EllipsisText(*this, text, rect.Width()) : text;
        if (DrawKeptLineAt(box.topLeft(), cut)) return;
    }
    // The cut is measured in the context's own units and font.
    QString shown = ToQString((format & TextFormat::EndEllipsis) && (format & TextFormat::SingleLine)
                                  ? EllipsisText(*this, text, rect.Width())
                                  : text);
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
        m_painter.setClipRect(box, Qt::IntersectClip);
    ApplyText();
    if (m_textObserver) m_textObserver(shown, CurrentQFont());
    m_painter.drawText(box, flags, shown);
    m_painter.restore();
}

bool QtDrawContext::DrawKeptLineAt(const QPoint& topLeft, const std::string& text) {
    // Every drawing of this context puts the pen, brush and font it needs on
    // the painter first, so only the background mode is given back: it would
    // also fill the gaps of dashed lines. Saving the whole painter state for
    // each label cost more than drawing it.
    const Qt::BGMode mode = m_painter.backgroundMode();
    // A kept line is drawn in the font it was laid out with: the painter
    // needs the font only to lay a new text out.
    const QFont& font = CurrentQFont();
    ApplyTextColours();
    KeptTextLayouts::Text& entry = m_kept->Find(m_lastKeptKey, text);
    if (entry.line == KeptTextLayouts::Text::Line::NotYet) {
        m_painter.setFont(font);
        KeptTextLayouts::LayOut(entry, ToQString(text), m_painter);
    }
    const bool kept = entry.line == KeptTextLayouts::Text::Line::Kept;
    if (kept && m_textObserver) m_textObserver(ToQString(text), font);
    if (kept) KeptTextLayouts::Draw(entry, m_painter, QPointF(topLeft));
    m_painter.setBackgroundMode(mode);
    return kept;
}

Size QtDrawContext::KeptExtentOf(const std::string& text) {
    const QFont& font = CurrentQFont();
    KeptTextLayouts::Text& entry = m_kept->Find(m_lastKeptKey, text);
    if (entry.advance < 0) {
        const QFontMetrics metrics(font);
        entry.advance = metrics.horizontalAdvance(ToQString(text));
        entry.height = metrics.height();
    }
    return Size{LengthFromDevice(entry.advance, false), LengthFromDevice(entry.height, true)};
}

void QtDrawContext::DrawLineAt(Point topLeft, const QString& shown) {
    m_painter.save();
    ApplyText();
    const QFontMetrics metrics(CurrentQFont());
    const QPoint at = ToDevice(topLeft);
    if (m_textObserver) m_textObserver(shown, CurrentQFont());
    m_painter.drawText(QRect(at, QSize(metrics.horizontalAdvance(shown) + 1, metrics.height())),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, shown);
    m_painter.restore();
}

Size QtDrawContext::ExtentOf(const QString& shown) {
    const QFontMetrics metrics(CurrentQFont());
    return Size{LengthFromDevice(metrics.horizontalAdvance(shown), false),
                LengthFromDevice(metrics.height(), true)};
}

void QtDrawContext::TextOut(Point topLeft, const std::string& text) {
    if (m_kept && DrawKeptLineAt(ToDevice(topLeft), text)) return;
    DrawLineAt(topLeft, ToQString(text));
}

Size QtDrawContext::GetTextExtent(const std::string& text) {
    if (m_kept) return KeptExtentOf(text);
    return ExtentOf(ToQString(text));
}

TextMetrics QtDrawContext::GetTextMetrics() {
    const QFontMetrics metrics(CurrentQFont());
    TextMetrics m;
    m.ascent = LengthFromDevice(metrics.ascent(), true);
    m.descent = LengthFromDevice(metrics.descent(), true);
    m.height = m.ascent + m.descent;
    m.averageCharWidth = LengthFromDevice(metrics.averageCharWidth(), false);
    return m;
}

Size QtDrawContext::GetLogicalDpi() {
    return Size{m_dpiX, m_dpiY};
}

} // namespace qv
