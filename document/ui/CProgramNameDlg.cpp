/*
 * Asks for a program title and closes with OK when the title is unchanged or passes
 * CheckProgramTitle. The existing titles are gathered once, in the constructor, and each check
 * uses that list.
 */
#include "document/ui/CProgramNameDlg.h"

#include "document/NameValidation.h"
#include "document/ProgramTitles.h"
#include "document/ui/NameRefusal.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace qv {

// m_given copies m_title rather than the title parameter, which has been moved from by then. This
// relies on m_title being declared before m_given in the class.
CProgramNameDlg::CProgramNameDlg(const ProjectDocument* document, std::string title, QWidget* parent)
    : EditsDialog(parent), m_projectOpen(document != nullptr), m_titles(ProgramTitles(document)),
      m_title(std::move(title)), m_given(m_title) {
    setWindowTitle(DialogText(kIdd, 0));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(14);
    auto* edit = MakeControl<QLineEdit>(this, kIdTitle);
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 30);
    auto* label = new QLabel(DialogText(kIdd, kTextTitleLabel), this);
    label->setBuddy(edit);
    grid->addWidget(label, 0, 0);
    grid->addWidget(edit, 0, 1);
    QHBoxLayout* buttons = MakeOkCancelRow(this);
    grid->addLayout(buttons, 1, 0, 1, 2);
}

void CProgramNameDlg::DoDataExchange(DataExchange& dx) {
    dx.Text(kIdTitle, m_title);
    dx.MaxBytes(kIdTitle, m_title, kMaxTitleBytes);
}

void CProgramNameDlg::OnOK() {
    if (!UpdateData(true)) return;
    // When renaming, the program's own title is among m_titles, so this test has to come before
    // the check for taken titles. An empty starting title gets no such shortcut and is checked
    // like any other.
    if (!m_given.empty() && m_title == m_given) return EndDialog(Accepted);
    const NameCheck check = CheckProgramTitle(m_title, m_projectOpen, m_titles);
    if (!check.Accepted()) {
        ShowNameRefusal(*this, check, kIdTitle);
        return;
    }
    EndDialog(Accepted);
}

} // namespace qv
