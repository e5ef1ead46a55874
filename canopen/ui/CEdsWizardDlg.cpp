/*
 * Drives the wizard dialog as a thin layer over m_flow, which decides the page and the buttons. A
 * press of Next or Back gathers the pages' answers in Inputs(), hands them to the flow and applies
 * the view it returns through Show(). Leaving the source page also stores what is to be installed
 * in m_sources for OnOK, while uninstalling works from the rows ticked at that moment. Both paths
 * end in Conclude(), which rebuilds the library before the pages are filled from it again.
 */
#include "canopen/ui/CEdsWizardDlg.h"

#include "canopen/EdsLibrary.h"
#include "canopen/EdsLibraryMessages.h"
#include "canopen/EdsLibraryPaths.h"
#include "canopen/ui/CEdsIconPage.h"
#include "canopen/ui/CEdsOperationPage.h"
#include "canopen/ui/CEdsSourcePage.h"
#include "canopen/ui/CEdsStaticPage.h"
#include "canopen/ui/CEdsUninstallPage.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

namespace qv {

// library and nodes are kept as references, so both must outlive the dialog. The pages are made
// and wired here but get their devices in OnInitDialog.
CEdsWizardDlg::CEdsWizardDlg(EdsLibrary& library, const std::vector<CNetworkNode>& nodes,
                             std::function<void()> fillEdsTree, std::string trashFolder,
                             std::string browseStart, QWidget* parent)
    : QtDialog(parent), m_library(library), m_nodes(nodes), m_fillEdsTree(std::move(fillEdsTree)),
      m_trashFolder(std::move(trashFolder)) {
    SetControlId(this, kIdd);
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QStackedLayout;
    m_operation = new CEdsOperationPage(this);
    m_source = new CEdsSourcePage(std::move(browseStart), this);
    m_icon = new CEdsIconPage(this);
    m_uninstall = new CEdsUninstallPage(library.ProgramDir(), this);
    // The pages in the order the wizard makes them.
    m_pages = {m_operation,
               m_source,
               m_icon,
               m_uninstall,
               new CEdsStaticPage(EdsWizardPage::UninstallNote, this),
               new CEdsStaticPage(EdsWizardPage::FolderNote, this),
               new CEdsStaticPage(EdsWizardPage::PictureNote, this)};
    for (QWidget* page : m_pages)
        pages->addWidget(page);
    layout->addLayout(pages, 1);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    layout->addWidget(rule);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_back = MakeControl<QPushButton>(this, kIdBack);
    m_next = MakeControl<QPushButton>(this, kIdNext);
    m_finish = MakeControl<QPushButton>(this, kIdOk);
    auto* cancel = MakeControl<QPushButton>(this, kIdCancel);
    for (QPushButton* button : {m_back, m_next, m_finish, cancel})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(m_back, &QPushButton::clicked, this, [this] { OnBack(); });
    connect(m_next, &QPushButton::clicked, this, [this] { OnNext(); });
    // Next moves on; Finish is pressed only where it shows.
    m_next->setDefault(true);

    // Next is shared by the pages, so the source page may switch it only while it is the page
    // shown.
    m_source->SetChoiceListener([this](bool chosen) {
        if (m_flow.View().page == EdsWizardPage::Source) m_next->setEnabled(chosen);
    });
    m_icon->SetChoiceListener([this] { m_finish->setEnabled(true); });
    // Fill ticks a device too, even while another page is up; the page test keeps that from
    // switching Finish there.
    m_uninstall->SetTicksListener([this] {
        if (m_flow.View().page == EdsWizardPage::Uninstall)
            m_finish->setEnabled(!m_uninstall->TickedIndexes().empty());
    });
    ApplyDialogTexts(this, kIdd);
}

void CEdsWizardDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    m_finish->setDefault(false);
    m_next->setDefault(true);
    m_uninstall->Fill(m_library.RemovableDevices());
    m_operation->EnableUninstall(!m_library.RemovableDevices().empty());
    Show(m_flow.Start());
}

// A page is known by its control id, which must equal the flow's page value; with no match the
// result is null.
QWidget* CEdsWizardDlg::CurrentPage() const {
    for (QWidget* page : m_pages)
        if (ControlId(page) == m_flow.View().page) return page;
    return nullptr;
}

EdsWizardInputs CEdsWizardDlg::Inputs() const {
    EdsWizardInputs in;
    in.operation = m_operation->Operation();
    in.sourceKind = m_source->SourceKind();
    in.sourceChosen = !m_source->Path().empty();
    in.defaultPictureReadable = IsReadableFile(DefaultDevicePicture(m_library.ProgramDir()));
    in.deviceChosen = !m_uninstall->TickedIndexes().empty();
    return in;
}

// view must be the one m_flow now holds: the visibility loop goes by the argument, CurrentPage()
// by the flow, and the two have to name the same page.
void CEdsWizardDlg::Show(const EdsWizardView& view) {
    for (QWidget* page : m_pages)
        page->setVisible(ControlId(page) == view.page);
    // The stack is not kept as a member; addLayout made it a descendant of the dialog, where
    // findChild reaches it.
    if (auto* stack = findChild<QStackedLayout*>()) stack->setCurrentWidget(CurrentPage());
    m_back->setVisible(view.backShown);
    m_next->setVisible(view.nextShown);
    m_next->setEnabled(view.nextEnabled);
    m_finish->setVisible(view.finishShown);
    m_finish->setEnabled(view.finishEnabled);
    // Just one of the two buttons is made the default, so Enter goes to Next where it shows and to
    // Finish elsewhere.
    m_next->setDefault(view.nextShown);
    m_finish->setDefault(!view.nextShown);
}

void CEdsWizardDlg::OnNext() {
    if (m_flow.Step() == 1 && m_flow.Mode() == EdsWizardMode::Install) {
        // The source is read here: one that gives nothing to install keeps
        // the source page, saying why, so that the user can name another.
        const std::string& path = m_source->Path();
        std::vector<EdsInstallSource> sources;
        std::string refusal;
        if (m_source->SourceKind() == EdsSourceKind::OneFile) {
            if (IsReadableFile(path))
                sources = {{path, DefaultDevicePicture(m_library.ProgramDir())}};
            else
                refusal =
                    EdsFailureMessage({EdsLibraryFailure::Kind::ReadEds, path, UnreadableFileReason(path)});
        } else {
            sources = EdsFolderSources(path, m_library.ProgramDir());
            if (sources.empty()) refusal = EdsEmptyFolderMessage(path);
        }
        // A refusal returns before m_sources is replaced and before the flow moves, so an earlier
        // source list stays as it was.
        if (!refusal.empty()) {
            Ui().MessageBox(refusal, ToCodePage(DialogText(kIdd, 0)), MsgBox::IconWarning);
            return;
        }
        m_sources = std::move(sources);
        // Without a refusal the one-file branch has set exactly one source, so element 0 exists.
        // Passing this page again sets the default picture again, in place of one chosen earlier.
        if (m_source->SourceKind() == EdsSourceKind::OneFile) m_icon->SetIconPath(m_sources[0].picturePath);
    }
    Show(m_flow.Next(Inputs()));
}

void CEdsWizardDlg::OnBack() {
    Show(m_flow.Back(Inputs()));
}

void CEdsWizardDlg::UninstallTicked() {
    // The devices the library could not read are listed too, so that the
    // user can remove what its refresh names.
    const std::vector<EdsCatalogueEntry> listed = m_library.RemovableDevices();
    std::vector<EdsCatalogueEntry> devices;
    // A ticked index is a position in the list as last filled, so it fits only while
    // RemovableDevices() gives the same order. With two devices listed, ticks 0 and 2 give just
    // the first; a negative index turns huge as size_t and is dropped too.
    for (int32_t index : m_uninstall->TickedIndexes())
        if (size_t(index) < listed.size()) devices.push_back(listed[size_t(index)]);
    if (devices.empty()) return;
    if (Ui().MessageBox(EdsUninstallQuestion(devices, m_nodes), ToCodePage(DialogText(kIdd, 0)),
                        MsgBox::YesNo | MsgBox::IconQuestion) != MsgBox::IdYes)
        return;
    std::vector<EdsLibraryFailure> failures;
    // A device that fails does not stop the others; the failures are gathered for one message.
    for (const EdsCatalogueEntry& device : devices) {
        const EdsLibraryReport report = UninstallEdsEntry(m_library.ProgramDir(), device, m_trashFolder);
        failures.insert(failures.end(), report.failures.begin(), report.failures.end());
    }
    if (Conclude(failures)) EndDialog(Accepted);
}

// The order matters: m_fillEdsTree rebuilds the library, and only then is RemovableDevices() read
// for the page and the uninstall choice. This is needed after success too, so OnOK calls it before
// testing report.changed; the other way round, || would skip it.
bool CEdsWizardDlg::Conclude(const std::vector<EdsLibraryFailure>& failures) {
    if (!failures.empty())
        Ui().MessageBox(EdsFailuresMessage(failures), ToCodePage(DialogText(kIdd, 0)), MsgBox::IconWarning);
    if (m_fillEdsTree) m_fillEdsTree();
    m_uninstall->Fill(m_library.RemovableDevices());
    m_operation->EnableUninstall(!m_library.RemovableDevices().empty());
    // The flow gives no new view here, so Finish is matched to the refilled list by hand.
    if (m_flow.View().page == EdsWizardPage::Uninstall)
        m_finish->setEnabled(!m_uninstall->TickedIndexes().empty());
    return failures.empty();
}

void CEdsWizardDlg::OnOK() {
    // An OK that arrives while Finish is hidden or disabled does nothing. isVisible() is also
    // false as long as the dialog itself is not shown.
    if (m_flow.Step() == 0 || !m_finish->isVisible() || !m_finish->isEnabled()) return;
    if (m_flow.Mode() == EdsWizardMode::Uninstall) {
        UninstallTicked();
        return;
    }
    // A copy, so that m_sources keeps the list as OnNext read it if the wizard stays open.
    std::vector<EdsInstallSource> sources = m_sources;
    if (m_flow.SourceKind() == EdsSourceKind::OneFile) {
        // The picture chosen last.
        for (EdsInstallSource& source : sources)
            source.picturePath = m_icon->IconPath();
    } else if (sources.empty()) {
        Ui().MessageBox(EdsEmptyFolderMessage(m_source->Path()), ToCodePage(DialogText(kIdd, 0)),
                        MsgBox::IconWarning);
        return;
    }
    // Each file that would take the place of another device is named and
    // installed only on the user's word.
    const std::string caption = ToCodePage(DialogText(kIdd, 0));
    const EdsLibraryReport report =
        InstallEdsFiles(m_library.ProgramDir(), sources, [&caption](const EdsInstallConflict& conflict) {
            return Ui().MessageBox(EdsInstallConflictQuestion(conflict), caption,
                                   MsgBox::YesNo | MsgBox::IconQuestion) == MsgBox::IdYes;
        });
    // The install is done once a device went in, or nothing failed: the
    // wizard stays only for a source that gave nothing at all, so that
    // another can be chosen.
    if (Conclude(report.failures) || report.changed > 0) EndDialog(Accepted);
}

} // namespace qv
