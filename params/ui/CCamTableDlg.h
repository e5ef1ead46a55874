#pragma once
// Dialog 30757: the eight electronic-cam tables. One table at a time is
// edited in a list of 128 points (master and slave value edited in place)
// with its parameters in the controls above it; Draw Curve checks the table
// and draws it in the chart; the tables are saved to and loaded from cam
// files, and the current one is written to and read from the controller.
//
// The dialog works on its own copy of the set: OK checks and stores the
// current table (staying open with the message when the check fails) and
// the caller takes the copy back; Cancel and the close box leave the
// caller's set as it was. The transfers run elsewhere (the main frame's
// worker) through the functions given; while one runs the dialog stays
// open and its commands wait.
#include "controls/ListOwner.h"
#include "params/CamFile.h"
#include "params/CamTableEdit.h"
#include "params/CamTransfer.h"
#include "platform/qt/QtDialog.h"

#include <functional>

class QComboBox;

namespace qv {

class CCamChart;
class CGridListCtrl;

class CCamTableDlg : public QtDialog, public ListOwner {
public:
    static constexpr int kIdd = 30757;
    static constexpr int kIdTable = 1181;
    static constexpr int kIdMode = 1281;
    static constexpr int kIdValue1022 = 1022;
    static constexpr int kIdValue1093 = 1093;
    static constexpr int kIdCycle = 1141;
    static constexpr int kIdValue1142 = 1142;
    static constexpr int kIdValue1144 = 1144;
    static constexpr int kIdList = 1275;
    static constexpr int kIdChart = 1226;
    static constexpr int kIdSave = 1227;
    static constexpr int kIdLoad = 1229;
    static constexpr int kIdDraw = 1228;
    static constexpr int kIdWrite = 1266;
    static constexpr int kIdRead = 1263;
    static constexpr int kIdClear = 1103;
    static constexpr int32_t kMasterColumn = 2;
    static constexpr int32_t kSlaveColumn = 3;

    // Start a transfer and later call done with its result on the UI
    // thread; false when it could not start (another exchange runs).
    using WriteTransfer = std::function<bool(CamTableWrite write, std::function<void(bool)> done)>;
    using ReadTransfer = std::function<bool(int32_t table, std::function<void(CamTableRead)> done)>;
    // Empty while no controller is connected: the transfer buttons are
    // disabled then.
    struct Transfers {
        WriteTransfer write;
        ReadTransfer read;
    };

    CCamTableDlg(const CamTableSet& tables, Transfers transfers, QWidget* parent = nullptr);
    ~CCamTableDlg() override;

    // The dialog's copy of the set; the caller takes it back after OK.
    const CamTableSet& Tables() const { return m_file.set; }
    int32_t CurrentTable() const { return m_current; }
    CGridListCtrl* List() const { return m_list; }
    CCamChart* Chart() const { return m_chart; }
    bool TransferRunning() const { return m_running; }

    // ListOwner: a press on the master or slave column edits that cell.
    void OnListLButtonDown(unsigned keyFlags, Point point) override;

    // The commands, as their buttons run them.
    void OnDrawCurve();
    void OnClearAllTables();
    void OnSaveFile();
    void OnLoadFile();
    void OnWriteToPlc();
    void OnReadFromPlc();

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // The tables, the shown table's fields or rows differ from those the
    // dialog opened with (the cell being edited counts as typed).
    bool HoldsChanges() override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Leaving the current table for another: it is checked, and stored when
    // the check succeeds; then the chosen one is shown with an empty chart.
    void OnSelchangeTable(int index);
    std::vector<CamRowTexts> ListRows();
    void CommitEditor();
    // Reads the controls; false when one was refused (its message shown).
    bool ReadControls();
    // A cell holding a number past the int32 range is refused, naming its
    // point and the range: true after the message.
    bool RefuseCellsPastRange(const std::vector<CamRowTexts>& rows);
    // Checks the current table taken from the list; false after the message.
    bool CheckCurrentTable(int32_t& pointCount);
    void StoreParameters();
    void ShowRows();
    void ShowTable();
    void ShowModeIndex(int32_t index);
    void SetRunning(bool running);

    CamFileTables m_file;
    // The tables as the dialog opened with them.
    CamFileTables m_opened;
    CamParameters m_params;
    CamCurveState m_curve;
    Transfers m_transfers;
    int32_t m_current = 0;
    bool m_running = false;
    CGridListCtrl* m_list = nullptr;
    CCamChart* m_chart = nullptr;
    QComboBox* m_table = nullptr;
    QComboBox* m_mode = nullptr;
};

} // namespace qv
