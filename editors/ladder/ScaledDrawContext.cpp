/*
 * Passes drawing calls on to another draw context, turning logical coordinates into device pixels
 * with one scale per axis and an origin. Positions go through the ToDevice overloads, while pens
 * and fonts are scaled without the origin. Text sizes, metrics and resolution come back divided by
 * the scale, so callers measure and draw in the same logical units.
 */
#include "editors/ladder/ScaledDrawContext.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

// Rounds to the nearest pixel, halves away from zero: 3 at scale 1.5 gives 5, and -3 gives -5.
int32_t Scale(int32_t v, double s) {
    return int32_t(std::lround(v * s));
}

} // namespace

// A scale that is not above zero becomes 1.0, which also keeps the divisions in LogicalX and
// LogicalY from dividing by zero. The device is held by reference and must outlive this object.
ScaledDrawContext::ScaledDrawContext(DrawContext& device, double scaleX, double scaleY, Point origin)
    : m_device(device), m_scaleX(scaleX > 0 ? scaleX : 1.0), m_scaleY(scaleY > 0 ? scaleY : 1.0),
      m_origin(origin) {
    // The scaling is done here, so the device has to take its coordinates as plain pixels.
    m_device.SetMapMode(MapMode::Pixels);
}

Point ScaledDrawContext::ToDevice(Point p) const {
    return {m_origin.x + Scale(p.x, m_scaleX), m_origin.y + Scale(p.y, m_scaleY)};
}

// The cast drops the fraction: 25 pixels at scale 2 are 12 logical units.
int32_t ScaledDrawContext::LogicalX(int32_t deviceLength) const {
    return int32_t(deviceLength / m_scaleX);
}
int32_t ScaledDrawContext::LogicalY(int32_t deviceLength) const {
    return int32_t(deviceLength / m_scaleY);
}

// Maps both corners instead of scaling the width, so rectangles that touch still touch. At scale
// 1.5 and origin 0, the spans 0 to 1 and 1 to 2 become 0 to 2 and 2 to 3.
Rect ScaledDrawContext::ToDevice(const Rect& rect) const {
    const Point a = ToDevice(Point{rect.left, rect.top});
    const Point b = ToDevice(Point{rect.right, rect.bottom});
    return {a.x, a.y, b.x, b.y};
}

std::vector<Point> ScaledDrawContext::ToDevice(const std::vector<Point>& points) const {
    std::vector<Point> out;
    out.reserve(points.size());
    for (Point p : points)
        out.push_back(ToDevice(p));
    return out;
}

Region ScaledDrawContext::ToDevice(const Region& region) const {
    Region out;
    for (const Rect& r : region.Rects())
        out = out.United(Region(ToDevice(r)));
    return out;
}

Size ScaledDrawContext::ToLogical(Size size) const {
    return {LogicalX(size.cx), LogicalY(size.cy)};
}

void ScaledDrawContext::SetPen(const Pen& pen) {
    Pen scaled = pen;
    // A zero width stays the thinnest line the device draws.
    if (pen.width > 0) scaled.width = std::max(1, Scale(pen.width, m_scaleX));
    m_device.SetPen(scaled);
}

void ScaledDrawContext::SetFont(const Font& font) {
    Font scaled = font;
    // Scaling keeps the sign, and a zero stays zero, so these forms of height and width reach the
    // device unchanged in kind.
    scaled.height = Scale(font.height, m_scaleY);
    scaled.width = Scale(font.width, m_scaleX);
    m_device.SetFont(scaled);
}

void ScaledDrawContext::DrawLine(Point from, Point to) {
    m_device.DrawLine(ToDevice(from), ToDevice(to));
}
void ScaledDrawContext::DrawPolyline(const std::vector<Point>& points) {
    m_device.DrawPolyline(ToDevice(points));
}
void ScaledDrawContext::DrawRectangle(const Rect& rect) {
    m_device.DrawRectangle(ToDevice(rect));
}
void ScaledDrawContext::DrawEllipse(const Rect& rect) {
    m_device.DrawEllipse(ToDevice(rect));
}
void ScaledDrawContext::DrawPolygon(const std::vector<Point>& points) {
    m_device.DrawPolygon(ToDevice(points));
}
void ScaledDrawContext::FillRect(const Rect& rect, Colour colour) {
    m_device.FillRect(ToDevice(rect), colour);
}
void ScaledDrawContext::FillRegion(const Region& region, Colour colour) {
    m_device.FillRegion(ToDevice(region), colour);
}
void ScaledDrawContext::DrawImage(const Image& image, const Rect& dest, const Rect& source, ImageBlend blend,
                                  int32_t opacityPercent) {
    // Only the destination is scaled; the source rectangle is passed on as given.
    m_device.DrawImage(image, ToDevice(dest), source, blend, opacityPercent);
}
void ScaledDrawContext::DrawText(const std::string& text, const Rect& rect, unsigned format) {
    m_device.DrawText(text, ToDevice(rect), format);
}
void ScaledDrawContext::TextOut(Point topLeft, const std::string& text) {
    m_device.TextOut(ToDevice(topLeft), text);
}
Size ScaledDrawContext::GetTextExtent(const std::string& text) {
    return ToLogical(m_device.GetTextExtent(text));
}

TextMetrics ScaledDrawContext::GetTextMetrics() {
    TextMetrics m = m_device.GetTextMetrics();
    m.height = LogicalY(m.height);
    m.ascent = LogicalY(m.ascent);
    m.descent = LogicalY(m.descent);
    m.averageCharWidth = LogicalX(m.averageCharWidth);
    return m;
}

Size ScaledDrawContext::GetLogicalDpi() {
    const Size dpi = m_device.GetLogicalDpi();
    // Divided so that lengths derived from it come out right once scaled: 96 dpi at scale 2
    // reports 48, and 48 logical units are drawn as 96 pixels, one inch.
    return {int32_t(dpi.cx / m_scaleX), int32_t(dpi.cy / m_scaleY)};
}

void ScaledDrawContext::SetClip(const Region& region) {
    // The clip is mapped like the drawing itself, origin included, so both stay aligned.
    m_device.SetClip(ToDevice(region));
}
void ScaledDrawContext::IntersectClip(const Rect& rect) {
    m_device.IntersectClip(ToDevice(rect));
}

} // namespace qv
