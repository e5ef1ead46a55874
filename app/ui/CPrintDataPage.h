#pragma once
// The data page of the print setup (dialog 267): a tree with check boxes of
// the programs, the comments and the lists to print, the step range edits of
// the selected IL or ladder program, and check all / uncheck all.
#include "controls/ui/CJTreeListener.h"
#include "print/PrintDataSelection.h"

#include <QtWidgets/QWidget>

#include <array>
#include <cstdint>

class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

namespace qv {

class CCJTreeCtrl;
struct PrintSetupResult;

class CPrintDataPage : public QWidget, public CJTreeListener {
public:
    enum : int {
        kIdd = 267,
        kIdTree = 1095,
        kIdFirstStep = 1022,
        kIdLastStep = 1023,
        kIdCheckAll = 1096,
        kIdUncheckAll = 1097,
        kIdApplyRange = 1147,
    };
    // The texts of the range group and of its two labels.
    enum : int { kRangeText = 0xE000, kFirstStepText, kLastStepText };

    // fullRanges: the project's programs (BuildPrintProgramList).
    CPrintDataPage(const std::vector<PrintProgramInfo>& fullRanges, const PrintSettings& settings,
                   const std::array<int32_t, 3>& pageSetupState, QWidget* parent = nullptr);

    // The page's OK step: the group states into pageSetupState, the chosen
    // programs and the five choices into result.
    void Apply(std::array<int32_t, 3>& pageSetupState, PrintSetupResult& result);

    CCJTreeCtrl* Tree() const { return m_tree; }

    // A step range typed and not applied yet, and its apply (as Apply
    // Range: false, with the range before shown again, when refused).
    bool HoldsTypedRange() const;
    bool ApplyTypedRange() { return OnApplyRange(); }

    // CJTreeListener: a left press on an item of the tree.
    void OnTreeItemClick(QTreeWidgetItem* item, unsigned flags) override;

private:
    void FillTree();
    PrintDataChecks ReadChecks() const;
    void WriteChecks(const PrintDataChecks& checks);
    // Enables the range controls for the tree's selected item.
    void UpdateRangeControls();
    void ShowRange(int32_t first, int32_t last);
    bool OnApplyRange();
    void OnCheckAll(bool on);

    PrintDataSelection m_selection;
    CCJTreeCtrl* m_tree = nullptr;
    QLineEdit* m_first = nullptr;
    QLineEdit* m_last = nullptr;
    QPushButton* m_apply = nullptr;
    QTreeWidgetItem* m_root = nullptr;
    QTreeWidgetItem* m_programs = nullptr;
    QTreeWidgetItem* m_comments = nullptr;
    QTreeWidgetItem* m_parameters = nullptr;
    // The values the range edits showed last, put back when a range is refused.
    int32_t m_shownFirst = 0;
    int32_t m_shownLast = 0;
};

} // namespace qv
