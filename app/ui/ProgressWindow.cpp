#include "app/ui/ProgressWindow.h"

#include "core/services/ResourceStrings.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

ProgressWindow::ProgressWindow(QWidget* parent, bool cancelButton) : QtDialog(parent) {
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
        buttons->addWidget(MakeControl<QPushButton>(this, kIdCancel, QStringLiteral("取消")));
        layout->addLayout(buttons);
    }
}

void ProgressWindow::DoDataExchange(DataExchange& dx) {
    dx.Text(kTextId, m_strText);
}

void ProgressWindow::SetText(const std::string& text) {
    m_strText = text;
    UpdateData(false);
}

void ProgressWindow::Apply(const ProgressUpdate& update) {
    if (update.rangeUpper >= 0) m_progress->setRange(0, update.rangeUpper);
    if (update.position >= 0) m_progress->setValue(update.position);
    if (update.textId != 0) SetText(ResourceString(update.textId));
}

} // namespace qv
