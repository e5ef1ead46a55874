#pragma once
// The search for the controller's line format: when the controller does not
// answer at the format the user chose, the link is reopened at each format
// of the search table in turn and the connect procedure's first request sent
// again, until a format answers or the table is exhausted.
//
// One Step tries one row; the search dialog calls it once per tick of its
// 200 ms timer, from a worker, and schedules the next tick while it returns
// true. Each step blocks for at most the close, the open and one exchange,
// whose reply wait is bounded by the 200 ms probe time-out. Cancel may come
// from any thread; a step in flight then ends without a result, even when
// its row answers.
#include "link/CPlcLink.h"
#include "link/CommFormat.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

namespace qv {

inline constexpr int32_t kMsgFormatSearching = 62749; // "通讯格式不匹配,搜索中..."
inline constexpr int32_t kMsgConnectFailed = 62748;   // "连接失败!"

class CommFormatSearch {
public:
    static constexpr uint32_t kTickMs = 200;         // the period of the dialog's timer
    static constexpr uint32_t kProbeTimeoutMs = 200; // the reply time-out of each open

    // link: the link to reopen (it stays open at the row that answered).
    // connection: the port argument of InitComm. specifyStation: the echo to
    // station (8 bytes, 8-byte reply) instead of the station query (4 bytes,
    // 6-byte reply). table: the formats, tried from row 0.
    CommFormatSearch(CPlcLink& link, std::string connection, bool specifyStation, uint8_t station,
                     const CommFormatTable& table = SearchFormatTable());

    // Tries the current row: close the link, open it at the row's format
    // (a failed open ends the search at once), send the request. The row
    // answers when the exchange succeeds and byte 1 of the reply is the
    // request's function: the search ends found at that row. Otherwise the
    // next row becomes current and the search ends not found after the last.
    // A failed close ends the search too, but the step still tries its row.
    // True while the search goes on (start the next tick); false once it has
    // ended, and at once when called after the end.
    bool Step();
    // Ends the search without a result.
    void Cancel();

    bool Finished() const { return m_finished; }
    bool Found() const { return m_found; }
    bool Cancelled() const { return m_cancelled; }
    // The row being tried, 0..19; after a successful search the row that
    // answered.
    int32_t Row() const { return m_row; }
    // The progress position, 0..kCommFormatRows: the rows opened so far.
    int32_t Progress() const { return m_progress; }
    // The format that answered (valid when Found()).
    const CommFormat& FoundFormat() const { return m_table[size_t(m_row.load())]; }
    // The reply of the last exchange; after a station query that answered,
    // byte 3 is the controller's station. Read it once Step has returned.
    const std::array<uint8_t, 8>& Reply() const { return m_reply; }

private:
    CPlcLink& m_link;
    const std::string m_connection;
    const bool m_specifyStation;
    const uint8_t m_station;
    const CommFormatTable m_table;
    std::array<uint8_t, 8> m_reply{};
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_found{false};
    std::atomic<bool> m_cancelled{false};
    std::atomic<int32_t> m_row{0};
    std::atomic<int32_t> m_progress{0};
};

} // namespace qv
