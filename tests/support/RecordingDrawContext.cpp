#include "support/RecordingDrawContext.h"

#include "platform/ByteString.h"

namespace qv::test {

namespace {
std::string RectText(const Rect& r) {
    return Format("%d,%d-%d,%d", r.left, r.top, r.right, r.bottom);
}
std::string ColourText(Colour c) {
    return Format("#%02x%02x%02x", RedOf(c), GreenOf(c), BlueOf(c));
}
} // namespace

void RecordingDrawContext::SetPen(const Pen& p) {
    pen = p;
    calls.push_back(Format("pen %d %d %s", int(p.style), p.width, ColourText(p.colour).c_str()));
}

void RecordingDrawContext::SetBrush(const Brush& b) {
    brush = b;
    calls.push_back(b.hollow ? std::string("brush hollow") : "brush " + ColourText(b.colour));
}

void RecordingDrawContext::SetFont(const Font& f) {
    font = f;
    calls.push_back(Format("font %s %d %d", f.face.c_str(), f.height, f.weight));
}

void RecordingDrawContext::SetTextColour(Colour colour) {
    textColour = colour;
    calls.push_back("text colour " + ColourText(colour));
}

void RecordingDrawContext::SetBackgroundMode(BackgroundMode mode) {
    backgroundMode = mode;
    calls.push_back(mode == BackgroundMode::Transparent ? "background transparent" : "background opaque");
}

void RecordingDrawContext::DrawLine(Point from, Point to) {
    calls.push_back(Format("line %d,%d-%d,%d", from.x, from.y, to.x, to.y));
}

void RecordingDrawContext::DrawRectangle(const Rect& rect) {
    calls.push_back("rectangle " + RectText(rect));
}

void RecordingDrawContext::DrawEllipse(const Rect& rect) {
    calls.push_back("ellipse " + RectText(rect));
}

void RecordingDrawContext::FillRect(const Rect& rect, Colour colour) {
    calls.push_back("fill " + RectText(rect) + " " + ColourText(colour));
}

void RecordingDrawContext::DrawText(const std::string& text, const Rect& rect, unsigned format) {
    texts.push_back(text);
    styledTexts.push_back(Format("'%s' %s %d", text.c_str(), ColourText(textColour).c_str(), font.height));
    calls.push_back(Format("text '%s' %s %#x", text.c_str(), RectText(rect).c_str(), format));
}

Size RecordingDrawContext::GetTextExtent(const std::string& text) {
    return Size{int32_t(text.size()) * kCharWidth, kLineHeight};
}

void RecordingDrawContext::SaveState() {
    m_saved.push_back({pen, font, textColour, backgroundMode});
    calls.push_back("save");
}

void RecordingDrawContext::RestoreState() {
    calls.push_back("restore");
    if (m_saved.empty()) {
        ++unbalancedRestores;
        return;
    }
    const State& s = m_saved.back();
    pen = s.pen;
    font = s.font;
    textColour = s.textColour;
    backgroundMode = s.backgroundMode;
    m_saved.pop_back();
}

std::vector<std::string> RecordingDrawContext::CallsStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& call : calls)
        if (StartsWith(call, prefix)) out.push_back(call);
    return out;
}

} // namespace qv::test
