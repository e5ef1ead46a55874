/*
 * Carries a message number to the UI thread, which shows its text in the installed window or, with
 * none installed, in a message box.
 */
#include "link/MessageWindow.h"

#include "document/MessageText.h"
#include "platform/UiServices.h"

#include <atomic>

namespace qv {

namespace {
std::atomic<MessageWindow*> g_window{nullptr};
} // namespace

void SetMessageWindow(MessageWindow* window) {
    g_window = window;
}

void PostToMessageWindow(int32_t messageId) {
    Ui().PostToUiThread([messageId] {
        // Loaded once, so the test and the call use the same pointer.
        if (MessageWindow* window = g_window.load())
            window->ShowMessageWindow(FormatMessageText(messageId, {}));
        else
            ShowMessage(messageId);
    });
}

} // namespace qv
