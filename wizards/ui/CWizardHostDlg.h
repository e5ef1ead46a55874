#pragma once
// The frame of a multi-step wizard: its pages are child dialogs stacked over
// the client area, above a strip with Back (1208), Next (1209), Finish (OK)
// and Cancel. Next checks the page shown and moves on, Back moves back
// without losing entries, Finish checks the last page and closes the dialog
// with OK. Cancel, Escape and the window's close ask before they drop what
// was typed; Yes finishes the wizard from the page shown, as Next up to the
// last page and Finish there would (a refused page stays shown). The
// wizards say what each step checks.
#include "platform/qt/QtDialog.h"

#include <cstdint>
#include <string>
#include <vector>

class QStackedLayout;

namespace qv {

class CWizardHostDlg : public QtDialog {
    Q_OBJECT
public:
    static constexpr int kIdBack = 1208;
    static constexpr int kIdNext = 1209;

    // dialogId names the frame's caption and button texts in the resource
    // library.
    explicit CWizardHostDlg(int32_t dialogId, QWidget* parent = nullptr);

    int32_t Step() const { return m_step; }
    int32_t StepCount() const { return int32_t(m_pages.size()); }
    QtDialog& PageAt(int32_t step) const { return *m_pages[size_t(step)]; }

    // Cancel, Escape and the close button: the question, whose Yes finishes.
    void reject() override;

protected:
    // Adds the page of the next step (the dialog takes it as a child); its
    // labels follow their fields from now on (FollowFieldStates).
    void AddPage(QtDialog* page);
    // The page of 'step' is being left forwards (Next, or Finish on the last
    // step): true lets it go. A refusal has said why and put the focus where
    // the user must look.
    virtual bool AcceptStep(int32_t step) = 0;
    // The page of 'step' is being left backwards; true lets it go.
    virtual bool LeaveStepBack(int32_t step);
    // Finish accepted the last step: the wizard takes its values.
    virtual void OnFinish() {}

    void OnInitDialog() override;
    void OnOK() override;
    // A page's field typed into, chosen or clicked: Escape and the close
    // button ask before the wizard drops it.
    bool HoldsChanges() override { return Edited(); }
    // Escape on a page cancels the wizard rather than closing the page.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowStep(int32_t step);
    void OnNext();
    void OnBack();
    // Checks the page shown and every page after it, showing each in turn,
    // and finishes; a refused page stays shown.
    void FinishFromStep();

    int32_t m_dialogId;
    std::vector<QtDialog*> m_pages;
    QStackedLayout* m_stack = nullptr;
    int32_t m_step = 0;
};

// Checks a page's condition statement: when the conversion library refuses
// it, shows message 'messageId', puts the focus where the user can put it
// right (see FocusWizardField) and returns false.
bool CheckWizardStatement(const std::string& statement, int32_t messageId, QWidget& page, int numberEditId,
                          int fallbackId = 0);

// Puts the focus on the page's field 'fieldId' with its text selected when
// the user can edit it; when the field is closed, on the control
// 'fallbackId' that opens it again (none: the focus stays where it is).
void FocusWizardField(QWidget& page, int fieldId, int fallbackId = 0);

// Shows message 'messageId' (a text of the resource library) as a warning.
void ShowWizardMessage(int32_t messageId);
void ShowWizardText(const std::string& text);

} // namespace qv
