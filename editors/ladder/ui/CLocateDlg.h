#pragma once
// The go to dialog: one step number (edit 1022), 0 when it opens, selected
// so that typing replaces it; text that is not a whole number is refused by
// the integer exchange.
#include "platform/qt/QtDialog.h"

#include <cstdint>

namespace qv {

class CLocateDlg : public QtDialog {
public:
    static constexpr int kIdd = 188;
    static constexpr int kIdStep = 1022;
    static constexpr int kStepLabelText = 0xE000;

    explicit CLocateDlg(QWidget* parent = nullptr);

    int32_t step = 0;

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
};

} // namespace qv
