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
    if (KeyNames() && event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return CellEditBase::event(event);
}

void CKeyCellEdit::MoveTo(int32_t row, int32_t column) {
    m_keyList.EditSubItem(row, column);
}

void CKeyCellEdit::BeforePaste() {
    if (ListOwner* owner = m_keyList.Owner()) owner->OnEditorPaste();
}

void CKeyCellEdit::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (KeyNames())
        KeyPressKeyName(event);
    else
        KeyPressNumber(event);
}

void CKeyCellEdit::KeyPressNumber(QKeyEvent* event) {
    const CellPos at{Row(), Column()};
    const EditorRows rows{m_keyList.Content().ItemCount(), m_keyList.Geometry().CountPerPage()};
    const KeyModifiers mods = ModifiersOf(*event);
    const EditorAction key = KeyEditorKeyDown(VirtualKeyOf(*event), mods, at, rows);
    if (key.kind == EditorAction::Move) return MoveTo(key.to.row, key.to.column);
    if (key.kind == EditorAction::Ignore) return;
    if (event->matches(QKeySequence::Paste)) BeforePaste();
    const char ch = CharOf(*event);
    if (ch == 0) return DefaultKey(event);
    const EditorAction typed = KeyEditorChar(ch, mods, at);
    switch (typed.kind) {
    case EditorAction::Move:
        return MoveTo(typed.to.row, typed.to.column);
    case EditorAction::Ignore:
        return;
    case EditorAction::Store:
        return Store(Text());
    case EditorAction::Cancel:
        m_bEscape = 1;
        m_keyList.setFocus(Qt::OtherFocusReason);
        return;
    case EditorAction::Default:
        break;
    }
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
    if (m_capture.KeyDown(vk, mods, keyText)) {
        if (keyText != Text()) SetText(keyText);
    } else if (CharOf(*event) == 0) {
        return DefaultKey(event);
    }
    // The character the key types follows its key-down.
    char ch = CharOf(*event);
    if (ch == 0 && !event->text().isEmpty() && event->text()[0].unicode() < 0x80)
        ch = char(event->text()[0].unicode());
    if (ch == 0) return;
    keyText = Text();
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
    const EditorAction key =
        KeyEditorKeyUp(vk, CellPos{Row(), Column()},
                       EditorRows{m_keyList.Content().ItemCount(), m_keyList.Geometry().CountPerPage()});
    if (key.kind == EditorAction::Move) {
        event->accept();
        return MoveTo(key.to.row, key.to.column);
    }
    CellEditBase::keyReleaseEvent(event);
}

void CKeyCellEdit::Reclaim() {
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
            if (owner && owner->ParseKeyText(keyText) != 0) {
                SetText(keyText);
                return Reclaim();
            }
        } else {
            if (Text() == "-") SetText("0");
            if (owner && !owner->IsValueInRange(AtoI(Text()))) return Reclaim();
        }
    }
    Store(m_bEscape ? std::nullopt : std::optional<std::string>(Text()));
    Close();
}

} // namespace qv
