/*
 * Keeps two forms of one comment in step: the characters with "\n" that the edit holds, and the
 * bytes with "\r\n" that the wrapping rules work on. On a user change the new text and selection
 * are converted to bytes, judged against the text shown before, and the answer is converted back
 * into the edit. A flag keeps the editor's own writes out of that path.
 */
#include "editors/fbd/ui/FBDCommentEditor.h"

#include "editors/fbd/FBDCommentWrap.h"
#include "platform/qt/QtText.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace qv {

namespace {

// The edit holds "\n" and characters; the rules take the text with "\r\n"
// line breaks, offsets into it in memory.
std::string CommentBytesOf(const QString& text) {
    QString crlf = text;
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return TextOfQString(crlf);
}

QString CommentTextOf(const std::string& bytes) {
    QString text = QStringOfText(bytes);
    text.remove(QLatin1Char('\r'));
    return text;
}

// Converts the text before the position and counts its bytes: in "ab\ncd" position 3 gives 4, as
// the break counts twice.
int32_t ByteOffsetOf(const QString& text, int position) {
    return int32_t(CommentBytesOf(text.left(position)).size());
}

// The character position of a byte offset of the shown bytes.
int CharPositionOf(const std::string& bytes, int32_t offset) {
    // Clamped because substr throws when the start lies past the end and a negative offset would
    // turn into a huge size.
    if (offset < 0) offset = 0;
    if (size_t(offset) > bytes.size()) offset = int32_t(bytes.size());
    return int(CommentTextOf(bytes.substr(0, size_t(offset))).size());
}

} // namespace

FBDCommentEditor::FBDCommentEditor(QPlainTextEdit* edit) : QObject(edit), m_edit(edit) {
    connect(edit, &QPlainTextEdit::textChanged, this, [this] { OnChanged(); });
}

void FBDCommentEditor::SetComment(const std::string& comment) {
    m_shown = WrapFBDComment(comment);
    // setPlainText emits textChanged before it returns, so OnChanged would otherwise treat this
    // text as typed.
    m_setting = true;
    m_edit->setPlainText(CommentTextOf(m_shown));
    m_setting = false;
}

std::string FBDCommentEditor::Comment() const {
    return UnwrapFBDComment(EditBytes());
}

std::string FBDCommentEditor::EditBytes() const {
    return CommentBytesOf(m_edit->toPlainText());
}

void FBDCommentEditor::OnChanged() {
    if (m_setting) return;
    const QString text = m_edit->toPlainText();
    const QTextCursor cursor = m_edit->textCursor();
    const int32_t start = ByteOffsetOf(text, cursor.selectionStart());
    const int32_t end = ByteOffsetOf(text, cursor.selectionEnd());
    const FBDCommentEdit edit = EditFBDComment(m_shown, CommentBytesOf(text), start, end);
    m_shown = edit.text;
    const QString shown = CommentTextOf(edit.text);
    // Written back only when the rules altered it, since setPlainText drops the edit's undo
    // history and moves the caret.
    if (shown != text) {
        m_setting = true;
        m_edit->setPlainText(shown);
        m_setting = false;
    }
    QTextCursor placed = m_edit->textCursor();
    placed.setPosition(CharPositionOf(edit.text, edit.selectionStart));
    // The first setPosition sets the anchor and this one moves only the caret, which selects the
    // range between them.
    placed.setPosition(CharPositionOf(edit.text, edit.selectionEnd), QTextCursor::KeepAnchor);
    m_edit->setTextCursor(placed);
    m_edit->ensureCursorVisible();
}

} // namespace qv
