/*
 * Shows the path of the device's picture and lets the user browse for another. Both the wizard and
 * OnBrowse set it through SetIconPath, which keeps m_path and the read-only edit in step. The
 * listener is called from OnBrowse alone, so a path set by the wizard does not count as the user's
 * choice.
 */
#include "canopen/ui/CEdsIconPage.h"

#include "core/services/ResourceStrings.h"
#include "platform/ByteString.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtCore/QFile>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace qv {

namespace {

constexpr int32_t kBmpFilterText = 68708;

} // namespace

CEdsIconPage::CEdsIconPage(QWidget* parent) : QWidget(parent) {
    SetControlId(this, kIdd);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeControl<QLabel>(this, kTextHeading));
    auto* row = new QHBoxLayout;
    auto* edit = MakeControl<QLineEdit>(this, kIdPath);
    edit->setReadOnly(true);
    auto* browse = MakeControl<QPushButton>(this, kIdBrowse);
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    row->addWidget(edit, 1);
    row->addWidget(browse);
    layout->addLayout(row);
    layout->addStretch();
    ApplyDialogTexts(this, kIdd);
}

void CEdsIconPage::SetIconPath(std::string path) {
    // The path is kept as file system bytes and decoded only for display, so IconPath returns
    // exactly what was set.
    m_path = std::move(path);
    FindControl<QLineEdit>(*this, kIdPath)->setText(QFile::decodeName(m_path.c_str()));
}

void CEdsIconPage::OnBrowse() {
    FileDialogRequest request;
    request.filter = Format(ResourceString(kBmpFilterText).c_str(), "*.bmp", "*.bmp");
    request.defaultExtension = "bmp";
    std::string chosen = Ui().ChooseOpenFile(request);
    // An empty result means nothing was chosen; the present picture stays and the listener is not
    // called.
    if (chosen.empty()) return;
    SetIconPath(std::move(chosen));
    if (m_listener) m_listener();
}

} // namespace qv
