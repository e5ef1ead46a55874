#pragma once
// Dialog 30725: the project's instructions beside the controller's, each
// with its step addresses and a closing row with the total, the differing
// ones in red, and whether the programs are the same. The wheel turned
// anywhere over the dialog scrolls both lists by one row, so they stay
// aligned. The go-to button, or a double click in the project list, asks
// the opener to show the chosen project instruction in its editor.
#include "controls/ListOwner.h"
#include "core/program/TextEntry.h"
#include "platform/qt/QtDialog.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace qv {

class CXListCtrl;

class CProgramCompareDlg : public QtDialog, private ListOwner {
public:
    static constexpr int kIdd = 30725;
    static constexpr int kIdVerdict = 1195;
    static constexpr int kIdGoto = 1196;
    static constexpr int kIdProjectList = 1197;
    static constexpr int kIdControllerList = 1198;
    // Texts without a control of their own: the lists' labels.
    static constexpr int kTextProjectLabel = 0xE000;
    static constexpr int kTextControllerLabel = 0xE001;

    // The instruction lists carry the differs flag (1) in their extra field.
    // projectSteps: every step-list entry of the project in program order;
    // gotoStep gets the index into it of the chosen instruction.
    CProgramCompareDlg(bool same, std::vector<TextEntry> projectInstructions,
                       std::vector<TextEntry> projectSteps, std::vector<TextEntry> controllerInstructions,
                       std::function<void(int32_t stepIndex)> gotoStep, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void OnListLButtonDblClk(unsigned keyFlags, Point point) override;
    void OnGotoInstruction();
    // Sends the step index of the instruction listed at row, when it is one.
    void GotoRow(int32_t row);
    // One row up for a wheel turned away from the user, else one row down.
    void ScrollBothLists(int wheelDelta);

    bool m_same;
    std::vector<TextEntry> m_projectInstructions;
    std::vector<TextEntry> m_projectSteps;
    std::vector<TextEntry> m_controllerInstructions;
    std::function<void(int32_t)> m_gotoStep;
    CXListCtrl* m_projectList = nullptr;
    CXListCtrl* m_controllerList = nullptr;
};

} // namespace qv
