#pragma once
// Which page of the EDS wizard shows and which of its buttons (Back, Next,
// Finish) show and are enabled, as the user goes Next and Back. The first
// page chooses between installing and removing devices; installing goes on
// to the source page (one EDS file or a folder of them) and then to the
// picture page (one file) or to a closing note (a folder, whose files all
// take the default picture); removing goes to the page that chooses the
// device.
#include <cstdint>

namespace qv {

namespace EdsWizardPage {
enum : int32_t {
    Operation = 285,
    Source = 286,
    Picture = 30739,
    Uninstall = 30741,
    UninstallNote = 30743,
    PictureNote = 30744,
    FolderNote = 30745,
};
}

namespace EdsWizardMode {
enum : int32_t { Install = 0, Uninstall = 1 };
}

namespace EdsSourceKind {
enum : int32_t { OneFile = 0, Folder = 1 };
}

struct EdsWizardView {
    int32_t page = EdsWizardPage::Operation;
    bool backShown = false;
    bool nextShown = true;
    bool nextEnabled = true;
    bool finishShown = false;
    bool finishEnabled = true;

    bool operator==(const EdsWizardView&) const = default;
};

// What the pages hold when a button is pressed.
struct EdsWizardInputs {
    int32_t operation = EdsWizardMode::Install;
    int32_t sourceKind = EdsSourceKind::OneFile;
    bool sourceChosen = false;           // the source page names a file or folder
    bool defaultPictureReadable = false; // eds/bmp/UnknownDevice.bmp can be read
    bool deviceChosen = false;           // the uninstall page has a device ticked
};

class EdsWizardFlow {
public:
    // The first page, as the wizard opens.
    EdsWizardView Start() const { return {}; }
    EdsWizardView Next(const EdsWizardInputs& in);
    EdsWizardView Back(const EdsWizardInputs& in);

    // Pages passed: Next presses less Back presses.
    int32_t Step() const { return m_step; }
    // The operation taken from the first page by Next.
    int32_t Mode() const { return m_mode; }
    // The source kind taken from the source page by Next.
    int32_t SourceKind() const { return m_sourceKind; }
    const EdsWizardView& View() const { return m_view; }

private:
    int32_t m_step = 0;
    int32_t m_mode = EdsWizardMode::Install;
    int32_t m_sourceKind = EdsSourceKind::OneFile;
    EdsWizardView m_view;
};

} // namespace qv
