#include "app/ui/CPrintSetupDlg.h"

#include "app/ui/CPrintDataPage.h"
#include "app/ui/CPrintHeaderFooterPage.h"
#include "app/ui/CPrintMarginPage.h"
#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "document/PrintSettings.h"
#include "editors/ladder/LadderMarginRoom.h"
#include "platform/ByteString.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"
#include "print/PrintHost.h"
#include "print/PrintMargins.h"
#include "print/PrintProgramList.h"
#include "print/PrintState.h"
#include "print/ui/PrintJobRunner.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace qv {

CPrintSetupDlg::CPrintSetupDlg(PrintHost& host, std::function<void()> printerSetup, QWidget* parent)
    : QtDialog(parent), m_host(host), m_kinds(host.GetPrintSettings()) {
    setWindowTitle(DialogText(kIdd, 0));
    m_pageSetupState = host.GetPrintState().m_PageSetupState;
    std::vector<PrintProgramInfo> programs;
    BuildPrintProgramList(host.GetProjectDoc(), programs);

    m_tabs = MakeControl<QTabWidget>(this, kIdTabs);
    m_dataPage = new CPrintDataPage(programs, host.GetPrintSettings(), m_pageSetupState, m_tabs);
    m_marginPage = new CPrintMarginPage(host.GetPrintSettings(), m_tabs);
    m_headerFooterPage = new CPrintHeaderFooterPage(m_kinds, host.GetPrintSettings(), m_tabs);
    m_tabs->addTab(m_dataPage, ToQString(ResourceString(62698)));
    m_tabs->addTab(m_marginPage, ToQString(ResourceString(62699)));
    m_tabs->addTab(m_headerFooterPage, ToQString(ResourceString(62700)));
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (QWidget* page = m_tabs->widget(index)) page->setFocus(Qt::TabFocusReason);
    });

    // What the user changes on the pages, for Escape and the close button to
    // ask before dropping it.
    auto edited = [this] { m_edited = true; };
    connect(m_dataPage->Tree(), &QTreeWidget::itemChanged, this, edited);
    for (int id : {CPrintMarginPage::kIdTop, CPrintMarginPage::kIdBottom, CPrintMarginPage::kIdLeft,
                   CPrintMarginPage::kIdRight})
        if (auto* margin = FindControl<QLineEdit>(*m_marginPage, id))
            connect(margin, &QLineEdit::textEdited, this, edited);
    if (auto* apply = FindControl<QPushButton>(*m_headerFooterPage, CPrintHeaderFooterPage::kIdApply))
        connect(apply, &QPushButton::clicked, this, edited);

    auto* setup = MakeControl<QPushButton>(this, kIdPrinterSetup, DialogText(kIdd, kIdPrinterSetup));
    auto* ok = MakeControl<QPushButton>(this, kIdOk, ResourceText(kOkButtonText));
    auto* cancel = MakeControl<QPushButton>(this, kIdCancel, ResourceText(kCancelButtonText));
    connect(setup, &QPushButton::clicked, this, [printerSetup = std::move(printerSetup), this] {
        if (printerSetup)
            printerSetup();
        else
            ShowPrinterSetup(this);
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(setup);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
    m_tabs->setCurrentIndex(0);
    resize(520, 420);
}

CPrintSetupDlg::~CPrintSetupDlg() = default;

namespace {

// "Out of range!" with the most the margins may take together on this page.
constexpr int32_t kMarginsOutOfRangeText = 70704;

// Tenths of a millimetre as centimetres to 0.1, as the margin fields show
// them (28.9, 8.4): the most a pair may take, cut down to what the page holds.
std::string Centimetres(int32_t tenthsOfMm) {
    return Format("%g", (tenthsOfMm / 10) / 10.0);
}

} // namespace

bool CPrintSetupDlg::HoldsChanges() {
    return m_edited || m_dataPage->HoldsTypedRange() || m_headerFooterPage->HoldsUnapplied();
}

void CPrintSetupDlg::OnOK() {
    // A step range typed and not applied is applied first; refused, the
    // dialog stays on it.
    if (m_dataPage->HoldsTypedRange() && !m_dataPage->ApplyTypedRange()) {
        m_tabs->setCurrentWidget(m_dataPage);
        return;
    }
    PrintSetupResult result;
    m_dataPage->Apply(m_pageSetupState, result);
    m_marginPage->Read(result);
    // Margins are refused that are negative or leave a ladder page too
    // little room: the refusal names what the margins may take together.
    const QSize area = CurrentPrintableAreaMm();
    PrintSettings page;
    page.fTopMargin = result.fTopMargin;
    page.fBottomMargin = result.fBottomMargin;
    page.fLeftMargin = result.fLeftMargin;
    page.fRightMargin = result.fRightMargin;
    page.bElementComments = result.bElementComments;
    if (!MarginsLeavePrintableArea(result.fTopMargin, result.fBottomMargin, result.fLeftMargin,
                                   result.fRightMargin, area.width(), area.height()) ||
        !LadderPageHasRoom(area.width(), area.height(), page)) {
        const LadderMarginLimits limits = LadderMarginLimitsOf(area.width(), area.height(), page);
        Ui().MessageBox(FormatMessageArgs(kMarginsOutOfRangeText,
                                          {Centimetres(limits.vertical), Centimetres(limits.horizontal)}),
                        {}, MsgBox::Ok);
        m_tabs->setCurrentWidget(m_marginPage);
        if (auto* top = FindControl<QLineEdit>(*m_marginPage, CPrintMarginPage::kIdTop)) {
            top->setFocus(Qt::OtherFocusReason);
            top->selectAll();
        }
        return;
    }
    // A kind chosen or a text typed in the header or footer's slot is kept
    // as Apply keeps it.
    if (m_headerFooterPage->HoldsUnapplied()) m_headerFooterPage->ApplyShown();
    result.nHeaderKind = m_kinds.Kinds(PrintBand::Header);
    result.nFooterKind = m_kinds.Kinds(PrintBand::Footer);
    m_result = std::move(result);
    EndDialog(Accepted);
}

} // namespace qv
