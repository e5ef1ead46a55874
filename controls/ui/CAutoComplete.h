#pragma once
// Completes what the user types into an edit field or an editable combo box
// from the owner's candidates (see AutoCompleteMatcher for the rules). An
// edit field gets the first match with the added part selected, unless the
// user just removed characters. A combo box lists every match, opens its list
// when asked to, and keeps the typed text and the caret where they were.
#include "controls/AutoCompleteMatcher.h"
#include "controls/InstructionTipOwner.h"
#include "controls/ui/CSubclassWnd.h"

#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

namespace qv {

class CAutoComplete : public CSubclassWnd, public AutoCompleteMatcher {
    Q_OBJECT
public:
    enum ControlKind { NoControl = 0, EditControl = 1, ComboControl = 2 };

    explicit CAutoComplete(QObject* parent = nullptr);

    // Completes control from now on: a QLineEdit or an editable QComboBox;
    // another kind of control leaves the kind as it was.
    void Attach(QWidget* control);
    ControlKind Kind() const { return m_kind; }
    // Whether the combo box's list opens when there are matches (it does by default).
    void SetShowDropDown(bool show) { m_showDropDown = show; }
    // The dialog whose tip goes when nothing matches (not owned; may be null).
    void SetTipOwner(InstructionTipOwner* owner) { m_tipOwner = owner; }

protected:
    // The control's text changed to text (code page) by the user.
    virtual void OnTextChanged(QWidget* control, const std::string& text);
    virtual void Complete(QWidget* control, const std::string& text, const std::vector<std::string>& matches);

    // While the combo box's list is open it has the keyboard: the keys that
    // edit text go on to the edit field, so the user types on.
    bool WindowProc(QObject* window, QEvent* event) override;

private:
    // The text-change notification of the control. Changes made while one is
    // handled (the completion's own) start no completion.
    void TextChangeNotified();

    QPointer<QWidget> m_control;
    ControlKind m_kind = NoControl;
    int m_changeLock = 0;
    int m_caretAtChange = 0; // where the edit field's selection ended at the last change
    bool m_showDropDown = true;
    InstructionTipOwner* m_tipOwner = nullptr;
};

} // namespace qv
