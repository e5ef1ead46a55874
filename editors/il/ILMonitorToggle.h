#pragma once
// The monitor command of the IL view: stops monitoring when it is on;
// otherwise checks that the connected controller is of the project's model
// family, gives it the password when its level asks for one, and starts
// monitoring with the value rows shown.
#include <cstdint>

namespace qv {

class ILEditor;
class ILMonitorHost;
class ILValueDisplay;

inline constexpr int32_t kILModelMismatchText = 62733;
inline constexpr int32_t kILLevelUnreadableText = 62722;
inline constexpr int32_t kILWrongPasswordText = 62727;

class ILMonitorToggle {
public:
    ILMonitorToggle(ILEditor& editor, ILValueDisplay& values, ILMonitorHost& host);

    // Starts or stops monitoring. Every refusal shows its message and leaves
    // monitoring off; a cancelled password dialog shows nothing.
    void OnMonitorToggle();
    // Monitoring was started for this view after the controller checks ran
    // elsewhere (the frame runs them on its link worker): the view's
    // selection collapses to its first row and the values are collected.
    void OnStarted();

private:
    void CollapseSelection();
    // The controller's model read and the family comparison.
    bool ControllerModelFits();
    // The password level read and, when it asks, the password.
    bool PasswordPassed();

    ILEditor& m_editor;
    ILValueDisplay& m_values;
    ILMonitorHost& m_host;
};

} // namespace qv
