/*
 * Builds a page from a wrapped note, with dialogId serving both as the page's control id and as
 * the key to its texts, so one class covers several templates.
 */
#include "canopen/ui/CEdsStaticPage.h"

#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace qv {

CEdsStaticPage::CEdsStaticPage(int dialogId, QWidget* parent) : QWidget(parent) {
    SetControlId(this, dialogId);
    auto* layout = new QVBoxLayout(this);
    auto* note = MakeControl<QLabel>(this, kTextNote);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch();
    ApplyDialogTexts(this, dialogId);
}

} // namespace qv
