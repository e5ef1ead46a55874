#pragma once
// A DrawContext that records every call as a line of text and measures text
// with fixed metrics: every byte 8 pixels wide, every line 16 pixels high.
// Saved states are kept on a stack, so a restore puts the recorded current
// pen, font, text colour and background mode back.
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
    void DrawEllipse(const Rect& rect) override;
    void FillRect(const Rect& rect, Colour colour) override;
    void DrawText(const std::string& text, const Rect& rect, unsigned format) override;
    Size GetTextExtent(const std::string& text) override;
    void SaveState() override;
    void RestoreState() override;

    // The recorded calls, such as "line 0,29-73,29", "fill 0,0-74,59 #c8e3ff",
    // "ellipse 22,26-29,33", "save" or "restore".
    std::vector<std::string> calls;
    // The drawn texts alone, in order.
    std::vector<std::string> texts;
    Pen pen;
    Brush brush;
    Font font;
    Colour textColour = Rgb(0, 0, 0);
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    // Each drawn text with the text colour and font height it was drawn in,
    // such as "'X000' #ff0000 16".
    std::vector<std::string> styledTexts;

    // Depth of the saved-state stack (0 when every save was restored).
    size_t SavedDepth() const { return m_saved.size(); }
    // Restores without a matching save.
    int32_t unbalancedRestores = 0;

    // Recorded calls that start with the prefix.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;

private:
    struct State {
        Pen pen;
        Font font;
        Colour textColour;
        BackgroundMode backgroundMode;
    };
    std::vector<State> m_saved;
};

} // namespace qv::test
