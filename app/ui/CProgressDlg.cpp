/*
 * Builds the transfer progress window, titled with the text of dialog 176.
 */
#include "app/ui/CProgressDlg.h"

#include "platform/qt/QtResourceTexts.h"

namespace qv {

CProgressDlg::CProgressDlg(QWidget* parent) : ProgressWindow(parent, true, true) {
    setWindowTitle(DialogText(kIdd, 0));
}

} // namespace qv
