#pragma once
// Pieces of the printing tests: a main frame stand-in that keeps the print
// settings and state and activates programs, an editor view that prints
// through the list printers while the frame is in a list mode, projects of
// every program type, and the resource library's texts.
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "document/PrintSettings.h"
#include "document/ProjectDocument.h"
#include "platform/CodePage.h"
#include "platform/ResourceModule.h"
#include "print/ListPrintJob.h"
#include "print/PrintHost.h"
#include "print/PrintJobClient.h"
#include "print/PrintJobInfo.h"
#include "print/PrintJobPages.h"
#include "print/PrintState.h"
#include "support/LadderRowText.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qv::test {

inline std::string Message(int32_t id) {
    return LoadString(id);
}

// An A4 sheet less nothing: the device's printable area in millimetres.
inline PrintJobInfo A4Job() {
    PrintJobInfo info;
    info.pageWidthMm = 210;
    info.pageHeightMm = 297;
    return info;
}

// Programs of each type for a project: an IL program of the given statement
// step counts, a ladder program whose compiled networks end at the given
// last steps, SFC and FBD programs, and a program of an unknown type.
inline ProgramEntry IlProgram(const std::string& name, const std::vector<int32_t>& statementSteps) {
    auto il = std::make_unique<CBooleanProgram>();
    for (int32_t steps : statementSteps) {
        il->Rows().push_back(TextEntry{steps, TextEntryKind::Statement, "LD X0", 0});
        il->Rows().push_back(TextEntry{-1, TextEntryKind::LineComment, "*note", 0});
    }
    return ProgramEntry{ProgramKind::IL, std::move(il), name, 0};
}

inline ProgramEntry LadderProgram(const std::string& name, const std::vector<int32_t>& networkLastSteps) {
    auto ladder = std::make_unique<CLadderProgram>();
    // A row for each network and the trailing row, so that it prints.
    std::vector<std::string> rows(networkLastSteps.size(), ". X:X0 - - (:Y0");
    rows.push_back(". . . . .");
    BuildRows(*ladder, rows);
    int32_t first = 0;
    int32_t row = 0;
    for (int32_t last : networkLastSteps) {
        CompiledNetwork n;
        n.firstRow = n.lastRow = row++;
        n.firstStep = first;
        n.lastStep = last;
        ladder->compiledNetworks.push_back(n);
        first = last + 1;
    }
    return ProgramEntry{ProgramKind::Ladder, std::move(ladder), name, 0};
}

inline ProgramEntry OtherProgram(int32_t kind, const std::string& name) {
    return ProgramEntry{kind, nullptr, name, 0};
}

inline std::unique_ptr<ProjectDocument> ProjectOf(std::vector<ProgramEntry> programs) {
    auto doc = std::make_unique<ProjectDocument>();
    doc->programs.clear();
    for (size_t i = 0; i < programs.size(); ++i) {
        programs[i].position = int32_t(i);
        doc->programs.push_back(std::move(programs[i]));
    }
    return doc;
}

// An editor as the frame drives it: printing (in print-all mode) writes what
// it printed to the log and, in a list mode, runs the list through the list
// printers onto a recording context.
class FakeView : public PrintableView {
public:
    FakeView(PrintHost& host, std::vector<std::string>& log) : m_host(host), m_log(log), m_list(host) {}

    // The printer dialog of the first job is cancelled.
    bool cancelPrinterDialog = false;
    // Pages of the last list printed.
    int pagesPrinted = 0;
    RecordingDrawContext dc;

    void PrintNow() override {
        PrintState& state = m_host.GetPrintState();
        const bool ask = state.m_bFirstPrintJob != 0;
        state.m_bFirstPrintJob = 0;
        state.m_bPrintCancelled = 0;
        std::string what = state.m_bPrintComments ? "comments"
                           : state.m_bPrintParameters
                               ? "parameters"
                               : "program " + std::to_string(m_host.GetCurrentProgram());
        if (ask) what += " (printer dialog)";
        if (ask && cancelPrinterDialog) {
            state.m_bPrintCancelled = 1;
            m_log.push_back("cancelled " + what);
            return;
        }
        m_log.push_back("print " + what);
        PrintJobInfo info = A4Job();
        if (ListPrintJob::Active(state))
            pagesPrinted = RunPrintJobPages(*this, dc, info, [] { return true; });
    }
    void PrintPreview() override { m_log.push_back("preview"); }
    void BeginPrinting(DrawContext& d, PrintJobInfo& info) override { m_list.BeginPrinting(d, info); }
    void PrintPage(DrawContext& d, PrintJobInfo& info) override { m_list.PrintPage(d, info); }

private:
    PrintHost& m_host;
    std::vector<std::string>& m_log;
    ListPrintJob m_list;
};

// The main frame as the print code sees it.
class FakePrintHost : public PrintHost {
public:
    FakePrintHost() { settings.Reset(); }

    std::unique_ptr<ProjectDocument> doc;
    PrintSettings settings;
    PrintState state;
    int32_t currentProgram = 0;
    int32_t modelCode = 0;
    std::string projectPath;
    std::vector<std::string> log;
    FakeView view{*this, log};

    ProjectDocument* GetProjectDoc() override { return doc.get(); }
    PrintSettings& GetPrintSettings() override { return settings; }
    PrintState& GetPrintState() override { return state; }
    int32_t GetCurrentProgram() const override { return currentProgram; }
    void ActivateProgram(int32_t index) override {
        log.push_back("activate " + std::to_string(index));
        currentProgram = index;
        if (state.m_bPrintAll) view.PrintNow();
    }
    PrintableView* GetActivePrintableView() override { return &view; }
    void BeginPrintRun() override { log.push_back("run begins"); }
    void EndPrintRun() override { log.push_back("run ends"); }
    int32_t GetModelCode() const override { return modelCode; }
    std::string GetProjectPath() const override { return projectPath; }
};

} // namespace qv::test
