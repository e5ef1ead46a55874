#include "editors/ladder/ui/CommentEditDialog.h"

#include "core/services/CResTextService.h"
#include "platform/TextCodec.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtText.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace qv {

CommentEditDialog::CommentEditDialog(LadderCommentKind kind, int editId, QWidget* parent)
    : EditsDialog(parent), m_kind(kind), m_editId(editId) {
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(14);
    auto* edit = MakeControl<QLineEdit>(this, editId);
    // Room for a typical comment of double-width characters (U+6CE8 is one);
    // longer ones scroll in the line.
    const int characters = kind == LadderCommentKind::Element ? 27 : 36;
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(QChar(0x6CE8)).repeated(characters)));
    layout->addWidget(edit);
    layout->addLayout(MakeOkCancelRow(this));
}

void CommentEditDialog::DoDataExchange(DataExchange& dx) {
    dx.Text(m_editId, m_comment);
}

void CommentEditDialog::OnInitDialog() {
    EditsDialog::OnInitDialog();
    setWindowTitle(ToQString(Caption()));
    if (auto* edit = FindControl<QLineEdit>(*this, m_editId)) {
        edit->setFocus(Qt::OtherFocusReason);
        // A one-character comment is usually the key that started the edit: the
        // caret goes after it so typing goes on. Set once the window has
        // given the edit the focus, which would select the whole text.
        const bool caretAfter = !m_comment.empty() && ReadTextCharacter(m_comment).length == m_comment.size();
        QTimer::singleShot(0, edit, [edit, caretAfter] {
            if (caretAfter) {
                edit->deselect();
                edit->setCursorPosition(1);
            } else {
                edit->selectAll();
            }
        });
    }
}

void CommentEditDialog::OnOK() {
    const auto* edit = FindControl<QLineEdit>(*this, m_editId);
    const std::string text = edit ? ToCodePage(edit->text()) : std::string();
    m_errorCode = CommentLengthError(m_kind, text);
    if (m_errorCode != 0) {
        CResTextService* texts = CResTextService::Instance();
        Ui().MessageBox(texts ? texts->FindLadErrorStr(m_errorCode) : std::string(), {}, MsgBox::IconError);
        return;
    }
    EditsDialog::OnOK();
}

} // namespace qv
