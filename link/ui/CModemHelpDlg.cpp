/*
 * Shows the modem help as wrapped text above a centred OK button. The constructor loads the text
 * from the string resources and builds the controls, and the data exchange puts it into the label.
 */
#include "link/ui/CModemHelpDlg.h"

#include "core/services/ResourceStrings.h"
#include "link/ModemLine.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace qv {

CModemHelpDlg::CModemHelpDlg(QWidget* parent) : QtDialog(parent), m_text(ResourceString(kMsgModemHelp)) {
    setObjectName(QString::number(kIdd));
    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setSpacing(14);
    auto* text = MakeControl<QLabel>(this, kIdText);
    text->setWordWrap(true);
    // The fixed width of 30 letters M gives the word wrap its line length; the height follows from
    // the text.
    text->setFixedWidth(text->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
    column->addWidget(text);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(MakeControl<QPushButton>(this, kIdOk));
    row->addStretch(1);
    column->addLayout(row);
    ApplyDialogTexts(this, kIdd);
}

void CModemHelpDlg::DoDataExchange(DataExchange& dx) {
    dx.Text(kIdText, m_text);
}

} // namespace qv
