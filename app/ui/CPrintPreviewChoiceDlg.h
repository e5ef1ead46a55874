#pragma once
// Which document the print preview shows (dialog 202): the program, the
// device comment list or the parameter list. The lists can be chosen only
// when the print settings print them.
#include "platform/qt/QtDialog.h"

#include <cstdint>

namespace qv {

struct PrintSettings;

class CPrintPreviewChoiceDlg : public QtDialog {
    Q_OBJECT
public:
    enum : int { kIdd = 202, kIdProgram = 1030, kIdCommentList = 1044, kIdParameterList = 1046 };
    // The text of the group of the three choices.
    enum : int { kChoiceText = 0xE000 };

    explicit CPrintPreviewChoiceDlg(const PrintSettings& settings, QWidget* parent = nullptr);

    // 0 program, 1 device comment list, 2 parameter list; read after OK.
    int32_t m_nChoice = 0;

protected:
    void DoDataExchange(DataExchange& dx) override;
};

} // namespace qv
