/*
 * Runs one in-place edit from construction to deletion. Key presses come through event() to the
 * derived editor, which can have its rules choose an action; Carry then moves, stores or cancels
 * through the list. Losing the focus also ends the edit, by way of FocusLost. Close marks the
 * editor as closing before it hides, so that the focus lost by hiding does not end the edit a
 * second time.
 */
#include "controls/ui/CellEditBase.h"

#include "controls/ui/CodePageLimitValidator.h"
#include "controls/ui/ListContentModel.h"
#include "controls/ui/ListQtInput.h"
#include "controls/ui/ReportListView.h"
#include "platform/CodePage.h"
#include "platform/qt/QtText.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace qv {

CellEditBase::CellEditBase(ReportListView& list, int32_t row, int32_t column, int32_t controlId,
                           const Rect& rect)
    : QLineEdit(list.viewport()), m_list(list), m_row(row), m_column(column),
      m_initialText(list.Content().ItemText(row, column)) {
    setObjectName(QString::number(controlId));
    setFrame(true);
    setFont(list.font());
    setAlignment(AlignmentOfFormat(list.Content().Column(column).format));
    setGeometry(ToQRect(rect));
    // The editor is the validator's parent, so the two are deleted together.
    m_limit = new CodePageLimitValidator(this);
    setValidator(m_limit);
    list.SetOpenEditor(this);
}

CellEditBase::~CellEditBase() = default;

std::string CellEditBase::Text() const {
    return TextOfQString(text());
}

void CellEditBase::SetText(const std::string& text) {
    setText(QStringOfText(text));
}

// Works out the room left by the text outside the selection and cuts the new text to fit, since
// the validator would refuse an overlong change whole. With a limit of 50 bytes and 46 kept, at
// most 4 bytes go in. When the kept text already fills the limit, the room is 0 rather than an
// unsigned wraparound.
void CellEditBase::InsertText(const std::string& text) {
    const QString now = QLineEdit::text();
    const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype end = hasSelectedText() ? start + selectedText().size() : start;
    const size_t kept = CodePageLength(now.left(start)) + CodePageLength(now.mid(end));
    const size_t room = size_t(m_limit->Limit()) > kept ? size_t(m_limit->Limit()) - kept : 0;
    insert(QStringOfText(text.substr(0, FitToByteLength(text, room))));
    AfterCommit();
}

void CellEditBase::SetLimitText(int32_t bytes) {
    // Zero or a negative number brings back the default limit.
    m_limit->SetLimit(bytes > 0 ? bytes : CodePageLimitValidator::kDefaultLimit);
}

void CellEditBase::Start() {
    SetText(m_initialText);
    show();
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

char CellEditBase::CharOf(const QKeyEvent& event) {
    // These keys are matched before the Ctrl test below, so Ctrl with Enter still gives a carriage
    // return.
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return '\t';
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return '\r';
    case Qt::Key_Escape:
        return '\x1b';
    case Qt::Key_Backspace:
        return '\b';
    default:
        break;
    }
    // Ctrl with a key types no character of its own.
    if (event.modifiers() & Qt::ControlModifier) return 0;
    const QString text = event.text();
    if (text.isEmpty() || !text[0].isPrint()) return 0;
    if (text.size() == 1 && text[0].unicode() < 0x7F) return char(text[0].unicode());
    // Beyond ASCII: a character of the code page, which starts with a lead byte.
    return kNonAsciiChar;
}

bool CellEditBase::Carry(const EditorAction& action) {
    switch (action.kind) {
    case EditorAction::Default:
        return false;
    case EditorAction::Ignore:
        return true;
    case EditorAction::Move:
        MoveTo(action.to);
        return true;
    case EditorAction::Store:
        // The text is handed over before moving, while this editor still stands for its own cell.
        // A target equal to that cell means store and stay.
        Store(StoredText());
        if (!(action.to == At())) MoveTo(action.to);
        return true;
    case EditorAction::Cancel:
        // Set before the focus moves, because setFocus can call FocusLost at once, and that code
        // can then tell a dropped edit from a finished one.
        m_cancelled = true;
        OnCancel();
        m_list.setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

void CellEditBase::TypeKey(QKeyEvent* event, const CharRules& rules) {
    const char ch = CharOf(*event);
    if (ch == 0) return DefaultKey(event);
    // False means that the rules left the character to the edit control, so it is typed below.
    if (Carry(rules(ch, ModifiersOf(*event), At()))) return;
    TypeCharacter(event, ch);
}

void CellEditBase::WidenToText(const std::string& text) {
    const int wanted = fontMetrics().horizontalAdvance(ToQString(text)) + 5;
    if (width() >= wanted) return;
    // For example, a text 95 wide wants 100. At x 40 in a viewport 120 wide the right edge is held
    // to 120, so an editor 60 wide grows to 80.
    const int right = std::min(x() + wanted, m_list.viewport()->width());
    if (right > x() + width()) resize(right - x(), height());
}

void CellEditBase::Store(const std::optional<std::string>& text) {
    m_list.EndLabelEdit(m_row, m_column, text);
}

void CellEditBase::Close() {
    if (m_closing) return;
    m_closing = true;
    // Another editor may have registered itself meanwhile, and its entry must stay.
    if (m_list.OpenEditor() == this) m_list.SetOpenEditor(nullptr);
    hide();
    // Deletion waits for the event loop, because the call may come from one of the editor's own
    // event handlers.
    deleteLater();
}

bool CellEditBase::event(QEvent* event) {
    // Keys the editing needs reach the editor before the dialog can use
    // them for its own navigation or its default button.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Delete:
            break;
        default:
            if (!(key->modifiers() & Qt::ControlModifier)) return QLineEdit::event(event);
        }
        // Accepting the override makes Qt send the key on as an ordinary press instead of trying
        // it as a shortcut.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        // Called directly, since the default event handling would use Tab to change the focus.
        keyPressEvent(key);
        return true;
    }
    return QLineEdit::event(event);
}

void CellEditBase::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A context menu takes the focus only while it is open.
    if (event->reason() == Qt::PopupFocusReason || m_closing) return;
    FocusLost();
}

void CellEditBase::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    // A refused commit is dropped before the edit field sees it.
    if (!commit.isEmpty() && !AcceptsCommit(commit)) {
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
    // Composition that has committed nothing yet does not count as typed text.
    if (!commit.isEmpty()) AfterCommit();
}

void CellEditBase::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    if (QAction* pasteAction = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        // The standard paste connection is replaced, so that the menu asks BeforePaste first.
        disconnect(pasteAction, &QAction::triggered, nullptr, nullptr);
        connect(pasteAction, &QAction::triggered, this, [this] {
            if (!BeforePaste()) paste();
        });
    }
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace qv
