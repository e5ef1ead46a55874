#pragma once
// The maximum-columns dialog: one edit for the column count a program's rows
// may hold. OK refuses a count below the program's minimum or above 100 with
// a message and keeps the dialog open; a text that is no unsigned number is
// refused while typing and the previous count shown again.
#include "platform/qt/QtDialog.h"

#include <cstdint>

class QLineEdit;

namespace qv {

class CMaxColumnsDlg : public QtDialog {
    Q_OBJECT
public:
    static constexpr int kIdd = 244;
    static constexpr int kColumnsEditId = 1022;
    static constexpr int kColumnsLabelText = 0xE000;

    // minimum: the smallest count the program's boxes and comparisons fit.
    CMaxColumnsDlg(uint32_t columns, int32_t minimum, QWidget* parent = nullptr);

    uint32_t columns;

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnOK() override;

private:
    void OnChangeColumns();

    int32_t m_minimum;
    QLineEdit* m_edit;
    bool m_restoring = false;
};

} // namespace qv
