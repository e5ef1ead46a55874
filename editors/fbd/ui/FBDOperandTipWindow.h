#pragma once
// The operand tip beside the in-place edit and under the pointer: a tool
// window that never takes the focus (the edit keeps typing), as wide as its
// longest line up to 900 pixels.
#include <QtWidgets/QLabel>

#include <string>

namespace qv {

class FBDOperandTipWindow : public QLabel {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 900;

    explicit FBDOperandTipWindow(QWidget* owner);
    // Shows the text (system code page, lines ended by CR LF) with its
    // top-left corner at the global point; an empty text hides the tip.
    void ShowAt(const std::string& text, QPoint globalTopLeft);
    void Hide();
    std::string Text() const { return m_text; }

private:
    std::string m_text;
};

} // namespace qv
