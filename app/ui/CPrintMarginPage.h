#pragma once
// The margins page of the print setup (dialog 268): the four page margins in
// centimetres.
#include <QtWidgets/QWidget>

namespace qv {

struct PrintSettings;
struct PrintSetupResult;

class CPrintMarginPage : public QWidget {
public:
    enum : int { kIdd = 268, kIdTop = 1105, kIdBottom = 1023, kIdLeft = 1024, kIdRight = 1025 };
    // The texts of the group and of the four labels.
    enum : int { kMarginsText = 0xE000, kTopText, kBottomText, kLeftText, kRightText };

    explicit CPrintMarginPage(const PrintSettings& settings, QWidget* parent = nullptr);

    // Reads the four edits into result; an edit that holds no number is
    // reported and it and the edits after it keep the values shown first.
    void Read(PrintSetupResult& result);

private:
    // Shown and read as numbers of the precision a margin holds.
    double m_top = 0;
    double m_bottom = 0;
    double m_left = 0;
    double m_right = 0;
};

} // namespace qv
