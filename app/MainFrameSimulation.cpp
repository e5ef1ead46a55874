// The main frame's simulation: the simulate command with its program check,
// the run and error state of the status panes, the refresh of the active
// view after every scan, and the input rules: their settings command, the
// delays of their timers and their actions.
#include "app/MainFrame.h"

#include "app/ErrorTextFile.h"
#include "core/controller/ControllerModel.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "document/ProjectErrorPlaces.h"
#include "link/CheckAllPrograms.h"
#include "link/StatusPaneTexts.h"
#include "platform/UiServices.h"
#include "simulator/SimInputRuleCheck.h"
#include "simulator/SimStatementList.h"

#include <algorithm>
#include <numeric>

namespace qv {

namespace {

// "程序中存在逻辑错误!"
constexpr int32_t kSimLogicErrorsText = 62801;
constexpr int32_t kSimRunningText = 62928;
constexpr int32_t kSimStoppedText = 61500;
// "PLC状态:正常", "PLC状态:出错", "PLC状态:警告", "PLC状态:"
constexpr int32_t kSimStatusNormalText = 62826;
constexpr int32_t kSimStatusErrorText = 62824;
constexpr int32_t kSimStatusWarningText = 62825;
constexpr int32_t kSimStatusOtherText = 62823;

} // namespace

bool MainFrame::CanSimulate() {
    // A program the user may not see (its password not given) is not run.
    return m_doc && m_programEditable && m_viewKind != ViewKind::None && !IsMonitoring();
}

void MainFrame::OnSimulate() {
    m_window.FocusFrame();
    if (!m_doc) return;
    if (!IsSimulating()) {
        // The compile reports its own failures.
        if (!CompileAllPrograms()) return;
        // A program that never runs is no error: the simulation starts.
        m_doc->WarnOfProgramsAfterEnd();
        std::vector<int32_t> programs(m_doc->programs.size());
        std::iota(programs.begin(), programs.end(), 0);
        std::vector<CheckError> errors;
        const int32_t check = CheckAllPrograms(*m_doc, programs, m_online.inStep ? 1 : 0, errors);
        m_errorList = errors;
        if (check == ProgramCheckResult::Errors) {
            Ui().MessageBox(ResourceString(kSimLogicErrorsText));
            // The errors are listed, as by the project's error check, so
            // that the user can go to each.
            m_window.RunErrorListDialog(ProjectErrorTexts(*m_doc, m_errorList),
                                        [this](int32_t position) { GotoErrorPosition(position); });
            return;
        }
        const CControllerModel& model = CurrentModel();
        SimulationSetup setup;
        setup.programs = CollectSimProgramSteps(*m_doc);
        setup.latchRanges = m_doc->latchRanges;
        setup.ranges = SimDeviceRanges::ForFamily(model.ModelMode(), model.Ranges());
        setup.modelCode = model.ModelCode();
        setup.rules = m_records.simulationRules;
        m_online.simulatedRun = true;
        m_simulation->SwitchOn(std::move(setup), m_simulationScanEnd, m_simulationRuleFired);
        m_online.simulating = true;
    } else {
        SwitchSimulationOff();
    }
    m_simulation->TakeLatestDisplay();
    if (EditorView* view = m_window.ActiveView()) view->OnSimulationSwitched();
}

void MainFrame::SwitchSimulationOff() {
    const bool wasOn = IsSimulating();
    m_simulation->SwitchOff();
    m_online.simulating = false;
    if (!wasOn) return;
    // The run/stop pane shows the stopped state it showed before the run,
    // not an empty pane.
    m_window.SetStatusPaneText(kRunStatePane, ResourceString(kSimStoppedText));
    ResetControllerStatePanes();
}

void MainFrame::ResetControllerStatePanes() {
    m_window.SetStatusPaneText(kPlcStatePane, ResourceString(kMsgPlcStateLabel));
    m_window.SetStatusPaneText(kScanTimePane, ResourceString(kMsgScanTimeLabel));
}

void MainFrame::OnSimulatedScan() {
    if (!IsSimulating()) return;
    m_simulation->TakeLatestDisplay();
    m_window.SetStatusPaneText(kRunStatePane, SimulationRunPaneText());
    m_window.SetStatusPaneText(kPlcStatePane, SimulationStatusPaneText());
    if (EditorView* view = m_window.ActiveView()) view->OnSimulatedScan();
}

int32_t MainFrame::SimRuleDelay(int32_t rule) const {
    const std::vector<SimulationInputRule>& rules = m_records.simulationRules;
    if (rule < 0 || size_t(rule) >= rules.size()) return -1;
    return std::clamp(rules[size_t(rule)].delay, 0, kMaxSimRuleDelayMs);
}

std::function<SimWriteResult()> MainFrame::SimRuleActionJob(int32_t rule) {
    const std::vector<SimulationInputRule>& rules = m_records.simulationRules;
    if (rule < 0 || size_t(rule) >= rules.size()) return {};
    return m_simulation->RuleActionJob(rules[size_t(rule)]);
}

bool MainFrame::CanEditSimSettings() const {
    // As for simulating: a project with its editor open, the shown program
    // not locked by its password; the rules never change during a run.
    return m_doc && m_programEditable && m_viewKind != ViewKind::None && !IsSimulating();
}

void MainFrame::OnSimSettings() {
    if (!CanEditSimSettings()) return;
    std::vector<SimulationInputRule> rules = m_records.simulationRules;
    if (!m_window.RunSimSettingsDialog(rules) || rules == m_records.simulationRules) return;
    m_records.simulationRules = std::move(rules);
    // The rules are saved with the project.
    MarkProjectModified();
}

std::string MainFrame::SimulationRunPaneText() const {
    if (!IsSimulating()) return {};
    return ResourceString(m_simulation->RunFlag() ? kSimRunningText : kSimStoppedText);
}

std::string MainFrame::SimulationStatusPaneText() const {
    switch (m_simulation->Status().kind) {
    case 0:
        return ResourceString(kSimStatusNormalText);
    case 1:
        return ResourceString(kSimStatusErrorText);
    case 2:
        return ResourceString(kSimStatusWarningText);
    default:
        return ResourceString(kSimStatusOtherText);
    }
}

std::string MainFrame::SimulationStatusTip() const {
    const SimScanStatus status = m_simulation->Status();
    if (status.kind == 0) return {};
    return FindErrorText(m_errorTexts, uint32_t(status.code));
}

} // namespace qv
