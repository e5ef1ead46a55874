#pragma once
// What a custom monitor window asks of the main frame beyond the monitor
// windows' shared needs (MonitorWindowHost): the project's lists with their
// open marks, the project's modified mark, the selected model for the entry
// editor, and the release of a closed window.
namespace qv {

class CControllerModel;
class CCustomMonitorDlg;
class CustomMonitorSlots;

class CustomMonitorHost {
public:
    virtual ~CustomMonitorHost() = default;

    // The lists of the project in force.
    virtual CustomMonitorSlots& Slots() = 0;
    virtual void MarkProjectModified() = 0;
    virtual const CControllerModel& Model() = 0;
    // A window closed: the frame deletes it once and counts it off.
    virtual void ReleaseCustomMonitor(CCustomMonitorDlg* dialog) = 0;
};

} // namespace qv
