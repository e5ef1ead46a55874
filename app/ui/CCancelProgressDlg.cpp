/*
 * Leaves the progress display to ProgressWindow and sets only the caption.
 */
#include "app/ui/CCancelProgressDlg.h"

#include "platform/qt/QtResourceTexts.h"

namespace qv {

CCancelProgressDlg::CCancelProgressDlg(QWidget* parent) : ProgressWindow(parent, true) {
    setWindowTitle(DialogText(kIdd, 0));
}

} // namespace qv
