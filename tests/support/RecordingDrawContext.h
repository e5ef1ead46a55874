#pragma once
// A DrawContext that records every call as a line of text and measures text
// with fixed metrics: every byte 8 pixels wide, every line 16 pixels high.
#include "platform/DrawContext.h"

#include <string>
#include <vector>

namespace qv::test {

class RecordingDrawContext : public DrawContext {
public:
    static constexpr int32_t kCharWidth = 8;
    static constexpr int32_t kLineHeight = 16;

    void SetPen(const Pen& pen) override;
    void SetBrush(const Brush& brush) override;
    void SetFont(const Font& font) override;
    void SetTextColour(Colour colour) override;
    void SetBackgroundMode(BackgroundMode mode) override;
    void DrawLine(Point from, Point to) override;
    void DrawRectangle(const Rect& rect) override;
    void FillRect(const Rect& rect, Colour colour) override;
    void DrawText(const std::string& text, const Rect& rect, unsigned format) override;
    Size GetTextExtent(const std::string& text) override;

    // The recorded calls, such as "line 0,29-73,29" or "fill 0,0-74,59 #c8e3ff".
    std::vector<std::string> calls;
    // The drawn texts alone, in order.
    std::vector<std::string> texts;
    Pen pen;
    Brush brush;
    Font font;
    Colour textColour = Rgb(0, 0, 0);
    BackgroundMode backgroundMode = BackgroundMode::Opaque;

    // Recorded calls that start with the prefix.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;
};

} // namespace qv::test
