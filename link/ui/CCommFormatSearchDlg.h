#pragma once
// Dialog 205: the line-format search in progress. Every 200 ms a timer tick
// starts one step of the search on the dialog's own worker (a close, an open
// and one exchange), so the dialog never waits on the line; each step's end
// comes back to the UI thread, moves the progress bar and schedules the next
// tick. The dialog ends accepted when a row answered, rejected when the table
// is exhausted, an open fails or the user cancels. Cancel waits for a step in
// flight to end before the dialog closes, so that the link is free when the
// caller goes on.
#include "link/CommFormatSearch.h"
#include "platform/qt/QtDialog.h"

#include <QtCore/QPoint>

#include <atomic>
#include <string>
#include <thread>

class QTimer;

namespace qv {

class CCommFormatSearchDlg : public QtDialog {
public:
    static constexpr int kIdd = 205;
    static constexpr int kIdStatus = 1281;
    static constexpr int kIdProgress = 1282;

    // position: the top-left corner on the screen (the connect dialog's
    // bottom-left corner); a null point leaves the placement to the window
    // system.
    CCommFormatSearchDlg(CommFormatSearch& search, QPoint position = {}, QWidget* parent = nullptr);
    ~CCommFormatSearchDlg() override;

    bool Found() const { return m_found; }
    bool Finished() const { return m_finished; }
    int32_t Row() const { return m_search.Row(); }

protected:
    void OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override {}
    void DoDataExchange(DataExchange& dx) override;

private:
    void Tick();
    void StepDone(bool more);
    void Finish();

    CommFormatSearch& m_search;
    QPoint m_position;
    QTimer* m_timer = nullptr;
    std::thread m_worker;
    bool m_stepping = false;
    bool m_cancelled = false;
    bool m_finished = false;
    bool m_found = false;
    std::string m_status;
};

} // namespace qv
