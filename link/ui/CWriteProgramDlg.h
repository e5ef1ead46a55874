#pragma once
// Dialog 169: the parts of the project to write, ticked in a tree (control
// 1135): the programs one by one below their branch, the parameters, the
// comments, the document texts and the element-memory tables below their
// branch, and whether monitoring starts after the write (check box
// 1214). The root and the two branches take the items below them along when
// their box changes. OK turns the ticks into the write selection; a family
// 2-5 project without a program (62767) or a selection of nothing (62713)
// is refused and the dialog stays open.
#include "link/WriteSelectionTree.h"
#include "platform/qt/QtDialog.h"

#include <cstdint>
#include <string>
#include <vector>

class QTreeWidgetItem;

namespace qv {

class CCJTreeCtrl;

class CWriteProgramDlg : public QtDialog {
public:
    static constexpr int kIdd = 169;
    static constexpr int kIdTree = 1135;
    static constexpr int kIdMonitorAfterWrite = 1214;

    // programNames: the document's programs in list order; tables: the main
    // frame's element-memory tables (copied into the selection as ticked);
    // selection: the last write's, rewritten on OK.
    CWriteProgramDlg(int32_t family, const std::vector<std::string>& programNames,
                     const std::vector<DeviceValueTable>& tables, WriteSelection& selection,
                     QWidget* parent = nullptr);

    static bool Ask(QWidget* parent, int32_t family, const std::vector<std::string>& programNames,
                    const std::vector<DeviceValueTable>& tables, WriteSelection& selection);

    CCJTreeCtrl* Tree() const { return m_tree; }
    // The tree item of an item data; null when there is none.
    QTreeWidgetItem* Item(int32_t data) const;

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnCheckChanged(QTreeWidgetItem* item);

    WriteSelectionTree m_logic;
    std::vector<DeviceValueTable> m_tables;
    WriteSelection& m_selection;
    int32_t m_monitorAfterWrite = 0;
    CCJTreeCtrl* m_tree = nullptr;
    bool m_syncing = false;
};

} // namespace qv
