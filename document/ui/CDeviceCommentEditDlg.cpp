/*
 * Shows a one-line edit above OK and Cancel and carries its text to and from m_comment through
 * DoDataExchange. The caption reaches the window in OnInitDialog, so a caller sets it before
 * showing the dialog.
 */
#include "document/ui/CDeviceCommentEditDlg.h"

#include "core/services/ResourceStrings.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtText.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace qv {

namespace {

constexpr int32_t kDefaultCaption = 61653;

} // namespace

CDeviceCommentEditDlg::CDeviceCommentEditDlg(QWidget* parent)
    : EditsDialog(parent), m_caption(ResourceString(kDefaultCaption)) {
    auto* layout = new QVBoxLayout(this);
    // The window keeps the size the layout asks for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(14);
    auto* edit = MakeControl<QLineEdit>(this, kIdComment);
    // Room for the whole comment: 25 double-byte characters.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("注").repeated(27)));
    layout->addWidget(edit);
    layout->addLayout(MakeOkCancelRow(this));
}

void CDeviceCommentEditDlg::DoDataExchange(DataExchange& dx) {
    dx.Text(kIdComment, m_comment);
    // The limit counts bytes, so a double-byte character uses up two.
    dx.MaxBytes(kIdComment, m_comment, kMaxCommentBytes);
}

void CDeviceCommentEditDlg::OnInitDialog() {
    EditsDialog::OnInitDialog();
    setWindowTitle(ToQString(m_caption));
    if (auto* edit = FindControl<QLineEdit>(*this, kIdComment)) {
        // selectAll covers just the text already in the edit, so this follows the base
        // initialisation; typing then replaces the old comment.
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
}

} // namespace qv
