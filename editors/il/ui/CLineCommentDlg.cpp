#include "editors/il/ui/CLineCommentDlg.h"

#include "core/services/ResourceStrings.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtText.h"

#include <QtGui/QTextCursor>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

constexpr int32_t kLineCommentCaption = 62706;

// Keeps the edit at its limit: text typed or pasted beyond it is dropped,
// the caret staying where the typing stopped.
void CutToLimit(QPlainTextEdit& edit, int limit) {
    const QString text = edit.toPlainText();
    if (text.size() <= limit) return;
    QTextCursor cursor = edit.textCursor();
    const int position = cursor.position();
    const int over = int(text.size()) - limit;
    // The characters just typed lie before the caret; drop those.
    const int from = std::max(0, std::min(position, int(text.size())) - over);
    cursor.setPosition(from);
    cursor.setPosition(from + over, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    edit.setTextCursor(cursor);
}

} // namespace

CLineCommentDlg::CLineCommentDlg(QWidget* parent) : EditsDialog(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(14);
    auto* edit = MakeControl<QPlainTextEdit>(this, kIdComment);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setTabChangesFocus(true);
    // Room for a line of the grid's comment width and a few lines.
    const QFontMetrics metrics = edit->fontMetrics();
    edit->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('M')) * 60, metrics.lineSpacing() * 8);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit] { CutToLimit(*edit, kMaxCharacters); });
    layout->addWidget(edit);
    layout->addLayout(MakeOkCancelRow(this));
}

void CLineCommentDlg::DoDataExchange(DataExchange& dx) {
    dx.Text(kIdComment, m_comment);
}

void CLineCommentDlg::OnInitDialog() {
    EditsDialog::OnInitDialog();
    setWindowTitle(ToQString(ResourceString(kLineCommentCaption)));
    if (auto* edit = FindControl<QPlainTextEdit>(*this, kIdComment)) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->moveCursor(QTextCursor::End);
    }
}

} // namespace qv
