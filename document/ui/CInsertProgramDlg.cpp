/*
 * Asks for the title of a new program and closes with OK once CheckNewProgramTitle accepts it. The
 * constructor takes what the check needs from the document, whether there is one and the titles in
 * use, and keeps no pointer to it; titles added later are therefore unknown to an open dialog.
 */
#include "document/ui/CInsertProgramDlg.h"

#include "document/NameValidation.h"
#include "document/ProgramTitles.h"
#include "document/ui/NameRefusal.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace qv {

namespace {

// The position of the ladder radio in its group: SFC is 0, LADDER is 1.
constexpr int32_t kLadderLanguage = 1;

} // namespace

CInsertProgramDlg::CInsertProgramDlg(const ProjectDocument* document, QWidget* parent)
    : QtDialog(parent), m_projectOpen(document != nullptr), m_titles(ProgramTitles(document)) {
    setWindowTitle(DialogText(kIdd, 0));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(12);

    auto* titleRow = new QHBoxLayout;
    auto* edit = MakeControl<QLineEdit>(this, kIdTitle);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 30);
    auto* label = new QLabel(DialogText(kIdd, kTextTitleLabel), this);
    label->setBuddy(edit);
    titleRow->addWidget(label);
    titleRow->addWidget(edit);
    layout->addLayout(titleRow);

    auto* box = new QGroupBox(DialogText(kIdd, kTextLanguageBox), this);
    auto* radios = new QHBoxLayout(box);
    auto* group = new QButtonGroup(this);
    for (auto [id, text] : {std::pair{kIdLanguage, "SFC"}, {kIdLadder, "LADDER"}}) {
        auto* radio = MakeControl<QRadioButton>(box, id, QString::fromLatin1(text));
        group->addButton(radio);
        radios->addWidget(radio);
    }
    radios->addStretch();
    layout->addWidget(box);

    QHBoxLayout* buttons = MakeOkCancelRow(this);
    layout->addLayout(buttons);
}

void CInsertProgramDlg::DoDataExchange(DataExchange& dx) {
    dx.Text(kIdTitle, m_title);
    dx.MaxBytes(kIdTitle, m_title, kMaxTitleBytes);
    dx.Radio(kIdLanguage, m_language);
}

void CInsertProgramDlg::OnInitDialog() {
    // Set ahead of the base call so that the first exchange checks the ladder radio. Both radios
    // are then disabled, which fixes the language at ladder for the user.
    m_language = kLadderLanguage;
    QtDialog::OnInitDialog();
    for (int id : {kIdLanguage, kIdLadder})
        FindControl(*this, id)->setEnabled(false);
    WatchEdits(*this);
}

void CInsertProgramDlg::OnOK() {
    if (!UpdateData(true)) return;
    // The title is compared with the list taken at construction. A refusal is shown for the title
    // edit and leaves the dialog open for another try.
    const NameCheck check = CheckNewProgramTitle(m_title, m_projectOpen, m_titles);
    if (!check.Accepted()) {
        ShowNameRefusal(*this, check, kIdTitle);
        return;
    }
    // The name the check returns replaces the typed one, so callers get the accepted form. This
    // has to happen before EndDialog.
    m_title = check.name;
    EndDialog(Accepted);
}

} // namespace qv
