/*
 * Builds a one-line comment entry whose edit, made in the constructor, is found again by its
 * control id when data is exchanged and when the dialog opens.
 */
#include "editors/il/ui/CILOutputCommentDlg.h"

#include "core/services/ResourceStrings.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtText.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace qv {

namespace {
constexpr int32_t kOutputCommentCaption = 62707;
} // namespace

CILOutputCommentDlg::CILOutputCommentDlg(QWidget* parent) : EditsDialog(parent) {
    auto* layout = new QVBoxLayout(this);
    // Ties the dialog to its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(14);
    auto* edit = MakeControl<QLineEdit>(this, kIdComment);
    // Room for the whole comment: 32 double-byte characters (U+6CE8 is one).
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(QChar(0x6CE8)).repeated(37)));
    layout->addWidget(edit);
    layout->addLayout(MakeOkCancelRow(this));
}

void CILOutputCommentDlg::DoDataExchange(DataExchange& dx) {
    dx.Text(kIdComment, m_comment);
    // The limit counts bytes, not characters: 64 bytes hold 64 single-byte characters but only 32
    // double-byte ones.
    dx.MaxBytes(kIdComment, m_comment, kMaxCommentBytes);
}

void CILOutputCommentDlg::OnInitDialog() {
    EditsDialog::OnInitDialog();
    setWindowTitle(ToQString(ResourceString(kOutputCommentCaption)));
    if (auto* edit = FindControl<QLineEdit>(*this, kIdComment)) {
        edit->setFocus(Qt::OtherFocusReason);
        // With the old comment selected, the first typed character replaces it.
        edit->selectAll();
    }
}

} // namespace qv
