#pragma once
// What the autosave and the crash recovery need of the main frame. The Qt
// main frame implements it; tests implement it with plain members.
#include <cstdint>
#include <string>

namespace qv {

class ProjectDocument;
struct ProjectRecords;

class AutosaveHost {
public:
    virtual ~AutosaveHost() = default;

    // The open project, null when none is open, and the records the frame
    // saves with it.
    virtual ProjectDocument* GetProjectDoc() = 0;
    virtual const ProjectRecords& GetProjectRecords() = 0;
    // The project file's path; empty while the project was never saved.
    virtual std::string ProjectPath() const = 0;
    // The open project has changes its project file lacks (or, without a
    // file, changes at all): its autosave copy holds work to recover.
    virtual bool IsModified() const = 0;
    // True while a ladder print runs: its rows are in print layout then and
    // must not be saved.
    virtual bool IsPrinting() const = 0;
    // Another thread uses the project now (an exchange with the controller):
    // the autosave waits until it has ended.
    virtual bool ProjectHeld() const { return false; }
    // Runs a frame command once the current handler has returned.
    virtual void PostCommand(int32_t commandId) = 0;
};

} // namespace qv
