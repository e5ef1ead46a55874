/*
 * Turns text changes in an edit field or combo box into completions. TextChangeNotified takes the
 * lock and notes the caret, OnTextChanged collects the matches, and Complete writes them into the
 * control. For a combo box, WindowProc also passes typing from the open list back to the edit
 * field, which starts the same path again.
 */
#include "controls/ui/CAutoComplete.h"

#include "platform/qt/QtText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace qv {

namespace {

QLineEdit* EditFieldOf(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit;
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->lineEdit();
    return nullptr;
}

// Keys that edit the text rather than move through the list.
bool EditsText(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        // Ctrl with a letter yields a control character or no text, and the up and down arrows
        // yield none, so these stay with the list.
        return !key.text().isEmpty() && key.text().at(0).isPrint();
    }
}

} // namespace

CAutoComplete::CAutoComplete(QObject* parent) : CSubclassWnd(parent) {}

void CAutoComplete::Attach(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        m_kind = EditControl;
        // Every change, the completion's own included, as an edit field reports them.
        connect(edit, &QLineEdit::textChanged, this, &CAutoComplete::TextChangeNotified);
    } else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit()) {
        m_kind = ComboControl;
        // The combo box's own completion would fight this one.
        combo->setCompleter(nullptr);
        // Changes by the user only, as a combo box reports them.
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, &CAutoComplete::TextChangeNotified);
        // The open list receives the key presses, so its view is hooked for WindowProc to see
        // them.
        HookWindow(combo->view());
    }
    m_control = control;
}

void CAutoComplete::TextChangeNotified() {
    // setText in Complete emits textChanged at once and comes back here; the nested call finds the
    // lock above zero and does nothing but balance the count.
    if (m_changeLock++ == 0 && m_control) {
        if (QLineEdit* edit = EditFieldOf(m_control)) {
            m_caretAtChange = edit->hasSelectedText() ? edit->selectionEnd() : edit->cursorPosition();
            OnTextChanged(m_control, ToCodePage(edit->text()));
        }
    }
    --m_changeLock;
}

void CAutoComplete::OnTextChanged(QWidget* control, const std::string& text) {
    if (!text.empty()) {
        std::vector<std::string> matches;
        CollectMatches(UpperCaseSingleBytes(text), matches, m_kind == EditControl);
        Complete(control, text, matches);
    }
    // Stored after Complete, so that SkipCompletion there still has the text of the change before.
    // What is stored is the typed text, not the completed one.
    SetPreviousText(text);
}

void CAutoComplete::Complete(QWidget* control, const std::string& text,
                             const std::vector<std::string>& matches) {
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && m_kind == ComboControl) {
        combo->clear();
        if (!matches.empty()) {
            for (const std::string& match : matches)
                combo->addItem(ToQString(match));
            // No item is chosen until the user picks one.
            combo->setCurrentIndex(-1);
            if (m_showDropDown)
                combo->showPopup();
            else
                combo->hidePopup();
        } else {
            if (m_tipOwner) m_tipOwner->HideTip();
            combo->hidePopup();
        }
        // Emptying and filling the list changed the edit field.
        combo->setEditText(ToQString(text));
        // setEditText leaves the caret at the end, which would throw the user out of the middle of
        // a word.
        combo->lineEdit()->setCursorPosition(m_caretAtChange);
        return;
    }
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (!edit || SkipCompletion(text) || matches.empty()) return;
    // Counted in QString units, not code page bytes, because setSelection works in those; a
    // double-byte character counts once. Typing "ab" with the match "abacus" selects 4 characters
    // from position 2, so the next key replaces the added part.
    const int typed = ToQString(text).size();
    edit->setText(ToQString(matches.front()));
    edit->setSelection(typed, edit->text().size() - typed);
}

bool CAutoComplete::WindowProc(QObject* window, QEvent* event) {
    if (event->type() == QEvent::KeyPress && m_kind == ComboControl) {
        auto* key = static_cast<QKeyEvent*>(event);
        QLineEdit* edit = EditFieldOf(m_control);
        if (edit && EditsText(*key)) {
            // sendEvent delivers at once and takes no ownership, so a copy on the stack is enough.
            // Returning true then keeps the list from handling the same key as well.
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                           ushort(key->count()));
            QCoreApplication::sendEvent(edit, &copy);
            return true;
        }
    }
    return CSubclassWnd::WindowProc(window, event);
}

} // namespace qv
