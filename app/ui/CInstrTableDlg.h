#pragma once
// The table of applied instructions shown before a synchronous online
// update starts: their numbers and names, with OK and Cancel for the
// caller to read.
#include "platform/qt/QtDialog.h"

namespace qv {

class ReportListView;

class CInstrTableDlg : public QtDialog {
    Q_OBJECT
public:
    static constexpr int kIdd = 224;
    static constexpr int kTableListId = 1225;

    explicit CInstrTableDlg(QWidget* parent = nullptr);
    ReportListView* TableList() const { return m_list; }

protected:
    void OnInitDialog() override;

private:
    ReportListView* m_list = nullptr;
};

} // namespace qv
