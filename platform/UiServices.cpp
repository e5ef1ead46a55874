/*
 * Supplies the interface services that logic reaches through Ui(), with a headless set that
 * answers without a user. Ui() reads the installed pointer at each call.
 */
#include "platform/UiServices.h"

#include "platform/UiThreadCheck.h"

#include <atomic>

namespace qv {

int HeadlessUiServices::MessageBox(const std::string& text, const std::string&, unsigned flags) {
    QV_ASSERT_UI_THREAD();
    messages.push_back(text);
    // The low four bits choose the buttons and the rest is the icon: YesNo with IconQuestion is
    // 0x24, which leaves 4 and answers IdYes.
    switch (flags & 0xF) {
    case MsgBox::YesNo:
    case MsgBox::YesNoCancel:
        return MsgBox::IdYes;
    default:
        return MsgBox::IdOk;
    }
}

bool HeadlessUiServices::SetClipboardText(const std::string& text) {
    m_clipboard = text;
    m_hasClipboard = true;
    return true;
}

bool HeadlessUiServices::GetClipboardText(std::string& text) {
    // An empty text that was set still counts as content.
    if (!m_hasClipboard) return false;
    text = m_clipboard;
    return true;
}

namespace {
HeadlessUiServices& Headless() {
    static HeadlessUiServices headless;
    return headless;
}
std::atomic<UiServices*> g_services{nullptr};
} // namespace

UiServices& Ui() {
    UiServices* s = g_services.load();
    return s ? *s : Headless();
}

void SetUiServices(UiServices* services) {
    g_services.store(services);
}

} // namespace qv
