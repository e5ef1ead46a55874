#pragma once
// Dialog 30740, the EDS wizard (command 33011): installs EDS files with
// their pictures into the device library or uninstalls a device, one page at
// a time with Back, Next and Finish. Nothing changes before Finish; Cancel
// leaves the library as it was. Finish asks before a file replaces a
// device of its identity, reports every failure, has the main frame rebuild
// its library and tree, and closes when a device was installed or removed or
// nothing failed (else stays open on the page, showing the library as it
// now is). Uninstalling removes the devices ticked on its page, after a
// question naming them and the network's nodes that use them.
#include "canopen/EdsInstaller.h"
#include "canopen/EdsWizardFlow.h"
#include "document/CNetworkNode.h"
#include "platform/qt/QtDialog.h"

#include <functional>
#include <string>
#include <vector>

class QPushButton;

namespace qv {

class CEdsIconPage;
class CEdsOperationPage;
class CEdsSourcePage;
class CEdsStaticPage;
class CEdsUninstallPage;
class EdsLibrary;

class CEdsWizardDlg : public QtDialog {
public:
    static constexpr int kIdd = 30740;
    static constexpr int kIdBack = 1208;
    static constexpr int kIdNext = 1209;

    // library: the main frame's device library; nodes: the project's
    // network (not owned), whose nodes the uninstall question names;
    // fillEdsTree rebuilds the library and the frame's tree after a change;
    // trashFolder receives uninstalled EDS files; browseStart is where the
    // folder chooser starts.
    CEdsWizardDlg(EdsLibrary& library, const std::vector<CNetworkNode>& nodes,
                  std::function<void()> fillEdsTree, std::string trashFolder, std::string browseStart,
                  QWidget* parent = nullptr);

    void OnNext();
    void OnBack();

    CEdsOperationPage* OperationPage() const { return m_operation; }
    CEdsSourcePage* SourcePage() const { return m_source; }
    CEdsIconPage* IconPage() const { return m_icon; }
    CEdsUninstallPage* UninstallPage() const { return m_uninstall; }
    // The page shown.
    QWidget* CurrentPage() const;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    EdsWizardInputs Inputs() const;
    void Show(const EdsWizardView& view);
    // Reports the failures, rebuilds the library and shows it; true when
    // nothing failed.
    bool Conclude(const std::vector<EdsLibraryFailure>& failures);

    // Uninstalls the ticked devices once the user, told which devices go
    // and which nodes use them, agrees.
    void UninstallTicked();

    EdsLibrary& m_library;
    const std::vector<CNetworkNode>& m_nodes;
    std::function<void()> m_fillEdsTree;
    std::string m_trashFolder;
    EdsWizardFlow m_flow;
    std::vector<EdsInstallSource> m_sources;

    CEdsOperationPage* m_operation;
    CEdsSourcePage* m_source;
    CEdsIconPage* m_icon;
    CEdsUninstallPage* m_uninstall;
    std::vector<QWidget*> m_pages;
    QPushButton* m_back;
    QPushButton* m_next;
    QPushButton* m_finish;
};

} // namespace qv
