/*
 * Shows the progress of a transfer and turns Cancel into a flag shared with it. Apply takes each
 * update, moves the bar and passes text through m_strText and the dialog's data exchange. Whether
 * SetCancelRequest has supplied a flag decides what OnCancel does: raise it, or leave the cancel
 * to the base dialog.
 */
#include "app/ui/ProgressWindow.h"

#include "core/services/ResourceStrings.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

ProgressWindow::ProgressWindow(QWidget* parent, bool cancelButton, bool cancelOnRequest)
    : QtDialog(parent), m_cancelOnRequest(cancelOnRequest) {
    auto* layout = new QVBoxLayout(this);
    auto* text = MakeControl<QLabel>(this, kTextId);
    text->setMinimumWidth(320);
    layout->addWidget(text);
    m_progress = MakeControl<QProgressBar>(this, kProgressId);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    layout->addWidget(m_progress);
    if (cancelButton) {
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        m_cancel = MakeControl<QPushButton>(this, kIdCancel, ResourceText(kCancelButtonText));
        buttons->addWidget(m_cancel);
        layout->addLayout(buttons);
        // In on-request mode the button starts hidden, as no request is set yet; SetCancelRequest
        // shows it.
        m_cancel->setVisible(!m_cancelOnRequest);
    }
}

void ProgressWindow::SetCancelRequest(std::shared_ptr<std::atomic<bool>> request) {
    m_cancelRequest = std::move(request);
    if (!m_cancel) return;
    // OnCancel disabled the button for the previous request, so a new one has to enable it again.
    m_cancel->setEnabled(true);
    if (m_cancelOnRequest) m_cancel->setVisible(m_cancelRequest != nullptr);
}

void ProgressWindow::OnCancel() {
    if (!m_cancelRequest) {
        QtDialog::OnCancel();
        return;
    }
    // The transfer stops at its next frame and the command hides the
    // window; the button has done its part.
    m_cancelRequest->store(true);
    if (m_cancel) m_cancel->setEnabled(false);
}

void ProgressWindow::DoDataExchange(DataExchange& dx) {
    dx.Text(kTextId, m_strText);
}

void ProgressWindow::SetText(const std::string& text) {
    m_strText = text;
    UpdateData(false);
}

void ProgressWindow::Apply(const ProgressUpdate& update) {
    // A negative number or text 0 leaves that part unchanged. The range goes first because
    // QProgressBar ignores a value outside it: position 300 of 500 would be lost while the maximum
    // is still 100.
    if (update.rangeUpper >= 0) m_progress->setRange(0, update.rangeUpper);
    if (update.position >= 0) m_progress->setValue(update.position);
    if (update.textId != 0) SetText(ResourceString(update.textId));
}

} // namespace qv
