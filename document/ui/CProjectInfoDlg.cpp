/*
 * Shows a project's title, description and file dates, and lets the first two be edited. Typed
 * text goes into the document with each change rather than at OK, which is why no OnOK is needed
 * here to store it. The two change handlers share TakeTypedText, which tells them whether there is
 * anything new to store. The document is held by reference and must outlive the dialog.
 */
#include "document/ui/CProjectInfoDlg.h"

#include "document/ProjectDates.h"
#include "document/ProjectDocument.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace qv {

CProjectInfoDlg::CProjectInfoDlg(ProjectDocument& document, std::string path,
                                 std::function<void()> markModified, QWidget* parent)
    : QtDialog(parent), m_document(document), m_path(std::move(path)),
      m_markModified(std::move(markModified)) {
    setWindowTitle(DialogText(kIdd, 0));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(12);
    const int wide = fontMetrics().horizontalAdvance(QLatin1Char('0')) * 56;
    const int narrow = fontMetrics().horizontalAdvance(QLatin1Char('0')) * 14;
    struct Field {
        int id;
        int label;
        bool readOnly;
    };
    int row = 0;
    // Each entry makes one grid row, in this order. After the loop row is 4, which places the
    // buttons below the last field.
    for (const Field& f :
         {Field{kIdTitle, kTextTitleLabel, false}, Field{kIdDescription, kTextDescriptionLabel, false},
          Field{kIdCreated, kTextCreatedLabel, true}, Field{kIdModified, kTextModifiedLabel, true}}) {
        auto* edit = MakeControl<QLineEdit>(this, f.id);
        edit->setReadOnly(f.readOnly);
        if (f.readOnly) {
            edit->setFixedWidth(narrow);
            // ClickFocus takes the date fields out of the Tab order, while a click still lets
            // their text be selected and copied.
            edit->setFocusPolicy(Qt::ClickFocus);
        } else {
            edit->setMinimumWidth(wide);
        }
        auto* label = new QLabel(DialogText(kIdd, f.label), this);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1, Qt::AlignLeft);
        ++row;
    }
    grid->addLayout(MakeOkCancelRow(this), row, 0, 1, 2);

    // Only what the user types counts as a change: showing the document's
    // texts when the dialog opens does not mark the project modified.
    connect(FindControl<QLineEdit>(*this, kIdTitle), &QLineEdit::textEdited, this,
            [this] { OnChangeTitle(); });
    // Qt emits textEdited for the user's edits but not for setText, unlike textChanged. Connecting
    // to textChanged would make filling the fields call these handlers.
    connect(FindControl<QLineEdit>(*this, kIdDescription), &QLineEdit::textEdited, this,
            [this] { OnChangeDescription(); });
}

void CProjectInfoDlg::DoDataExchange(DataExchange& dx) {
    dx.Text(kIdTitle, m_title);
    dx.MaxBytes(kIdTitle, m_title, kMaxTitleBytes);
    dx.Text(kIdDescription, m_description);
    dx.MaxBytes(kIdDescription, m_description, kMaxDescriptionBytes);
    dx.Text(kIdCreated, m_created);
    dx.Text(kIdModified, m_modified);
}

void CProjectInfoDlg::OnInitDialog() {
    // The texts are the document's whether or not the project has a file
    // yet; only the dates need one.
    m_title = m_document.title;
    m_description = m_document.description;
    // Both dates come from the file at m_path, not from the document, so edits made in this dialog
    // do not change what they show.
    const ProjectFileDates dates = ReadProjectFileDates(m_path);
    m_created = dates.created;
    m_modified = dates.modified;
    // Comes last, so that the members already hold the texts and dates when the base class sets up
    // the dialog.
    QtDialog::OnInitDialog();
}

// The edit that changed is read alone: its limit already holds the text,
// and no other field can refuse while the user types.
void CProjectInfoDlg::OnChangeTitle() {
    // When the text is the same as before, neither the document nor the modified mark is touched.
    if (!TakeTypedText(kIdTitle, m_title)) return;
    m_document.title = m_title;
    if (m_markModified) m_markModified();
}

void CProjectInfoDlg::OnChangeDescription() {
    if (!TakeTypedText(kIdDescription, m_description)) return;
    // The document is updated before the callback runs, so a callback that looks at the document
    // finds the new text.
    m_document.description = m_description;
    if (m_markModified) m_markModified();
}

// Compares the edit's text with the last one taken and replaces value only when they differ. The
// comparison is made after the conversion to the code page, the form in which the members and the
// document hold the text. Going from "Pump" to "Pump 1" one key at a time returns true twice, for
// the space and for the 1.
bool CProjectInfoDlg::TakeTypedText(int id, std::string& value) {
    const auto* edit = FindControl<QLineEdit>(*this, id);
    std::string typed = ToCodePage(edit->text());
    if (typed == value) return false;
    value = std::move(typed);
    return true;
}

} // namespace qv
