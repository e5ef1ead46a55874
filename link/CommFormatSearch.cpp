/*
 * Probes one table row per Step call by reopening the link and checking the reply to a single
 * request. The row index carries the search from one call to the next, and it stays put on success
 * so that the found format can be looked up from it. The state flags are atomic because Cancel and
 * the getters may run while a step is blocked on the link.
 */
#include "link/CommFormatSearch.h"

#include "link/ConnectRequests.h"

namespace qv {

CommFormatSearch::CommFormatSearch(CPlcLink& link, std::string connection, bool specifyStation,
                                   uint8_t station, const CommFormatTable& table)
    : m_link(link), m_connection(std::move(connection)), m_specifyStation(specifyStation), m_station(station),
      m_table(table) {}

bool CommFormatSearch::Step() {
    if (m_finished || m_cancelled) return false;
    const int32_t row = m_row;
    const CommFormat& format = m_table[size_t(row)];

    // A close that fails ends the search, but this row is still tried: its
    // answer counts.
    if (m_link.Close() != 0) m_finished = true;
    // A failed open leaves the progress where it was, since this row was not opened.
    if (m_link.InitComm(m_connection, format.baud, format.dataBits, format.parity, float(format.stopBits),
                        kProbeTimeoutMs, 2048, 2048) == 0) {
        m_finished = true;
        return false;
    }
    m_progress = row + 1;

    // Clearing the buffer keeps a function byte from the previous row's reply from passing as an
    // answer to this one.
    m_reply.fill(0);
    bool answered = false;
    if (m_specifyStation) {
        const auto request = EchoRequest(m_station);
        answered = m_link.CommandSend(request.data(), kEchoRequestLength, m_reply.data(), kEchoReplyLength) ==
                       eErrNone &&
                   m_reply[1] == kEchoFunction;
    } else {
        const auto request = StationQueryRequest();
        answered = m_link.CommandSend(request.data(), kStationQueryLength, m_reply.data(),
                                      kStationReplyLength) == eErrNone &&
                   m_reply[1] == kStationQueryFunction;
    }

    // A cancel that came while the request was in flight wins over its answer.
    if (m_cancelled) {
        m_finished = true;
        return false;
    }
    if (answered) {
        // Set before m_finished, so a thread that sees the search finished also sees that it was
        // found.
        m_found = true;
        m_finished = true;
        return false;
    }
    if (row + 1 >= kCommFormatRows) {
        m_finished = true;
        return false;
    }
    m_row = row + 1;
    // False here when the close failed above or a cancel arrived after the check.
    return !m_finished;
}

void CommFormatSearch::Cancel() {
    m_cancelled = true;
    m_finished = true;
}

} // namespace qv
