#pragma once
// The IL view's side of the monitor command. The frame runs the controller
// checks and starts the engine on its link worker; the view then collects its
// values here, and stops monitoring here when the command comes again.
namespace qv {

class ILEditor;
class ILValueDisplay;

class ILMonitorToggle {
public:
    ILMonitorToggle(ILEditor& editor, ILValueDisplay& values);

    // Clears the monitoring flag and takes the value rows out; nothing is
    // sent to the controller (the frame tears the engine down).
    void StopMonitoring();
    // Monitoring was started for this view: its selection collapses to its
    // first row and the values are collected.
    void OnStarted();

private:
    void CollapseSelection();

    ILEditor& m_editor;
    ILValueDisplay& m_values;
};

} // namespace qv
