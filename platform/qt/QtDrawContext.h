#pragma once
// The DrawContext over a QPainter (a widget, an image or a printer). Texts
// arrive as their characters and cross into Qt's strings here. Font
// heights are cell heights (ascent plus descent) or, negative, character
// heights; lines are drawn without antialiasing, circles and text with it. In
// the metric mode every coordinate and length is turned into device pixels
// here (y upwards), so text stays upright and lines keep whole pixels. Given
// a view's kept text layouts, it measures and lays out each text once for all
// the paints of that view.
#include "platform/DrawContext.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QPen>
#include <QtGui/QRegion>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QPainter;

namespace qv {

class KeptTextLayouts;

class QtDrawContext : public DrawContext {
public:
    // The painter must stay active while the context is used. A clip the
    // painter already has stays in force under every clip set here. The kept
    // layouts, when given, must outlive the context.
    explicit QtDrawContext(QPainter& painter, KeptTextLayouts* kept = nullptr);

    using DrawContext::DrawImage;

    // Told every text drawn, in the Qt font it is drawn in (a print job
    // keeps what it printed).
    using TextObserver = std::function<void(const QString& text, const QFont& font)>;
    void SetTextObserver(TextObserver observer) { m_textObserver = std::move(observer); }

    void SetPen(const Pen& pen) override;
    void SetBrush(const Brush& brush) override;
    void SetFont(const Font& font) override;
    void SetTextColour(Colour colour) override;
    void SetBackgroundColour(Colour colour) override;
    void SetBackgroundMode(BackgroundMode mode) override;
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
    void ResetClip() override;
    void SetMapMode(MapMode mode) override;
    void SaveState() override;
    void RestoreState() override;

private:
    struct State {
        Pen pen;
        Font font;
        Colour textColour = Rgb(0, 0, 0);
        Colour backgroundColour = Rgb(255, 255, 255);
        BackgroundMode backgroundMode = BackgroundMode::Opaque;
        bool clipped = false;
        QRegion clip;            // device pixels, when clipped
        uint32_t clipSerial = 0; // names the clip; 0 the painter's own
        MapMode mapMode = MapMode::Pixels;
    };

    // Logical units to device pixels and back.
    QPoint ToDevice(Point p) const;
    QRect ToDevice(const Rect& r) const;
    QRegion ToDevice(const Region& region) const;
    int32_t LengthToDevice(int32_t length, bool vertical) const;
    int32_t LengthFromDevice(int32_t pixels, bool vertical) const;

    // Puts the pen and brush of the outlines on the painter.
    void ApplyOutline();
    // Puts the clip of the state on the painter.
    void ApplyClip();
    // Puts font, text colour and background on the painter for text.
    void ApplyText();
    // The text colour and background of ApplyText without the font.
    void ApplyTextColours();
    // One line of text with its top left at the point, and its extent.
    void DrawLineAt(Point topLeft, const QString& shown);
    Size ExtentOf(const QString& shown);
    // The same two through the kept layouts, for a text kept by its bytes
    // (utf8 tells how they read).
    // The drawing is false when the text is not kept: drawText draws it.
    bool DrawKeptLineAt(const QPoint& topLeft, const std::string& text);
    Size KeptExtentOf(const std::string& text);
    // The Qt font of the current font, made once per font and scale.
    const QFont& CurrentQFont();

    QPainter& m_painter;
    State m_state;
    Brush m_brush;
    std::vector<State> m_saved;
    std::map<std::string, QFont> m_fonts;
    // The font (in device pixels) last asked for, its Qt font and the key
    // its texts are kept by.
    Font m_lastFontKey;
    const QFont* m_lastFont = nullptr;
    std::string m_lastKeptKey;
    KeptTextLayouts* m_kept = nullptr;
    TextObserver m_textObserver;
    // The outline last put on the painter, and the Qt pen and brush made of
    // it: a run of lines in one pen sets it once.
    Pen m_outlinePen;
    Brush m_outlineBrush;
    MapMode m_outlineMapMode = MapMode::Pixels;
    QPen m_outlineQPen;
    QBrush m_outlineQBrush;
    bool m_outlineMade = false;
    // The text colours last put on the painter, made into a pen and brush
    // once.
    Colour m_textColour = Rgb(0, 0, 0);
    Colour m_textBackground = Rgb(255, 255, 255);
    QPen m_textQPen;
    QBrush m_textQBrush;
    bool m_textMade = false;
    uint32_t m_clipSerials = 0;       // the last serial given to a clip
    uint32_t m_appliedClipSerial = 0; // the clip the painter holds
    bool m_baseClipped = false;
    QRegion m_baseClip;
    int m_dpiX = 96;
    int m_dpiY = 96;
    // A printer or PDF file: its text is laid out without shaping.
    bool m_printing = false;
};

} // namespace qv
