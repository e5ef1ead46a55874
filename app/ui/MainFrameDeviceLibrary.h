#pragma once
// The main window's device library: the catalogue of installed CANopen
// devices, shown as the tree of the project window's device page, and the
// EDS wizard (command 33011) that installs and removes devices. The tree is
// filled when the window is made and again after the wizard changed the
// library; the frame's records get the catalogue each time, and the user is
// told of installed devices whose files cannot be read. A double click
// on a device, or a drag of it onto the network view, adds it to the
// network.
#include "canopen/EdsLibrary.h"
#include "controls/ui/CJTreeListener.h"

#include <string>

namespace qv {

class CCJTreeCtrl;
class CMainFrame;

class MainFrameDeviceLibrary : public CJTreeListener {
public:
    MainFrameDeviceLibrary(CMainFrame& window, CCJTreeCtrl& tree);

    EdsLibrary& Library() { return m_library; }
    // Reloads the catalogue and rebuilds the tree and the product names.
    void FillEdsTree();
    // Runs the EDS wizard modally.
    void OnEdsWizard();

    // CJTreeListener (the library tree tells the library).
    void OnTreeDoubleClick(int32_t data) override;
    void OnTreeDropOutside(QPoint globalPoint) override;

private:
    EdsLibrary m_library;
    CMainFrame& m_window;
    CCJTreeCtrl& m_tree;
};

} // namespace qv
