/*
 * Lists the installed devices and collects those to uninstall as ticks. Fill adds each device to
 * the combo box and the list at the same position, so combo index, row number and index in the
 * given vector are the same. Choosing in the combo box moves one tick, remembered in m_chosen,
 * while ticks can also be set in the list itself. m_ticksChanged may be called several times for
 * one change, so its receiver should read TickedIndexes afresh.
 */
#include "canopen/ui/CEdsUninstallPage.h"

#include "canopen/EdsLibraryPaths.h"
#include "controls/ui/CKeyListCtrl.h"
#include "core/services/ResourceStrings.h"
#include "platform/ByteString.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtCore/QFile>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace qv {

namespace {

constexpr int32_t kUninstallFilterText = 68707;
// The list's columns: vendor, product, icon and uninstall, of 1/3, 1/3, 1/6
// and 1/6 of its width.
constexpr int32_t kColumnTexts[] = {68720, 68721, 68722, 68723};
// Sixths of the list's width, which must add up to 6. With 480 pixels and 2 taken off each, the
// columns are 158, 158, 78 and 78 wide, 472 in all, so they fit inside the list.
constexpr int32_t kColumnSixths[] = {2, 2, 1, 1};
constexpr int kListWidth = 480;

} // namespace

CEdsUninstallPage::CEdsUninstallPage(std::string programDir, QWidget* parent)
    : QWidget(parent), m_programDir(std::move(programDir)) {
    SetControlId(this, kIdd);
    auto* layout = new QVBoxLayout(this);
    auto* deviceRow = new QHBoxLayout;
    auto* combo = MakeControl<QComboBox>(this, kIdDevice);
    combo->setMinimumWidth(combo->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 30);
    deviceRow->addWidget(MakeControl<QLabel>(this, kTextDevice));
    deviceRow->addWidget(combo, 1);
    layout->addLayout(deviceRow);

    auto* list = new CKeyListCtrl(this);
    m_list = list;
    SetControlId(list, kIdList);
    list->Content().fullRowSelect = true;
    // Limits the highlighted row only; several rows can still be ticked.
    list->Content().singleSelection = true;
    // A tick in the "Uninstall" list marks a device to uninstall.
    list->Content().checkBoxes = true;
    list->setShowGrid(true);
    list->setMinimumSize(kListWidth, 160);
    for (size_t i = 0; i < std::size(kColumnTexts); ++i)
        list->InsertColumn(int32_t(i), ResourceString(kColumnTexts[i]),
                           kListWidth * kColumnSixths[i] / 6 - 2);
    layout->addWidget(list, 1);

    auto* pathRow = new QHBoxLayout;
    auto* edit = MakeControl<QLineEdit>(this, kIdPath);
    edit->setReadOnly(true);
    auto* browse = MakeControl<QPushButton>(this, kIdBrowse);
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    pathRow->addWidget(MakeControl<QLabel>(this, kTextPath));
    pathRow->addWidget(edit, 1);
    pathRow->addWidget(browse);
    layout->addLayout(pathRow);
    ApplyDialogTexts(this, kIdd);
    // Unlike a click signal, currentIndexChanged also fires when code changes the index, and Fill
    // relies on that to tick the first device.
    connect(combo, &QComboBox::currentIndexChanged, this, [this](int index) { OnChooseDevice(index); });
    // A tick clicked on its box changes the list's cell 0.
    connect(list->model(), &QAbstractItemModel::dataChanged, this, [this] {
        if (m_ticksChanged) m_ticksChanged();
    });
}

void CEdsUninstallPage::Fill(const std::vector<EdsCatalogueEntry>& devices) {
    auto* combo = FindControl<QComboBox>(*this, kIdDevice);
    auto* list = FindControl<CKeyListCtrl>(*this, kIdList);
    {
        // The rows come before the combo box's choice ticks one.
        const QSignalBlocker quiet(combo);
        // Adding the first item to an empty combo box selects it. With signals on, OnChooseDevice
        // would run at that point and try to tick row 0 before InsertItem has made it.
        combo->clear();
        list->Content().DeleteAllItems();
        for (const EdsCatalogueEntry& entry : devices) {
            combo->addItem(ToQString(entry.productName));
            const int32_t row = list->InsertItem(list->Content().ItemCount(), entry.vendorName);
            list->SetItemText(row, 1, entry.productName);
        }
        // Undoes that automatic selection while signals are still blocked. If the index stayed at
        // 0, setting it to 0 below would be no change, no signal would come and the first device
        // would go unticked.
        combo->setCurrentIndex(-1);
    }
    // The remembered row went with the old list; kept, it would make OnChooseDevice untick a row
    // of the new one.
    m_chosen = -1;
    combo->setCurrentIndex(devices.empty() ? -1 : 0);
    // With no devices the index stays at -1 and no signal is sent, so the listener is told here
    // that the ticks are gone.
    if (m_ticksChanged) m_ticksChanged();
}

// Gives -1 while there is no device.
int32_t CEdsUninstallPage::SelectedIndex() const {
    return FindControl<QComboBox>(*this, kIdDevice)->currentIndex();
}

// Returns the rows in ascending order, as indexes into the vector last given to Fill.
std::vector<int32_t> CEdsUninstallPage::TickedIndexes() const {
    std::vector<int32_t> ticked;
    for (int32_t row = 0; row < m_list->Content().ItemCount(); ++row)
        if (m_list->Content().GetCheck(row)) ticked.push_back(row);
    return ticked;
}

void CEdsUninstallPage::OnChooseDevice(int index) {
    // Takes back only the tick the combo box set before; rows ticked by hand stay. With device 0
    // chosen and row 2 ticked by hand, choosing device 1 leaves rows 1 and 2 ticked.
    if (m_chosen >= 0) m_list->Content().SetCheck(m_chosen, false);
    m_chosen = index;
    if (index >= 0) m_list->Content().SetCheck(index, true);
    if (m_ticksChanged) m_ticksChanged();
}

void CEdsUninstallPage::OnBrowse() {
    FileDialogRequest request;
    request.filter = Format(ResourceString(kUninstallFilterText).c_str(), "*.eds", "*.eds");
    request.defaultExtension = "eds";
    request.initialFile = JoinPath(EdsFolder(m_programDir), "eds");
    const std::string chosen = Ui().ChooseOpenFile(request);
    // The path goes into the read-only edit and leaves the ticks as they are; a cancelled dialog
    // keeps the path shown before.
    if (!chosen.empty()) FindControl<QLineEdit>(*this, kIdPath)->setText(QFile::decodeName(chosen.c_str()));
}

} // namespace qv
