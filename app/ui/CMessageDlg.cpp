/*
 * Stores the latest message, shows the window and then pushes the text into a read-only edit
 * through UpdateData(false), which ends in DoDataExchange.
 */
#include "app/ui/CMessageDlg.h"

#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

CMessageDlg::CMessageDlg(QWidget* parent) : WholeTitleWindow<QtDialog>(parent) {
    setWindowTitle(DialogText(kIdd, 0));
    auto* layout = new QVBoxLayout(this);
    auto* edit = MakeControl<QPlainTextEdit>(this, kMessageEditId);
    edit->setReadOnly(true);
    edit->setMinimumSize(320, 100);
    layout->addWidget(edit);
    QHBoxLayout* buttons = MakeOkCancelRow(this);
    layout->addLayout(buttons);
}

void CMessageDlg::DoDataExchange(DataExchange& dx) {
    // Windows-style line ends show as one break.
    std::string shown = m_strMessage;
    // Works on a copy, so m_strMessage keeps its line ends. Each search restarts at the beginning:
    // "a\r\nb" becomes "a\nb", and "\r\r\n" shrinks in two passes to "\n". A lone "\r" stays.
    for (size_t at; (at = shown.find("\r\n")) != std::string::npos;)
        shown.erase(at, 1);
    dx.Text(kMessageEditId, shown);
}

void CMessageDlg::ShowStatusMessage(const std::string& text) {
    m_strMessage = text;
    show();
    UpdateData(false);
}

} // namespace qv
