/*
 * Steps a line-format search without blocking the window: a single-shot timer starts one thread
 * per step, the thread queues StepDone back to the UI thread, and StepDone rearms the timer or
 * ends the dialog. The flags for stepping, cancelled and finished are touched on the UI thread
 * alone, so they need no lock, and they keep a second step from starting beside the first.
 */
#include "link/ui/CCommFormatSearchDlg.h"

#include "core/services/ResourceStrings.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtCore/QMetaObject>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace qv {

CCommFormatSearchDlg::CCommFormatSearchDlg(CommFormatSearch& search, QPoint position, QWidget* parent)
    : QtDialog(parent), m_search(search), m_position(position) {
    setObjectName(QString::number(kIdd));
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    auto* status = MakeControl<QLabel>(this, kIdStatus);
    status->setMinimumWidth(300);
    column->addWidget(status);
    auto* progress = MakeControl<QProgressBar>(this, kIdProgress);
    progress->setRange(0, kCommFormatRows);
    progress->setValue(0);
    progress->setTextVisible(false);
    column->addWidget(progress);
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* cancel = MakeControl<QPushButton>(this, kIdCancel);
    row->addWidget(cancel);
    column->addLayout(row);
    ApplyDialogTexts(this, kIdd);
    m_timer = new QTimer(this);
    // Rearmed by StepDone, so the interval runs from the end of a step and slow steps cannot pile
    // up.
    m_timer->setSingleShot(true);
    m_timer->setInterval(int(CommFormatSearch::kTickMs));
    connect(m_timer, &QTimer::timeout, this, [this] { Tick(); });
}

CCommFormatSearchDlg::~CCommFormatSearchDlg() {
    m_search.Cancel();
    // The thread uses this object and the search; destroying a joinable std::thread would also end
    // the program.
    if (m_worker.joinable()) m_worker.join();
}

void CCommFormatSearchDlg::DoDataExchange(DataExchange& dx) {
    dx.Text(kIdStatus, m_status);
}

void CCommFormatSearchDlg::OnInitDialog() {
    m_finished = false;
    m_found = false;
    if (!m_position.isNull()) move(m_position);
    FindControl<QProgressBar>(*this, kIdProgress)->setRange(0, kCommFormatRows);
    m_status = ResourceString(kMsgFormatSearching);
    QtDialog::OnInitDialog();
    m_timer->start();
}

void CCommFormatSearchDlg::Tick() {
    if (m_cancelled || m_finished || m_stepping) return;
    if (m_worker.joinable()) m_worker.join();
    m_stepping = true;
    m_worker = std::thread([this] {
        const bool more = m_search.Step();
        // Posting is the thread's last act, so the join in StepDone is short. Qt drops the queued
        // call if the dialog is gone.
        QMetaObject::invokeMethod(
            this, [this, more] { StepDone(more); }, Qt::QueuedConnection);
    });
}

void CCommFormatSearchDlg::StepDone(bool more) {
    m_stepping = false;
    if (m_worker.joinable()) m_worker.join();
    FindControl<QProgressBar>(*this, kIdProgress)->setValue(m_search.Progress());
    m_status = ResourceString(kMsgFormatSearching);
    UpdateData(false);
    // A row found by the step that was running when the user cancelled no longer counts: m_found
    // stays false.
    if (m_cancelled) {
        Finish();
        return;
    }
    if (more) {
        m_timer->start();
        return;
    }
    m_found = m_search.Found();
    Finish();
}

void CCommFormatSearchDlg::Finish() {
    m_finished = true;
    m_timer->stop();
    EndDialog(m_found ? Accepted : Rejected);
}

void CCommFormatSearchDlg::OnCancel() {
    if (m_finished) return;
    m_cancelled = true;
    m_found = false;
    m_search.Cancel();
    m_timer->stop();
    // A step in flight still holds the link: close once it has ended.
    if (!m_stepping) Finish();
}

} // namespace qv
