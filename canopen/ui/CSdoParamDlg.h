#pragma once
// The manufacturer parameters of one slave, edited in place within their
// limits and read, written, swept and monitored by SDO through the
// controller. The states are SdoParamEditor's; this window shows its rows
// and controls, forwards clicks, scrolling and buttons, and runs its jobs on
// the online worker. Works on a copy of the node's entries; OK hands them
// back.
#include "canopen/SdoParamEditor.h"
#include "canopen/ui/EditKeepingDialog.h"
#include "controls/ListOwner.h"
#include "document/CNetworkNode.h"

#include <cstdint>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace qv {

class CKeyListCtrl;

class CSdoParamDlg : public EditKeepingDialog, public ListOwner, private SdoParamEditorHost {
public:
    static constexpr int32_t kIdd = 275;
    enum ControlId : int {
        kListId = 1265,
        kFilterId = 1227,
        kScopeId = 1288,
        kReadId = 1263,
        kWriteId = 1266,
        kMonitorId = 1267,
        kDefaultsId = 1229,
        kIndexInfoId = 1268,
        kSubIndexInfoId = 1270,
        kMaximumInfoId = 1271,
        kMinimumInfoId = 1272,
        kDefaultInfoId = 1273,
        kCurrentInfoId = 1274,
    };

    CSdoParamDlg(const CNetworkNode& node, QWidget* parent = nullptr);
    ~CSdoParamDlg() override;

    // The entries as edited (the Value column committed by OK).
    const std::vector<EdsObject>& Objects() const { return m_editor->Objects(); }
    SdoParamEditor& Editor() { return *m_editor; }
    CKeyListCtrl& List() { return *m_list; }

    // ListOwner
    void OnListLButtonDown(unsigned keyFlags, Point point) override;
    void OnListVScroll(int32_t code, int32_t position) override;
    void OnListMouseWheel(unsigned keyFlags, int32_t delta) override;
    bool IsValueInRange(int32_t value) override;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    // The filter and the scope only choose what is shown and sent: a change
    // is a value that OK would take otherwise than the node holds it.
    QStringList ControlStates() const override { return {}; }
    bool HeldDataChanged() const override;

private:
    // SdoParamEditorHost
    void ShowText(const std::string& text) override;
    bool AskYesNo(int32_t messageId) override;
    void Run(const SdoJob& job, std::function<void(SdoResult)> done) override;
    int32_t TopRow() const override;
    void ScrollToRow(int32_t row) override;
    void Refresh() override;

    // The Value cells as the list holds them, into the editor.
    void PullValueTexts();

    CKeyListCtrl* m_list = nullptr;
    QComboBox* m_filter = nullptr;
    QComboBox* m_scope = nullptr;
    std::unique_ptr<SdoParamEditor> m_editor;
    // The node's entries as the dialog opened with them.
    std::vector<EdsObject> m_opened;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace qv
