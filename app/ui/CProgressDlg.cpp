#include "app/ui/CProgressDlg.h"

namespace qv {

CProgressDlg::CProgressDlg(QWidget* parent) : ProgressWindow(parent, false) {
    setWindowTitle(QStringLiteral("进度"));
}

} // namespace qv
