#pragma once
// Dialog 227: the three settings of the digital expansion modules: option A
// (only offered in model family 2), option B, and the value (0-60) that
// option B 0 makes available.
#include "platform/qt/QtDialog.h"

#include <cstdint>

namespace qv {

class ProjectDocument;

class CDigitalModuleDlg : public QtDialog {
    Q_OBJECT
public:
    static constexpr int kIdd = 227;
    static constexpr int kIdOptionA = 1030; // 1030, 1044
    static constexpr int kIdOptionB = 1046; // 1046, 1048
    static constexpr int kIdValue = 1197;

    CDigitalModuleDlg(ProjectDocument& doc, int32_t family, QWidget* parent = nullptr);

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;
    bool HoldsChanges() override { return Edited(); }

private:
    ProjectDocument& m_doc;
    int32_t m_family;
    int32_t m_optionA;
    int32_t m_optionB;
    uint32_t m_value;
};

} // namespace qv
