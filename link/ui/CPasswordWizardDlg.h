#pragma once
// Dialog 276, the password wizard: the project password, the controller's
// password or a program's password (picked from the list of programs), each
// set or deleted with the same steps as its own command. The dialog stays
// open after each operation, so several passwords can be handled in one
// run, until the user closes it.
#include "link/PasswordWizard.h"
#include "platform/qt/QtDialog.h"

#include <cstdint>
#include <functional>

namespace qv {

class CPasswordWizardDlg : public QtDialog {
public:
    static constexpr int kIdd = 276;
    // The choice radio group: 1240 project (0), 1241 controller (1), 1242
    // program (2).
    static constexpr int kIdProjectChoice = 1240;
    static constexpr int kIdControllerChoice = 1241;
    static constexpr int kIdProgramChoice = 1242;
    static constexpr int kIdProgramList = 1239;
    static constexpr int kIdSet = 1102;
    static constexpr int kIdDelete = 1200;

    // setPlcPassword and deletePlcPassword set and delete the password of
    // the connected controller.
    CPasswordWizardDlg(ProjectDocument& document, ProjectPassword& projectPassword, PasswordCommandHost& host,
                       std::function<void()> setPlcPassword, std::function<void()> deletePlcPassword,
                       QWidget* parent = nullptr);

    // The choice read at the last button press (-1 before the dialog opens,
    // 0 once it has).
    int32_t Choice() const { return m_choice; }

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;

private:
    void EnableProgramList(bool enable);
    void OnSetPassword();
    void OnDeletePassword();

    PasswordWizard m_wizard;
    int32_t m_choice = PasswordChoice::None;
    int32_t m_programIndex = 0;
};

} // namespace qv
