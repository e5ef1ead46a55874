/*
 * Edits a cell as a number or as the name of a key combination, chosen by KeyNames() at each
 * event. Numbers are typed by the line edit and checked afterwards, while key names are built by
 * m_capture from key-down, character and key-up. Both ways end in FocusLost, which checks the text
 * with the owner and then either stores and closes or calls Reclaim to keep the editor open.
 */
#include "controls/ui/CKeyCellEdit.h"

#include "controls/CellEditNavigation.h"
#include "controls/ui/CKeyListCtrl.h"
#include "controls/ui/ListQtInput.h"
#include "platform/ByteString.h"

#include <QKeyEvent>
#include <QTimer>

namespace qv {

CKeyCellEdit::CKeyCellEdit(CKeyListCtrl& list, int32_t row, int32_t column, const Rect& rect)
    : CellEditBase(list, row, column, kListEditorId, rect), m_keyList(list) {}

bool CKeyCellEdit::KeyNames() const {
    return m_keyList.Keys().m_nMode == 1;
}

bool CKeyCellEdit::event(QEvent* event) {
    // Recording a key combination, every key is the editor's: none may
    // trigger a shortcut of the window (F10 included).
    if (KeyNames() && event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    // Key presses skip the base event(), which would otherwise use Tab and Shift+Tab to move the
    // focus before they could be recorded.
    if (KeyNames() && event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return CellEditBase::event(event);
}

void CKeyCellEdit::MoveTo(CellPos to) {
    m_keyList.EditSubItem(to.row, to.column);
}

void CKeyCellEdit::OnCancel() {
    // FocusLost reads this flag to skip the checks and store nothing.
    m_bEscape = 1;
}

EditorRows CKeyCellEdit::Rows() const {
    return EditorRows{m_keyList.Content().ItemCount(), m_keyList.Geometry().CountPerPage()};
}

bool CKeyCellEdit::BeforePaste() {
    ListOwner* owner = m_keyList.Owner();
    return owner && owner->OnEditorPaste();
}

void CKeyCellEdit::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (KeyNames())
        KeyPressKeyName(event);
    else
        KeyPressNumber(event);
}

void CKeyCellEdit::KeyPressNumber(QKeyEvent* event) {
    if (Carry(KeyEditorKeyDown(VirtualKeyOf(*event), ModifiersOf(*event), At(), Rows()))) return;
    if (event->matches(QKeySequence::Paste) && BeforePaste()) return;
    TypeKey(event, KeyEditorChar);
}

void CKeyCellEdit::TypeCharacter(QKeyEvent* event, char) {
    // The key is applied first and the whole result judged, so inserting, replacing a selection
    // and typing at the end need no separate rules. Typing 6 after "6553" gives 65536, above the
    // limit of 65535, and "6553" comes back. setText leaves the cursor at the end.
    const QString previous = text();
    DefaultKey(event);
    if (!IsKeyListNumberText(Text())) {
        setText(previous);
        return;
    }
    WidenToText(Text());
}

void CKeyCellEdit::KeyPressKeyName(QKeyEvent* event) {
    const uint32_t vk = VirtualKeyOf(*event);
    const KeyModifiers mods = ModifiersOf(*event);
    std::string keyText = Text();
    // KeyDown works on a copy, and the field is written only when the copy differs. A key that it
    // does not take and that types no character, such as a plain cursor key, is left to the line
    // edit.
    if (m_capture.KeyDown(vk, mods, keyText)) {
        if (keyText != Text()) SetText(keyText);
    } else if (CharOf(*event) == 0) {
        return DefaultKey(event);
    }
    // The character the key types follows its key-down.
    char ch = CharOf(*event);
    // Only text below 0x80 is taken, since it has to fit a char unchanged.
    if (ch == 0 && !event->text().isEmpty() && event->text()[0].unicode() < 0x80)
        ch = char(event->text()[0].unicode());
    if (ch == 0) return;
    // The text is read again because the key-down step above may have replaced it.
    keyText = Text();
    // Handled takes over the text that Char left in keyText. EditThenCheck lets the line edit type
    // and takes the change back if the result may not stay; Edit types unchecked. Ignore returns
    // at once, so the editor is not widened.
    switch (m_capture.Char(ch, mods, keyText)) {
    case KeyCaptureLogic::CharRoute::Ignore:
        return;
    case KeyCaptureLogic::CharRoute::Handled:
        SetText(keyText);
        break;
    case KeyCaptureLogic::CharRoute::EditThenCheck: {
        const QString previous = text();
        DefaultKey(event);
        if (!KeyCaptureLogic::TypedTextStays(Text())) setText(previous);
        break;
    }
    case KeyCaptureLogic::CharRoute::Edit:
        DefaultKey(event);
        break;
    }
    WidenToText(Text());
}

void CKeyCellEdit::keyReleaseEvent(QKeyEvent* event) {
    const uint32_t vk = VirtualKeyOf(*event);
    if (KeyNames()) {
        std::string keyText = Text();
        if (m_capture.KeyUp(vk, keyText)) {
            if (keyText != Text()) SetText(keyText);
            event->accept();
            return;
        }
        return CellEditBase::keyReleaseEvent(event);
    }
    // In number mode a key's release can also move the editor, so it is offered to the navigation
    // before the line edit.
    if (Carry(KeyEditorKeyUp(vk, At(), Rows()))) {
        event->accept();
        return;
    }
    CellEditBase::keyReleaseEvent(event);
}

void CKeyCellEdit::Reclaim() {
    // A zero timer runs once the current focus event has been handled; setting the focus inside it
    // would compete with the change under way. Passing this as context drops the call if the
    // editor is destroyed first, and IsClosing() covers one that is on its way out.
    QTimer::singleShot(0, this, [this] {
        if (IsClosing()) return;
        setFocus(Qt::OtherFocusReason);
        selectAll();
    });
}

void CKeyCellEdit::FocusLost() {
    ListOwner* owner = m_keyList.Owner();
    // After Esc nothing is stored, so there is nothing to check.
    if (!m_bEscape) {
        if (KeyNames()) {
            std::string keyText = KeyCaptureLogic::ClosingText(Text());
            SetText(keyText);
            // Any result but 0 is a refusal. It returns before Store, so the cell keeps its old
            // text while the editor waits for another combination.
            if (owner && owner->ParseKeyText(keyText) != 0) {
                SetText(keyText);
                return Reclaim();
            }
        } else {
            // A lone minus is the start of a number and not yet a value, so it becomes "0" before
            // the range check.
            if (Text() == "-") SetText("0");
            if (owner && !owner->IsValueInRange(AtoI(Text()))) return Reclaim();
        }
    }
    Store(m_bEscape ? std::nullopt : std::optional<std::string>(Text()));
    Close();
}

} // namespace qv
