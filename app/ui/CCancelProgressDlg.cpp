#include "app/ui/CCancelProgressDlg.h"

namespace qv {

CCancelProgressDlg::CCancelProgressDlg(QWidget* parent) : ProgressWindow(parent, true) {
    setWindowTitle(QStringLiteral("进度"));
}

} // namespace qv
