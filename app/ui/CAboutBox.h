#pragma once
// The About box: the program's version line under the caption of dialog 100,
// kept wide enough that a window manager's title bar shows the whole caption
// (a message box is otherwise only as wide as its short text).
#include "platform/qt/WholeTitle.h"

#include <QMessageBox>

namespace qv {

class CAboutBox : public WholeTitleWindow<QMessageBox> {
public:
    static constexpr int kIdd = 100;

    explicit CAboutBox(QWidget* parent = nullptr);

    // The width the caption needs in a title bar: its text in the title
    // font with room for the bar's icon and buttons.
    int CaptionWidth() const;
};

} // namespace qv
