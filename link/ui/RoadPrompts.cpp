/*
 * Carries questions from a worker thread to the UI thread and brings the answers back. The asking
 * functions set a local to the refusing answer, run the message box or dialog inside
 * CallOnUiThread, and return what that left in the local. The two hosts share the helpers for
 * message boxes and for a single password; they differ in the other dialogs they open and in the
 * state they hold for them.
 */
#include "link/ui/RoadPrompts.h"

#include "core/services/ResourceStrings.h"
#include "link/ui/CPasswordInputDlg.h"
#include "link/ui/CPasswordOptionDlg.h"
#include "link/ui/CPasswordSetDlg.h"
#include "link/ui/CReadSelectDlg.h"
#include "link/ui/CWriteProgramDlg.h"
#include "platform/UiServices.h"
#include "platform/UiThreadCall.h"

namespace qv {

namespace {

int AskOnUiThread(int32_t textId, int32_t captionId, unsigned flags) {
    int answer = MsgBox::IdCancel;
    // The lambda writes to a local by reference, so this relies on the call not returning until
    // the box has been answered.
    CallOnUiThread([&] {
        // A caption number of 0 gives an empty caption, without a text lookup.
        answer = Ui().MessageBox(ResourceString(textId),
                                 captionId ? ResourceString(captionId) : std::string(), flags);
    });
    return answer;
}

bool AskPasswordOnUiThread(QWidget* parent, std::string& password) {
    bool ok = false;
    CallOnUiThread([&] { ok = CPasswordInputDlg::Ask(parent, password); });
    return ok;
}

} // namespace

QtRoadPrompt::QtRoadPrompt(QWidget* parent, std::vector<std::string> programNames,
                           std::vector<DeviceValueTable> tables)
    : m_parent(parent), m_programNames(std::move(programNames)), m_tables(std::move(tables)) {}

int QtRoadPrompt::Ask(int32_t textId, int32_t captionId, unsigned flags) {
    return AskOnUiThread(textId, captionId, flags);
}

bool QtRoadPrompt::ChooseReadParts(int32_t family, ReadSelection& selection) {
    bool ok = false;
    // The parent is read inside the lambda, on the UI thread; as a QPointer it is null by then if
    // the window has been destroyed.
    CallOnUiThread([&] { ok = CReadSelectDlg::Ask(m_parent, family, selection); });
    return ok;
}

bool QtRoadPrompt::ChooseWriteParts(int32_t family, WriteSelection& selection) {
    bool ok = false;
    CallOnUiThread(
        [&] { ok = CWriteProgramDlg::Ask(m_parent, family, m_programNames, m_tables, selection); });
    return ok;
}

bool QtRoadPrompt::AskPassword(std::string& password) {
    return AskPasswordOnUiThread(m_parent, password);
}

QtPlcPasswordHost::QtPlcPasswordHost(QWidget* parent, bool connected, int32_t family)
    : m_parent(parent), m_connected(connected), m_family(family) {}

int QtPlcPasswordHost::Ask(int32_t textId, int32_t captionId, unsigned flags) {
    return AskOnUiThread(textId, captionId, flags);
}

bool QtPlcPasswordHost::AskPasswordChange(std::string& oldPassword, std::string& newPassword,
                                          int32_t& levelIndex) {
    bool ok = false;
    // The two passwords and the level are the caller's own variables, which the dialog works on
    // from the UI thread while the worker waits.
    CallOnUiThread([&] {
        ok = CPasswordSetDlg::Ask(m_parent, m_connected, m_family, oldPassword, newPassword, levelIndex);
    });
    return ok;
}

bool QtPlcPasswordHost::AskNewPassword(std::string& password, int32_t& levelIndex) {
    bool ok = false;
    CallOnUiThread(
        [&] { ok = CPasswordOptionDlg::Ask(m_parent, m_connected, m_family, password, levelIndex); });
    return ok;
}

bool QtPlcPasswordHost::AskPassword(std::string& password) {
    return AskPasswordOnUiThread(m_parent, password);
}

} // namespace qv
