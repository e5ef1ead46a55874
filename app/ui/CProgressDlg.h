#pragma once
// The progress window of the transfers with the controller. Its Cancel
// button shows while a transfer that can stop between frames runs.
#include "app/ui/ProgressWindow.h"

namespace qv {

class CProgressDlg : public ProgressWindow {
    Q_OBJECT
public:
    static constexpr int kIdd = 176;

    explicit CProgressDlg(QWidget* parent = nullptr);
};

} // namespace qv
