#pragma once
// The progress window of the CANopen download. Its Cancel button (and
// Escape) only hides the window: the download goes on to its end.
#include "app/ui/ProgressWindow.h"

namespace qv {

class CCancelProgressDlg : public ProgressWindow {
    Q_OBJECT
public:
    static constexpr int kIdd = 30758;

    explicit CCancelProgressDlg(QWidget* parent = nullptr);
};

} // namespace qv
