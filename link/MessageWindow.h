#pragma once
// The main frame's modeless message window, where the polling reads of the
// Modbus master report errors without stacking message boxes. The Qt main
// frame installs its window; until then, messages go to a message box.
#include <cstdint>
#include <string>

namespace qv {

class MessageWindow {
public:
    virtual ~MessageWindow() = default;
    // Adds text (system code page) to the window and shows it.
    virtual void ShowMessageWindow(const std::string& text) = 0;
};

// Installs the window (not owned; null restores the message box).
void SetMessageWindow(MessageWindow* window);
// Shows the text of a string-table number in the message window. Safe from
// any thread: the text is loaded and shown on the UI thread through
// UiServices::PostToUiThread.
void PostToMessageWindow(int32_t messageId);

} // namespace qv
