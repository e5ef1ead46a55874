#pragma once
// The main window's device library: the catalogue of installed CANopen
// devices, shown as the tree of the project window's device page, and the
// EDS wizard (command 33011) that installs and removes devices. The tree is
// filled when the window is made and again after the wizard changed the
// library.
#include "canopen/EdsLibrary.h"

#include <string>

class QWidget;

namespace qv {

class CCJTreeCtrl;

class MainFrameDeviceLibrary {
public:
    MainFrameDeviceLibrary(std::string programDir, CCJTreeCtrl& tree, QWidget& window);

    EdsLibrary& Library() { return m_library; }
    // Reloads the catalogue and rebuilds the tree and the product names.
    void FillEdsTree();
    // Runs the EDS wizard modally.
    void OnEdsWizard();

private:
    EdsLibrary m_library;
    CCJTreeCtrl& m_tree;
    QWidget& m_window;
};

} // namespace qv
