#include "print/PrintCommand.h"

#include "document/MessageText.h"
#include "document/PrintSettings.h"
#include "document/ProjectDocument.h"
#include "platform/UiServices.h"
#include "print/PrintHost.h"
#include "print/PrintProgramList.h"
#include "print/PrintState.h"
#include "print/UnprintablePrograms.h"

#include <algorithm>
#include <vector>

namespace qv {
namespace {

// Prints one list through the editor of the program that was current: the
// list mode and print-all mode around its activation. The first job of a
// run asks for the printer. False when the user cancelled.
bool PrintList(PrintHost& host, int32_t PrintState::*mode, int32_t program, bool firstJob) {
    PrintState& state = host.GetPrintState();
    state.*mode = 1;
    state.m_bPrintAll = 1;
    if (firstJob) state.m_bFirstPrintJob = 1;
    host.ActivateProgram(program);
    state.m_bPrintAll = 0;
    state.*mode = 0;
    return !state.m_bPrintCancelled;
}

// Holds the host in its print run for a scope.
class PrintRunScope {
public:
    explicit PrintRunScope(PrintHost& host) : m_host(host) { m_host.BeginPrintRun(); }
    ~PrintRunScope() { m_host.EndPrintRun(); }
    PrintRunScope(const PrintRunScope&) = delete;
    PrintRunScope& operator=(const PrintRunScope&) = delete;

private:
    PrintHost& m_host;
};

} // namespace

void RunFilePrint(PrintHost& host, const std::function<void()>& runPrintSetup,
                  const std::function<bool()>& askPrinter) {
    PrintSettings& settings = host.GetPrintSettings();
    PrintState& state = host.GetPrintState();
    ProjectDocument* doc = host.GetProjectDoc();
    // Every program is chosen only where nothing was ever chosen: a choice
    // the user made (only the device comment list, say) stays as it is.
    const bool chosen = state.m_bPrintChoiceMade || settings.bDeviceList || settings.bParameters;
    if (settings.aPrograms.empty() && doc && !chosen) {
        std::vector<PrintProgramInfo> list;
        BuildPrintProgramList(doc, list);
        ChooseAllPrograms(list, settings);
    }
    if (!state.m_bPrintSetupDone) {
        if (runPrintSetup) runPrintSetup();
        state.m_bPrintSetupDone = 1;
    }
    if (settings.aPrograms.empty() && !settings.bDeviceList) {
        ShowMessage(61677);
        return;
    }

    // A list mode left over (a preview ends without clearing it) must not
    // turn the programs into lists.
    state.m_bPrintComments = 0;
    state.m_bPrintParameters = 0;
    state.m_bPrintCancelled = 0;
    const int32_t saved = host.GetCurrentProgram();
    // The editors read the settings while they print: walk a copy.
    const std::vector<PrintProgramRange> programs = settings.aPrograms;
    const size_t programCount = doc ? doc->programs.size() : 0;
    // A choice left from a program deleted since is skipped.
    auto printable = [programCount](const PrintProgramRange& entry) {
        return entry.nProgram >= 0 && size_t(entry.nProgram) < programCount;
    };
    const bool anyList = saved >= 0 && (settings.bDeviceList || settings.bParameters);
    // Programs that cannot print as they are (a ladder program not compiled,
    // or empty) are named before anything prints: with nothing else to print
    // nothing prints; otherwise Yes prints the rest and No nothing.
    const std::vector<UnprintableProgram> leftOut =
        doc ? FindUnprintablePrograms(*doc, programs) : std::vector<UnprintableProgram>{};
    auto prints = [&](const PrintProgramRange& entry) {
        return printable(entry) && std::none_of(leftOut.begin(), leftOut.end(), [&entry](const auto& u) {
                   return u.program == entry.nProgram;
               });
    };
    const bool anyProgram = std::any_of(programs.begin(), programs.end(), prints);
    if (!leftOut.empty()) {
        const std::string lines = DescribeUnprintablePrograms(*doc, leftOut);
        if (!anyProgram && !anyList) {
            Ui().MessageBox(FormatMessageText(kNothingPrintsText, lines), {},
                            MsgBox::Ok | MsgBox::IconWarning);
            return;
        }
        if (Ui().MessageBox(FormatMessageText(kPrintTheRestText, lines), {},
                            MsgBox::YesNo | MsgBox::IconQuestion) != MsgBox::IdYes)
            return;
    }
    if (!anyProgram && !anyList) return;
    const bool asked = static_cast<bool>(askPrinter);
    if (asked && !askPrinter()) {
        state.m_bPrintCancelled = 1;
        return;
    }
    const PrintRunScope run(host);
    bool printed = false;
    state.m_bPrintAll = 1;
    for (const PrintProgramRange& entry : programs) {
        if (!prints(entry)) continue;
        if (!printed && !asked) state.m_bFirstPrintJob = 1;
        printed = true;
        host.ActivateProgram(entry.nProgram);
        if (state.m_bPrintCancelled) {
            state.m_bPrintAll = 0;
            return;
        }
    }
    state.m_bPrintAll = 0;
    // The lists print through the editor of the program shown before.
    if (saved < 0) return;
    host.ActivateProgram(saved);

    if (settings.bDeviceList) {
        if (!PrintList(host, &PrintState::m_bPrintComments, saved, !printed && !asked)) return;
        printed = true;
    }
    if (settings.bParameters) PrintList(host, &PrintState::m_bPrintParameters, saved, !printed && !asked);
}

bool ApplyPreviewChoice(PrintState& state, int32_t choice) {
    switch (choice) {
    case 0:
        state.m_bPrintComments = 0;
        state.m_bPrintParameters = 0;
        return true;
    case 1:
        state.m_bPrintComments = 1;
        state.m_bPrintParameters = 0;
        return true;
    case 2:
        state.m_bPrintParameters = 1;
        state.m_bPrintComments = 0;
        return true;
    default:
        return false;
    }
}

} // namespace qv
