#pragma once
// The progress window of the CANopen scan and of the online update. Its
// Cancel button (and Escape) stops a transfer that set a cancel request;
// without one it only hides the window and the transfer goes on.
#include "app/ui/ProgressWindow.h"

namespace qv {

class CCancelProgressDlg : public ProgressWindow {
    Q_OBJECT
public:
    static constexpr int kIdd = 30758;

    explicit CCancelProgressDlg(QWidget* parent = nullptr);
};

} // namespace qv
