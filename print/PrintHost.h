#pragma once
// What the print commands, the list printers and the print setup need of the
// main frame. The frame implements it; tests use a fake.
#include <cstdint>
#include <string>

namespace qv {

class PrintableView;
class ProjectDocument;
struct PrintSettings;
struct PrintState;

class PrintHost {
public:
    virtual ~PrintHost() = default;

    // The open project; null when none is open.
    virtual ProjectDocument* GetProjectDoc() = 0;
    // The frame's print settings record (m_PrintSettings) and print state.
    virtual PrintSettings& GetPrintSettings() = 0;
    virtual PrintState& GetPrintState() = 0;
    // The current program index (m_nCurProgram), -1 when none.
    virtual int32_t GetCurrentProgram() const = 0;
    // CMainFrame::ActivateProgram: makes the program current and shows its
    // editor; in print-all mode that editor prints at once (PrintNow).
    virtual void ActivateProgram(int32_t index) = 0;
    // The view of the active child window; null when there is none.
    virtual PrintableView* GetActivePrintableView() = 0;
    // The print command's run makes one program after another current to
    // print it: between these two calls the frame keeps its screen (the
    // editor shown, where it stands) as it was, and gives it back at the end.
    virtual void BeginPrintRun() {}
    virtual void EndPrintRun() {}
    // The project's controller model code (m_nModelCode) and project file
    // path (m_strProjectPath, empty when never saved), for the header and
    // footer texts.
    virtual int32_t GetModelCode() const = 0;
    virtual std::string GetProjectPath() const = 0;
};

} // namespace qv
