#pragma once
// What the Read and Write commands need of the main frame: its selected
// model, its project (document, path, modified flag, editor and tree) and its
// view. The commands run on a worker thread and call these there; the Qt main
// frame carries each out on its UI thread and returns when it is done, since
// the command's next step depends on it (a model set before a transfer
// encodes with it, a document made before the transfers read into it).
#include "platform/UiThreadCall.h"

#include <cstdint>
#include <functional>

namespace qv {

class ProjectCommandHost;
class ProjectDocument;

class RoadHost {
public:
    virtual ~RoadHost() = default;

    // ---- The selected model -------------------------------------------
    // The main frame's model code becomes code (status pane 1 is set by the
    // command through its progress).
    virtual void SetModelCode(int32_t code) = 0;
    // The model family, with its device ranges and the conversion library's
    // mode.
    virtual void SetModelMode(int32_t family) = 0;
    // The controller version and firmware words as last read (-1: the
    // controller has no such register).
    virtual void SetControllerVersions(int32_t version, int32_t firmware) = 0;

    // ---- The project ----------------------------------------------------
    // The save command; true when the project was saved.
    virtual bool SaveProject() = 0;
    // Closes the project: its windows, its tree, the document.
    virtual void CloseProject() = 0;
    // A new empty project of the selected model, which becomes the main
    // frame's document; null when none could be made.
    virtual ProjectDocument* NewDocument() = 0;
    // Closes the editor window of the current program and leaves no program
    // and no view current; the document stays open.
    virtual void CloseProgramView() = 0;
    // The project has no file any more: the next save asks for one.
    virtual void ClearProjectPath() = 0;
    virtual void ClearModified() = 0;
    // The project is modified and no longer matches the controller.
    virtual void MarkProjectModified() = 0;
    // After a read: the project tree rebuilt with the document's programs,
    // the editor of the active program shown with its item selected, and
    // the print setup to be made again.
    virtual void ShowReadProject() = 0;
    // Repaints the active view after a write.
    virtual void RepaintActiveView() = 0;
    // Set while the program write runs.
    virtual void SetWriting(bool writing) = 0;
    // What compile-all needs of the frame and its views.
    virtual ProjectCommandHost& CommandHost() = 0;
    // Runs work on the window's thread and returns when it has run: the
    // command's steps that change the project or reach its windows.
    virtual void OnWindowThread(const std::function<void()>& work) { CallOnUiThread(work); }
};

} // namespace qv
