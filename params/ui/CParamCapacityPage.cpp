/*
 * Shows how the program capacity is divided and lets the user set the comment share in blocks of
 * ten. The figures are read from the document at each refresh, and the page keeps no copy of them.
 * Apply checks the typed number against the total, hands it to the document and then refreshes, so
 * the field and the labels agree again.
 */
#include "params/ui/CParamCapacityPage.h"

#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "params/ParameterSettings.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace qv {

namespace {
constexpr int32_t kCommentCapacityLabel = 61535; // the comment capacity label
} // namespace

CParamCapacityPage::CParamCapacityPage(const ParamDialogContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName(QString::number(kIdd));
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);
    int row = 0;
    for (int label : {0xE000, 0xE001}) {
        grid->addWidget(MakeControl<QLabel>(this, label), row, 0);
        grid->addWidget(MakeControl<QLabel>(this, label == 0xE000 ? kIdTotal : kIdProgram), row, 1);
        ++row;
    }
    auto* blocksLabel = MakeControl<QLabel>(this, 0xE002);
    auto* blocks = MakeControl<QLineEdit>(this, kIdBlocks);
    blocksLabel->setBuddy(blocks);
    auto* apply = MakeControl<QPushButton>(this, kIdApply);
    // Keeps Enter in the block field from pressing Apply by way of the dialog's default button
    // handling.
    apply->setAutoDefault(false);
    grid->addWidget(blocksLabel, row, 0);
    grid->addWidget(blocks, row, 1);
    grid->addWidget(apply, row, 2);
    ++row;
    grid->addWidget(MakeControl<QLabel>(this, kIdLabel), row, 0, 1, 3);
    grid->setRowStretch(row + 1, 1);
    grid->setColumnStretch(3, 1);
    ApplyDialogTexts(this, kIdd);
    connect(apply, &QPushButton::clicked, this, [this] { OnApply(); });
    // Comes last because Refresh looks up controls that must already exist.
    Refresh();
}

void CParamCapacityPage::Refresh() {
    const ProjectDocument& doc = *m_context.doc;
    // With a program capacity of 2000 and a comment capacity of 500, the field shows 50, the total
    // 2000 and the program share 1500.
    FindControl<QLineEdit>(*this, kIdBlocks)->setText(QString::number(doc.commentCapacity / 10));
    FindControl<QLabel>(*this, kIdTotal)->setText(QString::number(doc.programCapacity));
    FindControl<QLabel>(*this, kIdProgram)
        ->setText(QString::number(doc.programCapacity - doc.commentCapacity));
    FindControl<QLabel>(*this, kIdLabel)
        ->setText(ResourceText(kCommentCapacityLabel) + QLatin1Char(' ') +
                  QString::number(doc.commentCapacity));
}

bool CParamCapacityPage::HoldsEdits() const {
    // Compares texts, not numbers: 050 counts as an edit where the document gives 50.
    return FindControl<QLineEdit>(*this, kIdBlocks)->text() !=
           QString::number(m_context.doc->commentCapacity / 10);
}

bool CParamCapacityPage::OnApply() {
    // A text that is no number of blocks the program's capacity holds is
    // refused (a number past it, however long, as comments outgrowing the
    // capacity) and stays selected for correcting; nothing is applied.
    uint32_t blocks = uint32_t(m_context.doc->commentCapacity / 10);
    DataExchange dx(*this, true);
    // A negative capacity is raised to 0 before the unsigned cast, which would otherwise give a
    // huge limit. The division rounds down: a capacity of 2005 allows 200 blocks.
    const uint32_t most = uint32_t(std::max(m_context.doc->programCapacity, 0) / 10);
    dx.Whole(kIdBlocks, blocks, 0, most, {{}, ResourceString(kMsgCommentsTooLarge)});
    if (dx.Failed()) return false;
    // A result other than 0 is the number of the message to show, and the typed text stays in the
    // field.
    if (const int32_t refused = ApplyCommentBlocks(*m_context.doc, blocks)) {
        ShowMessage(refused);
        return false;
    }
    // Rewrites the field in its plain form, after which HoldsEdits returns false.
    Refresh();
    return true;
}

} // namespace qv
