#pragma once
// The custom monitor (template 230): a modeless window that shows one of the
// project's numbered device lists and, between Start and Stop, refreshes its
// values once a second from the connected controller or the simulator. Each
// refresh of the controller is one job of the link worker, and a tick while
// one is on the line starts nothing, so the window never waits on the line.
// The rows are edited with the entry editor and the popup menu, the lists
// chosen, added and removed with the selector and its buttons; OK stores the
// rows into the project's list, Cancel drops the edits.
#include "controls/ListOwner.h"
#include "monitor/CCustomMonitorList.h"
#include "monitor/CustomMonitorSlots.h"
#include "monitor/MonitorDeviceLimits.h"
#include "monitor/MonitorPasswordUnlock.h"

#include <QtWidgets/QDialog>

#include <cstdint>
#include <functional>

class QComboBox;
class QTimer;

namespace qv {

class CMonitorEntryDlg;
class CMonitorListCtrl;
class CSetValueDlg;
class CustomMonitorHost;
class MonitorWindowHost;

class CCustomMonitorDlg : public QDialog, public ListOwner {
    Q_OBJECT
public:
    static constexpr int kIdd = 230;
    enum : int {
        kIdList = 1031,
        kIdSelector = 1181,
        kIdNewList = 1199,
        kIdDeleteLastList = 1206,
        kIdStart = 1229,
        kIdStop = 1230,
        kIdSetValue = 1233,
    };
    static constexpr int32_t kPopupMenu = 235;
    static constexpr uint32_t kAddEntry = 32982;
    static constexpr uint32_t kDeleteEntry = 32983;
    static constexpr int kRefreshMs = 1000;

    // The window shows the list of the claim with a copy of its rows.
    CCustomMonitorDlg(MonitorWindowHost& monitors, CustomMonitorHost& host, CustomMonitorClaim claim,
                      CCustomMonitorList rows, QWidget* parent);
    ~CCustomMonitorDlg() override;

    // The commands, as their buttons and menu entries run them.
    void OnStart();
    void OnStop();
    void OnSetValue();
    void OnAddEntry();
    void OnDeleteEntry();
    void OnNewList();
    void OnDeleteLastList();
    // One refresh (the timer's); nothing while a modal dialog of the
    // window is open or a refresh is on the line.
    void Refresh();

    bool Monitoring() const { return m_monitoring; }
    bool Refreshing() const { return m_refreshInFlight; }
    int32_t ShownList() const { return m_claim.list; }
    const CCustomMonitorList& Rows() const { return m_rows; }
    CMonitorListCtrl* List() const { return m_list; }
    QComboBox* Selector() const { return m_selector; }

    // How the modal dialogs run once filled (tests replace them): the entry
    // editor returns whether it was closed with OK.
    using EntryOpener = std::function<bool(CMonitorEntryDlg&)>;
    using SetValueOpener = std::function<void(CSetValueDlg&)>;
    void SetEntryOpener(EntryOpener opener) { m_openEntry = std::move(opener); }
    void SetSetValueOpener(SetValueOpener opener) { m_openSetValue = std::move(opener); }

    // ListOwner
    void OnListLButtonDblClk(unsigned keyFlags, Point point) override;
    void OnListRButtonDown(unsigned keyFlags, Point point) override;

public slots:
    void accept() override; // OK
    // Escape and the close button: with rows that differ from the list's,
    // asks whether to save them first.
    void reject() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Cancel: the window closes, its edits dropped.
    void Discard();
    void StartMonitoring();
    void StopMonitoring();
    void OpenSetValue();
    void UnlockThen(MonitorUnlockUse use, void (CCustomMonitorDlg::*next)());
    // Runs the entry editor with the modal mark set; true on OK.
    bool RunEntryEditor(CMonitorEntryDlg& editor);
    void OnListSelChange(int index);
    void FillSelector();
    void PopupMenu();
    // Items anew (one per row and a blank last one), then the row texts.
    void Relist();
    void ShowRows();
    void RowsChanged();
    int32_t SelectedItem() const;
    void Release();

    MonitorWindowHost& m_monitors;
    CustomMonitorHost& m_host;
    int32_t m_modal = 0;
    CustomMonitorClaim m_claim;
    CCustomMonitorList m_rows;
    CMonitorListCtrl* m_list = nullptr;
    QComboBox* m_selector = nullptr;
    QTimer* m_timer = nullptr;
    bool m_monitoring = false;
    bool m_refreshInFlight = false;
    bool m_unlocking = false;
    bool m_fillingSelector = false;
    bool m_released = false;
    // Counts the changes of the rows: a refresh planned on earlier rows is
    // dropped when it comes back.
    uint32_t m_rowsVersion = 0;
    MonitorDeviceLimits m_limits;
    EntryOpener m_openEntry;
    SetValueOpener m_openSetValue;
};

} // namespace qv
