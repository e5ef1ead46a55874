/*
 * Takes the IL view into and out of monitoring of the connected controller. A start passes two
 * gates in order, the model comparison and then the password; each shows its own message on
 * failure and returns false, which ends the start before the monitoring flag is touched. OnStarted
 * repeats just the view's part, for a start whose checks have already been made.
 */
#include "editors/il/ILMonitorToggle.h"

#include "core/controller/ModelFamilies.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "editors/il/ILEditor.h"
#include "editors/il/ILEditorHost.h"
#include "editors/il/ILMonitorHost.h"
#include "editors/il/ILValueDisplay.h"
#include "link/ControllerWordReads.h"
#include "link/FrameBuilders.h"
#include "link/ReplyAcceptance.h"
#include "link/RoadSteps.h"

#include <string>

namespace qv {

namespace {

constexpr uint16_t kUnlockLevel = 4;
constexpr uint8_t kSystemCommand = 0x6C;
constexpr uint32_t kPasswordReplySize = 8;
// Level 1 always asks; a stored level 5 (read as 1025) asks until the
// document holds that the password was given.
constexpr int32_t kAlwaysAskingLevel = 1;
constexpr int32_t kStoredPasswordLevel = 1025;

} // namespace

ILMonitorToggle::ILMonitorToggle(ILEditor& editor, ILValueDisplay& values, ILMonitorHost& host)
    : m_editor(editor), m_values(values), m_host(host) {}

void ILMonitorToggle::OnMonitorToggle() {
    if (m_editor.IsMonitoring()) {
        m_values.StopMonitoring();
        return;
    }
    // Runs before the checks, so a refused start still leaves a multiple selection collapsed to
    // item 0.
    CollapseSelection();
    if (!ControllerModelFits() || !PasswordPassed()) return;
    m_host.SetMonitoring(true);
    m_host.StartMonitor();
    m_values.UpdateMonitorCells(1);
    m_values.RefreshMonitorValues();
}

void ILMonitorToggle::OnStarted() {
    CollapseSelection();
    m_values.UpdateMonitorCells(1);
    m_values.RefreshMonitorValues();
}

void ILMonitorToggle::CollapseSelection() {
    ILGridSelection& selection = m_editor.Selection();
    // An empty or single selection stays as it is, and the host is told only when something
    // changed.
    if (selection.Selected().size() >= 2) {
        selection.DeselectAll();
        selection.Select(0);
        m_editor.Host().SelectionChanged();
    }
}

bool ILMonitorToggle::ControllerModelFits() {
    const RoadRegister model = ReadControllerModelCode(m_host.Online());
    if (model.message != 0) {
        ShowMessage(model.message);
        return false;
    }
    const int32_t project = m_host.ProjectModelCode();
    using FamilyTest = int32_t (*)(int32_t);
    // Compares family membership, not the codes themselves: two different codes pass when each
    // test answers alike for both, which includes codes that belong to none of the four. The tests
    // return integers, so both sides are reduced to a yes or no before comparing.
    for (FamilyTest inFamily : {FamilyTest(IsModelQH), FamilyTest(IsModelVB8), FamilyTest(IsModelMV200),
                                FamilyTest(IsModelMV300)}) {
        if ((inFamily(model.value) != 0) != (inFamily(project) != 0)) {
            ShowMessage(kILModelMismatchText);
            return false;
        }
    }
    return true;
}

bool ILMonitorToggle::PasswordPassed() {
    ProjectDocument& document = m_host.Document();
    OnlineState& online = m_host.Online();
    const int32_t level = ReadPasswordLevel(document, online);
    if (level == -1) {
        ShowMessage(kILLevelUnreadableText);
        return false;
    }
    // Once passwordUnlocked is 1, level 1025 passes without a dialog while level 1 still asks.
    const bool asks =
        level == kAlwaysAskingLevel || (level == kStoredPasswordLevel && document.passwordUnlocked == 0);
    if (!asks) return true;
    std::string password;
    if (!m_host.AskPassword(password)) return false;
    uint8_t request[kPasswordFrameLength] = {};
    const uint16_t length = MakePasswordFrame(online.station, password, kUnlockLevel, request);
    if (length == 0) {
        // Not eight digits: no controller takes it.
        ShowMessage(kILWrongPasswordText);
        return false;
    }
    uint8_t reply[kPasswordReplySize] = {};
    const int32_t message = RoadExchange(online, request, length, reply, sizeof reply);
    if (message != 0) {
        ShowMessage(message);
        return false;
    }
    // An exchange without an error message can still bring a refusal, so the reply's function must
    // also match the command.
    if (!ReplyFunctionIs(reply, kSystemCommand)) {
        ShowMessage(kILWrongPasswordText);
        return false;
    }
    // Set after acceptance alone, since a later start at level 1025 relies on it to skip the
    // dialog.
    document.passwordUnlocked = 1;
    return true;
}

} // namespace qv
