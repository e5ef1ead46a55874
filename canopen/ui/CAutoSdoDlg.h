#pragma once
// The list of SDO writes the master sends a node when it starts: add, edit
// and delete entries, at most 20. Works on the caller's copy of the list.
#include "canopen/ui/EditKeepingDialog.h"
#include "document/EdsRecords.h"

#include <cstdint>
#include <vector>

namespace qv {

class NodeDialogList;

class CAutoSdoDlg : public EditKeepingDialog {
public:
    static constexpr int32_t kIdd = 30737;
    enum ControlId : int { kListId = 1285, kAddId = 1283, kDeleteId = 1284, kEditId = 1286 };
    static constexpr int32_t kListFullMessage = 69008;

    explicit CAutoSdoDlg(QWidget* parent = nullptr);

    // Set before exec(); the caller takes it back after OK.
    std::vector<AutoSdoEntry> entries;

protected:
    void OnInitDialog() override;

private:
    void OnAdd();
    void OnDelete();
    void OnEdit();

    NodeDialogList* m_list = nullptr;
};

} // namespace qv
