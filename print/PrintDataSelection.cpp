/*
 * Keeps the state behind a tree of print choices: a project node over programs, comments and
 * parameters. Init loads the stored settings, Propagate and CheckAll carry ticks between groups
 * and items, SelectProgram followed by ApplyRange narrows the steps of one program, and Apply
 * writes the outcome back. m_full holds the programs with their full step ranges as limits, while
 * m_working holds the chosen ranges under the same indexes. The last group ticks are remembered,
 * as they are how Propagate recognises which node was changed.
 */
#include "print/PrintDataSelection.h"

#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "document/PrintSettings.h"
#include "document/ProgramEntry.h"
#include "document/ProjectPartTexts.h"
#include "platform/ByteString.h"
#include "platform/DialogData.h"
#include "platform/UiServices.h"
#include "print/PrintSetupResult.h"

#include <algorithm>
#include <iterator>

namespace qv {

std::string PrintDataSelection::ProjectText() {
    return ResourceString(ProjectPartText::Project);
}
std::string PrintDataSelection::ProgramsText() {
    return ResourceString(ProjectPartText::Programs);
}
std::string PrintDataSelection::CommentsText() {
    return ResourceString(ProjectPartText::Comments);
}
std::string PrintDataSelection::ParametersText() {
    return ResourceString(ProjectPartText::Parameters);
}

// Starts from programs unticked and whole, then lays the stored choice over them. Programs are
// matched by their index in the list, so a stored choice beyond its end is dropped.
void PrintDataSelection::Init(const std::vector<PrintProgramInfo>& fullRanges, const PrintSettings& settings,
                              const std::array<int32_t, 3>& pageSetupState) {
    m_full = fullRanges;
    m_working = fullRanges;
    for (size_t i = 0; i < m_working.size(); ++i) {
        PrintProgramInfo& b = m_working[i];
        // -1 stands for the whole program; the real limits are then taken from m_full.
        b.nFirstStep = b.nLastStep = -1;
        b.nProgram = int32_t(i);
        b.bChecked = 0;
    }
    m_initial = PrintDataChecks{};
    m_initial.project = pageSetupState[0] != 0;
    m_initial.comments = pageSetupState[1] != 0;
    m_initial.programs = pageSetupState[2] != 0;
    m_initial.programItems.assign(m_working.size(), false);
    for (size_t i = 0; i < m_working.size(); ++i) {
        const auto chosen =
            std::find_if(settings.aPrograms.begin(), settings.aPrograms.end(),
                         [i](const PrintProgramRange& r) { return r.nProgram == int32_t(i); });
        if (chosen == settings.aPrograms.end()) continue;
        m_working[i].bChecked = 1;
        m_initial.programItems[i] = true;
        if (chosen->nFirstStep != -1) {
            m_working[i].nFirstStep = chosen->nFirstStep;
            m_working[i].nLastStep = chosen->nLastStep;
        }
    }
    // The order of these four is fixed: Apply reads them back by index.
    m_initial.commentItems = {settings.bElementComments != 0, settings.bOutputComments != 0,
                              settings.bBlockComments != 0, settings.bDeviceList != 0};
    m_initial.parameters = settings.bParameters != 0;
    // Group ticks are derived from the items here. The stored programs tick decides only when the
    // list has no programs.
    FollowItems(m_initial);
    m_selected = -1;
}

// Shows the chosen steps, or the full range where none is set, as in "MAIN(10-50)"; an SFC program
// shows its name alone. Throws when k is out of range.
std::string PrintDataSelection::ProgramLabel(size_t k) const {
    const PrintProgramInfo& a = m_full.at(k);
    if (a.nType == ProgramKind::SFC) return a.szName;
    const PrintProgramInfo& b = m_working.at(k);
    const bool ranged = b.nFirstStep != -1;
    return Format("%s(%d-%d)", a.szName.c_str(), ranged ? b.nFirstStep : a.nFirstStep,
                  ranged ? b.nLastStep : a.nLastStep);
}

// Expects the ticks as they stand after a change, and compares each group with its remembered
// state. A group that differs was changed itself and passes its tick down. Otherwise an item was
// changed and the groups follow: with two programs ticked, unticking one leaves the programs tick
// equal to m_programs, so nothing is filled, and FollowItems then clears it.
void PrintDataSelection::Propagate(PrintDataChecks& checks) {
    // The project goes first and alone, since its tick overrides all that lies below it.
    if (checks.project != m_project) {
        const bool on = checks.project;
        checks.programs = checks.comments = checks.parameters = on;
        std::fill(checks.programItems.begin(), checks.programItems.end(), on);
        checks.commentItems.fill(on);
    } else {
        if (checks.programs != m_programs)
            std::fill(checks.programItems.begin(), checks.programItems.end(), checks.programs);
        if (checks.comments != m_comments) checks.commentItems.fill(checks.comments);
    }
    FollowItems(checks);
}

namespace {

// Zero is tested first, so a group without items counts as unticked, not as complete.
GroupCheck PrintGroupOf(size_t ticked, size_t items) {
    if (ticked == 0) return GroupCheck::Unticked;
    return ticked == items ? GroupCheck::Ticked : GroupCheck::Partly;
}

} // namespace

PrintGroupChecks PrintDataSelection::GroupStates(const PrintDataChecks& checks) {
    PrintGroupChecks groups;
    const auto& programs = checks.programItems;
    // Without programs there is nothing to count, so the group's own tick stands.
    groups.programs =
        programs.empty()
            ? (checks.programs ? GroupCheck::Ticked : GroupCheck::Unticked)
            : PrintGroupOf(size_t(std::count(programs.begin(), programs.end(), true)), programs.size());
    groups.comments =
        PrintGroupOf(size_t(std::count(checks.commentItems.begin(), checks.commentItems.end(), true)),
                     checks.commentItems.size());
    const GroupCheck rootItems[] = {groups.programs, groups.comments,
                                    checks.parameters ? GroupCheck::Ticked : GroupCheck::Unticked};
    const auto all = [&rootItems](GroupCheck state) {
        return std::all_of(std::begin(rootItems), std::end(rootItems),
                           [state](GroupCheck item) { return item == state; });
    };
    // A partly ticked group makes the project partly ticked too, since it matches neither of the
    // uniform cases.
    groups.project = all(GroupCheck::Ticked)     ? GroupCheck::Ticked
                     : all(GroupCheck::Unticked) ? GroupCheck::Unticked
                                                 : GroupCheck::Partly;
    return groups;
}

// Sets the ticks and the remembered state together; if they drifted apart, the next Propagate
// would take the difference for a change by the user. A partly ticked group counts as not ticked.
void PrintDataSelection::FollowItems(PrintDataChecks& checks) {
    const PrintGroupChecks groups = GroupStates(checks);
    checks.project = m_project = groups.project == GroupCheck::Ticked;
    checks.programs = m_programs = groups.programs == GroupCheck::Ticked;
    checks.comments = m_comments = groups.comments == GroupCheck::Ticked;
}

// Enables the range controls for IL and ladder programs only, and gives the full range as limits,
// not the range chosen so far.
PrintRangeControls PrintDataSelection::SelectProgram(int32_t k) {
    if (k < 0 || size_t(k) >= m_full.size()) return {};
    const PrintProgramInfo& a = m_full[size_t(k)];
    if (a.nType != ProgramKind::IL && a.nType != ProgramKind::Ladder) return {};
    m_selected = k;
    return {true, a.nFirstStep, a.nLastStep};
}

const PrintProgramInfo* PrintDataSelection::SelectedProgram() const {
    return m_selected >= 0 && size_t(m_selected) < m_full.size() ? &m_full[size_t(m_selected)] : nullptr;
}

// Takes a range for the selected program. Both steps must lie within its full range, otherwise a
// message names the limits and nothing changes. The program's tick is not touched.
bool PrintDataSelection::ApplyRange(int32_t first, int32_t last, std::string& label) {
    if (!SelectedProgram()) return false;
    const PrintProgramInfo& a = *SelectedProgram();
    const auto outside = [&a](int32_t step) { return step < a.nFirstStep || step > a.nLastStep; };
    if (outside(first) || outside(last)) {
        Ui().MessageBox(IntegerRangeMessage(a.nFirstStep, a.nLastStep), {}, MsgBox::Ok | MsgBox::IconWarning);
        return false;
    }
    PrintProgramInfo& b = m_working[size_t(m_selected)];
    // For a program of steps 0 to 120, entering 0 and 120 stores -1 and -1, while 10 and 50 are
    // stored as they are.
    const bool whole = first == a.nFirstStep && last == a.nLastStep;
    b.nFirstStep = whole ? -1 : first;
    b.nLastStep = whole ? -1 : last;
    label = ProgramLabel(size_t(m_selected));
    return true;
}

void PrintDataSelection::CheckAll(PrintDataChecks& checks, bool on) {
    std::fill(checks.programItems.begin(), checks.programItems.end(), on);
    // With no items to derive it from, the programs tick has to be set directly.
    if (checks.programItems.empty()) checks.programs = on;
    checks.commentItems.fill(on);
    checks.parameters = on;
    FollowItems(checks);
}

// Writes the ticks to the page setup state and the result. Ranges come from m_working, where
// ApplyRange left them, and count only for ticked programs.
void PrintDataSelection::Apply(const PrintDataChecks& checks, std::array<int32_t, 3>& pageSetupState,
                               PrintSetupResult& result) {
    const PrintGroupChecks groups = GroupStates(checks);
    // The order is project, comments, programs, as Init reads it. A partly ticked group is stored
    // as 0.
    pageSetupState = {groups.project == GroupCheck::Ticked ? 1 : 0,
                      groups.comments == GroupCheck::Ticked ? 1 : 0,
                      groups.programs == GroupCheck::Ticked ? 1 : 0};
    // A program without an item in checks counts as unticked.
    for (size_t k = 0; k < m_working.size(); ++k)
        m_working[k].bChecked = k < checks.programItems.size() && checks.programItems[k] ? 1 : 0;
    result.bElementComments = checks.commentItems[0] ? 1 : 0;
    result.bOutputComments = checks.commentItems[1] ? 1 : 0;
    result.bBlockComments = checks.commentItems[2] ? 1 : 0;
    result.bDeviceList = checks.commentItems[3] ? 1 : 0;
    result.bParameters = checks.parameters ? 1 : 0;
    // Cleared first so that no earlier choice remains; the programs then follow in list order,
    // whole ones with -1 for both steps.
    result.aPrograms.clear();
    for (const PrintProgramInfo& b : m_working)
        if (b.bChecked) result.aPrograms.push_back({b.nProgram, b.nFirstStep, b.nLastStep});
}

} // namespace qv
