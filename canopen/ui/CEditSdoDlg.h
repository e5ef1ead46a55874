#pragma once
// One automatic SDO write: object index, sub-index, data length and the data
// bytes, typed least significant byte first and kept most significant first.
#include "canopen/ui/EditKeepingDialog.h"

#include <cstdint>
#include <string>

class QLineEdit;

namespace qv {

class CEditSdoDlg : public EditKeepingDialog {
public:
    static constexpr int32_t kIdd = 279;
    enum ControlId : int { kDataId = 1025, kIndexId = 1286, kLengthId = 1237, kSubIndexId = 1023 };

    explicit CEditSdoDlg(QWidget* parent = nullptr);

    // Set before exec() and read back after OK; data is the stored form.
    std::string data;
    std::string index = "0000";
    int32_t length = 1;
    std::string subIndex = "00";

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnLengthEdited();

    QLineEdit* m_length = nullptr;
    // The data as the edit shows it, least significant byte first.
    std::string m_shownData;
    QString m_lastLength;
};

} // namespace qv
