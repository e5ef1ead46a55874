#pragma once
// Dialog 151: the errors an IL program check found, one line each in the
// order of the error list. A click on a line asks the opener to show that
// error and leaves the dialog open, so the user can go through the errors
// one by one.
#include "platform/qt/QtDialog.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

class ReportListView;

class CErrorListDlg : public QtDialog {
public:
    static constexpr int kIdd = 151;
    static constexpr int kIdList = 1025;

    // texts: the error texts in the order of the error list. gotoError gets
    // the position (from 0) of the clicked line; the opener maps it to what
    // it shows (the document to the row of that record of its error list,
    // an IL view to the record of its own copy).
    CErrorListDlg(std::vector<std::string> texts, std::function<void(int32_t position)> gotoError,
                  QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The list's click: the first selected line, when there is one.
    void OnClickList();

    std::vector<std::string> m_texts;
    std::function<void(int32_t)> m_gotoError;
    ReportListView* m_list = nullptr;
    bool m_inDoubleClick = false;
};

} // namespace qv
