#include "app/ui/CProgressDlg.h"

namespace qv {

CProgressDlg::CProgressDlg(QWidget* parent) : ProgressWindow(parent, true, true) {
    setWindowTitle(QStringLiteral("进度"));
}

} // namespace qv
