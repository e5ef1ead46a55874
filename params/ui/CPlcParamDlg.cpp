/*
 * Builds the parameter dialog from four pages and decides what closing it stores. The constructor
 * copies nothing back to its caller: the context is moved into the dialog, and the pages are built
 * on that member. OK runs the latch page and then the ID page, and either can keep the dialog open
 * by returning false. Cancel goes through a save question whose save branch ends in the same
 * accept(), so both ways of saving meet the same checks.
 */
#include "params/ui/CPlcParamDlg.h"

#include "core/services/ResourceStrings.h"
#include "params/ModuleChain.h"
#include "params/ParameterSettings.h"
#include "params/ui/CParamCapacityPage.h"
#include "params/ui/CParamIoPage.h"
#include "params/ui/CParamLatchPage.h"
#include "params/ui/CParamPasswordPage.h"
#include "platform/DialogData.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDialog.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace qv {

namespace {
// Tab captions in the order the tabs are added; the last belongs to the ID page, whose tab may be
// left out.
constexpr int32_t kTabTexts[] = {61647, 61648, 61649, 62775};
// Stays valid as an index because the optional ID tab is added after the I/O tab.
constexpr int kIoTab = 2;
} // namespace

CPlcParamDlg::CPlcParamDlg(ParamDialogContext context, QWidget* parent)
    : QDialog(parent), m_context(std::move(context)) {
    setObjectName(QString::number(kIdd));
    m_tabs = MakeControl<QTabWidget>(this, kIdTab);
    m_capacity = new CParamCapacityPage(m_context, this);
    m_latch = new CParamLatchPage(m_context, this);
    m_io = new CParamIoPage(m_context, this);
    m_password = new CParamPasswordPage(m_context, this);
    m_tabs->addTab(m_capacity, ResourceText(kTabTexts[0]));
    m_tabs->addTab(m_latch, ResourceText(kTabTexts[1]));
    m_tabs->addTab(m_io, ResourceText(kTabTexts[2]));
    // The ID page exists always; its tab only while it can be used.
    if (m_context.connected && m_context.family >= 2 && m_context.family <= 5)
        m_tabs->addTab(m_password, ResourceText(kTabTexts[3]));
    else
        m_password->hide();

    auto* buttons = new QHBoxLayout;
    auto* restore = MakeControl<QPushButton>(this, kIdRestoreDefaults);
    m_moduleSettings = MakeControl<QPushButton>(this, kIdModuleSettings);
    buttons->addWidget(restore);
    buttons->addWidget(m_moduleSettings);
    buttons->addStretch(1);
    // Qt makes push buttons in a dialog auto-default, so without this Enter typed in a field could
    // press one of them.
    for (QPushButton* button : {restore, m_moduleSettings})
        button->setAutoDefault(false);
    auto* ok = MakeControl<QPushButton>(this, kIdOk);
    auto* cancel = MakeControl<QPushButton>(this, kIdCancel);
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
    ApplyDialogTexts(this, kIdd);
    // The first tab is current at the start and OnSelchangeTab is not connected yet, so the
    // button's initial state is set here.
    m_moduleSettings->hide();

    // Connected only after the tabs are in place: QTabWidget emits currentChanged when the first
    // tab is added, which would otherwise run the handler during construction.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) { OnSelchangeTab(index); });
    connect(restore, &QPushButton::clicked, this, [this] { OnRestoreDefaults(); });
    connect(m_moduleSettings, &QPushButton::clicked, this, [this] { m_io->OnModuleSettings(); });
    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

void CPlcParamDlg::OnSelchangeTab(int index) {
    m_moduleSettings->setVisible(index == kIoTab);
    // Stays set after the user leaves the tab, since accept() asks whether the I/O page was ever
    // shown.
    if (index == kIoTab) m_ioShown = true;
    if (QWidget* page = m_tabs->widget(index)) page->setFocus(Qt::TabFocusReason);
}

void CPlcParamDlg::accept() {
    // Latch ranges first: a refused range keeps the dialog open and stores
    // nothing further.
    if (!m_latch->OnOK()) return;
    if (!m_password->OnOK()) {
        // The ID page may have no tab; indexOf then gives -1 and the current page stays.
        if (m_tabs->indexOf(m_password) >= 0) m_tabs->setCurrentWidget(m_password);
        return;
    }
    if (m_ioShown) RecountAnalogCounters(*m_context.doc);
    QDialog::accept();
}

void CPlcParamDlg::reject() {
    // The first callback saves and closes, the second closes without storing the edits.
    CloseAskingToSave(
        m_capacity->HoldsEdits() || m_latch->HoldsEdits() || m_password->HoldsEdits(),
        [this] {
            // Saving a capacity typed and not applied yet applies it; a
            // refused one keeps the dialog open on its page.
            if (m_capacity->HoldsEdits() && !m_capacity->OnApply()) {
                m_tabs->setCurrentWidget(m_capacity);
                return;
            }
            // accept() does not look at the capacity page, which is why a typed capacity is
            // applied before this call. A latch or ID value refused here still keeps the dialog
            // open.
            accept();
        },
        [this] { QDialog::reject(); });
}

// Any answer but Yes leaves the project as it is. The defaults go into the document first; the
// capacity, latch and I/O pages are then brought up to date with it, while the ID page is left
// alone.
void CPlcParamDlg::OnRestoreDefaults() {
    if (Ui().MessageBox(ResourceString(kMsgRestoreDefaults), {}, MsgBox::YesNo) != MsgBox::IdYes) return;
    RestoreParameterDefaults(*m_context.doc, m_context.family);
    m_capacity->Refresh();
    m_latch->FillLatchCells();
    m_io->Rebuild();
}

} // namespace qv
