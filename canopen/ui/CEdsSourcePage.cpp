/*
 * Lets the user pick one EDS file or a folder, by browsing or typing. m_path is the single record
 * of the choice: browsing and switching the kind go through SetPath, which also updates the edit,
 * while typing goes through OnPathEdited, which leaves the edit alone. Both end by telling the
 * listener whether the path is non-empty.
 */
#include "canopen/ui/CEdsSourcePage.h"

#include "canopen/EdsWizardFlow.h"
#include "core/services/ResourceStrings.h"
#include "platform/ByteString.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtCore/QFile>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace qv {

namespace {

constexpr int32_t kEdsFilterText = 68707;
constexpr int32_t kFolderTitleText = 63015;

} // namespace

CEdsSourcePage::CEdsSourcePage(std::string startFolder, QWidget* parent)
    : QWidget(parent), m_startFolder(std::move(startFolder)) {
    SetControlId(this, kIdd);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeControl<QLabel>(this, kTextHeading));
    auto* group = new QButtonGroup(this);
    for (int id : {kIdOneFile, kIdFolder}) {
        auto* radio = MakeControl<QRadioButton>(this, id);
        group->addButton(radio);
        layout->addWidget(radio);
        // clicked is not emitted by setChecked, so choosing the default button below does not run
        // OnSourceKind.
        connect(radio, &QRadioButton::clicked, this, [this] { OnSourceKind(); });
    }
    auto* row = new QHBoxLayout;
    auto* edit = MakeControl<QLineEdit>(this, kIdPath);
    // A path typed or pasted counts as one browsed; a path that is no file
    // or folder is reported by the wizard when it reads it.
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) { OnPathEdited(text); });
    // Room for about 40 digits in the current font, so the width follows the font size.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 40);
    auto* browse = MakeControl<QPushButton>(this, kIdBrowse);
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    row->addWidget(edit, 1);
    row->addWidget(browse);
    layout->addLayout(row);
    layout->addStretch();
    ApplyDialogTexts(this, kIdd);
    FindControl<QRadioButton>(*this, kIdOneFile)->setChecked(true);
}

int32_t CEdsSourcePage::SourceKind() const {
    return FindControl<QRadioButton>(*this, kIdFolder)->isChecked() ? EdsSourceKind::Folder
                                                                    : EdsSourceKind::OneFile;
}

void CEdsSourcePage::OnBrowse() {
    std::string chosen;
    if (SourceKind() == EdsSourceKind::OneFile) {
        FileDialogRequest request;
        request.filter = Format(ResourceString(kEdsFilterText).c_str(), "*.eds", "*.eds");
        request.defaultExtension = "eds";
        chosen = Ui().ChooseOpenFile(request);
    } else {
        // The chooser opens at the path already entered, or at m_startFolder while there is none.
        // m_path can only be meant as a folder here, because switching the kind empties it.
        chosen = Ui().ChooseFolder(ResourceString(kFolderTitleText), m_path.empty() ? m_startFolder : m_path);
    }
    // A cancelled dialog returns an empty string and must not wipe the earlier choice.
    if (!chosen.empty()) SetPath(std::move(chosen));
}

void CEdsSourcePage::OnSourceKind() {
    // A file chosen is no folder, and the other way round.
    SetPath({});
}

void CEdsSourcePage::SetPath(std::string path) {
    m_path = std::move(path);
    // setText does not emit textEdited, so OnPathEdited stays out and the listener is told once.
    FindControl<QLineEdit>(*this, kIdPath)->setText(QFile::decodeName(m_path.c_str()));
    if (m_listener) m_listener(!m_path.empty());
}

void CEdsSourcePage::OnPathEdited(const QString& text) {
    // Encodes the text to the same byte form the choosers' paths have. The edit is not written
    // back, which would move the caret while the user types. Clearing the field tells the listener
    // false.
    m_path = QFile::encodeName(text).toStdString();
    if (m_listener) m_listener(!m_path.empty());
}

} // namespace qv
