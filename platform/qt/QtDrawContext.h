#pragma once
// The DrawContext over a QPainter (a widget, an image or a printer). Texts
// arrive in the system code page and are converted to Unicode here. Font
// heights are cell heights (ascent plus descent), as the view's fonts are
// given; lines are drawn without antialiasing, circles and text with it.
#include "platform/DrawContext.h"

#include <QtGui/QFont>

#include <map>
#include <string>
#include <vector>

class QPainter;

namespace qv {

class QtDrawContext : public DrawContext {
public:
    // The painter must stay active while the context is used.
    explicit QtDrawContext(QPainter& painter);

    void SetPen(const Pen& pen) override;
    void SetBrush(const Brush& brush) override;
    void SetFont(const Font& font) override;
    void SetTextColour(Colour colour) override;
    void SetBackgroundMode(BackgroundMode mode) override;
    void DrawLine(Point from, Point to) override;
    void DrawRectangle(const Rect& rect) override;
    void DrawEllipse(const Rect& rect) override;
    void FillRect(const Rect& rect, Colour colour) override;
    void DrawText(const std::string& text, const Rect& rect, unsigned format) override;
    Size GetTextExtent(const std::string& text) override;
    void SaveState() override;
    void RestoreState() override;

private:
    struct State {
        Pen pen;
        Font font;
        Colour textColour = Rgb(0, 0, 0);
        BackgroundMode backgroundMode = BackgroundMode::Opaque;
    };

    // Puts the pen and brush of the outlines on the painter.
    void ApplyOutline();
    // The Qt font of the current font, made once per font.
    const QFont& CurrentQFont();

    QPainter& m_painter;
    State m_state;
    Brush m_brush;
    std::vector<State> m_saved;
    std::map<std::string, QFont> m_fonts;
};

} // namespace qv
