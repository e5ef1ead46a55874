#pragma once
// The print setup (dialog 266): three pages in a tab control, data
// selection, margins, header and footer, and a button for the standard
// printer setup. On OK it holds the result for the settings record; the
// record itself is changed only by custom header and footer texts applied
// on their page.
#include "platform/qt/QtDialog.h"
#include "print/HeaderFooterSelection.h"
#include "print/PrintSetupResult.h"

#include <array>
#include <cstdint>
#include <functional>

class QTabWidget;

namespace qv {

class CPrintDataPage;
class CPrintHeaderFooterPage;
class CPrintMarginPage;
class PrintHost;

class CPrintSetupDlg : public QtDialog {
    Q_OBJECT
public:
    enum : int { kIdd = 266, kIdTabs = 1146, kIdPrinterSetup = 3 };

    // printerSetup runs the standard printer setup (command 57606).
    CPrintSetupDlg(PrintHost& host, std::function<void()> printerSetup, QWidget* parent = nullptr);
    ~CPrintSetupDlg() override;

    const PrintSetupResult& Result() const { return m_result; }
    // The data page's group check states, for PrintState::m_PageSetupState.
    const std::array<int32_t, 3>& PageSetupState() const { return m_pageSetupState; }

    QTabWidget* Tabs() const { return m_tabs; }
    CPrintDataPage* DataPage() const { return m_dataPage; }
    CPrintMarginPage* MarginPage() const { return m_marginPage; }
    CPrintHeaderFooterPage* HeaderFooterPage() const { return m_headerFooterPage; }

protected:
    void OnOK() override;
    // A program ticked or its range applied, a margin typed, a header or
    // footer slot applied since the dialog opened.
    bool HoldsChanges() override;

private:
    PrintHost& m_host;
    HeaderFooterSelection m_kinds;
    PrintSetupResult m_result;
    std::array<int32_t, 3> m_pageSetupState{};
    bool m_edited = false;
    QTabWidget* m_tabs = nullptr;
    CPrintDataPage* m_dataPage = nullptr;
    CPrintMarginPage* m_marginPage = nullptr;
    CPrintHeaderFooterPage* m_headerFooterPage = nullptr;
};

} // namespace qv
