#pragma once
// A drawing context in logical units laid over a device context in pixels:
// x and y are scaled separately (the page's logical window stretched over its
// area on paper) and moved by an origin in device pixels. Pen widths follow
// the horizontal scale, font heights the vertical one.
#include "platform/DrawContext.h"

namespace qv {

class ScaledDrawContext : public DrawContext {
public:
    // scaleX, scaleY: device pixels per logical unit (above 0).
    ScaledDrawContext(DrawContext& device, double scaleX, double scaleY, Point origin);

    void SetOrigin(Point origin) { m_origin = origin; }
    Point Origin() const { return m_origin; }
    // The logical point of a device point and back.
    Point ToDevice(Point p) const;
    int32_t LogicalX(int32_t deviceLength) const;
    int32_t LogicalY(int32_t deviceLength) const;

    void SetPen(const Pen& pen) override;
    void SetBrush(const Brush& brush) override { m_device.SetBrush(brush); }
    void SetFont(const Font& font) override;
    void SetTextColour(Colour colour) override { m_device.SetTextColour(colour); }
    void SetBackgroundColour(Colour colour) override { m_device.SetBackgroundColour(colour); }
    void SetBackgroundMode(BackgroundMode mode) override { m_device.SetBackgroundMode(mode); }
    void DrawLine(Point from, Point to) override;
    void DrawPolyline(const std::vector<Point>& points) override;
    void DrawRectangle(const Rect& rect) override;
    void DrawEllipse(const Rect& rect) override;
    void DrawPolygon(const std::vector<Point>& points) override;
    void FillRect(const Rect& rect, Colour colour) override;
    void FillRegion(const Region& region, Colour colour) override;
    void DrawImage(const Image& image, const Rect& dest, const Rect& source, ImageBlend blend,
                   int32_t opacityPercent) override;
    void DrawText(const std::string& text, const Rect& rect, unsigned format) override;
    void TextOut(Point topLeft, const std::string& text) override;
    Size GetTextExtent(const std::string& text) override;
    TextMetrics GetTextMetrics() override;
    Size GetLogicalDpi() override;
    void SetClip(const Region& region) override;
    void IntersectClip(const Rect& rect) override;
    void ResetClip() override { m_device.ResetClip(); }
    // The context always draws in its logical units; other modes are ignored.
    void SetMapMode(MapMode) override {}
    void SaveState() override { m_device.SaveState(); }
    void RestoreState() override { m_device.RestoreState(); }

private:
    Rect ToDevice(const Rect& rect) const;
    std::vector<Point> ToDevice(const std::vector<Point>& points) const;
    Region ToDevice(const Region& region) const;
    Size ToLogical(Size size) const;

    DrawContext& m_device;
    double m_scaleX;
    double m_scaleY;
    Point m_origin;
};

} // namespace qv
