// The FBD program block: display flags, device-use tables, networks.
#include "core/fbd/CFBDProgram.h"
#include "core/file/ElementRecordIO.h"

namespace qv {
namespace {

constexpr int32_t kLastVersionWithoutFlags = 50;
constexpr int32_t kVersionWithOldTables = 52;
constexpr int32_t kFirstVersionWithFullCounterTable = 70;
// The table block of version 52, read and discarded: X, Y, M, S, T and C.
constexpr int32_t kOldTableEntries = 256 + 256 + 8512 + 4096 + 512 + 256;
// The smallest network record (its element and link counts), and the most
// networks room is made for before reading them, so that a damaged count
// reserves little; a program with more grows as it reads.
constexpr int64_t kMinNetworkRecordBytes = 8;
constexpr int64_t kMostReservedNetworks = 8192;

template <size_t N> void WriteTable(ElementRecordWriter& writer, const std::array<int32_t, N>& table) {
    for (int32_t v : table)
        writer.WriteInt32(v);
}

template <size_t N>
bool ReadTable(ElementRecordReader& reader, std::array<int32_t, N>& table, size_t count = N) {
    return reader.ReadInt32s(table.data(), count);
}

} // namespace

int32_t CFBDProgram::Write(ElementRecordWriter& writer) {
    writer.WriteInt32(m_commentsShown);
    writer.WriteInt32(m_lineCommentsShown);
    writer.WriteInt32(m_elementCommentsShown);
    WriteTable(writer, m_xUsage);
    WriteTable(writer, m_yUsage);
    WriteTable(writer, m_mUsage);
    WriteTable(writer, m_sUsage);
    WriteTable(writer, m_tUsage);
    WriteTable(writer, m_cUsage);
    WriteTable(writer, m_pUsage);
    WriteTable(writer, m_iUsage);
    writer.WriteInt32(int32_t(m_networks.size()));
    for (CFBDNetwork& network : m_networks)
        network.Write(writer);
    return 1;
}

int32_t CFBDProgram::Read(ElementRecordReader& reader) {
    // A block holds thousands of small element records: they are taken from
    // a read-ahead buffer, and the file is put back after the block.
    ElementRecordReader::ReadAhead readAhead(reader);
    const int32_t version = reader.FormatVersion();
    // Everything is read into copies first, so that a damaged block leaves
    // the program as it was and no element read for it behind.
    int32_t flags[3] = {m_commentsShown, m_lineCommentsShown, m_elementCommentsShown};
    if (version > kLastVersionWithoutFlags)
        for (int32_t& f : flags)
            reader.ReadInt32(f);

    auto x = m_xUsage;
    auto y = m_yUsage;
    auto m = m_mUsage;
    auto s = m_sUsage;
    auto t = m_tUsage;
    auto c = m_cUsage;
    auto p = m_pUsage;
    auto i = m_iUsage;
    if (version == kVersionWithOldTables) {
        int32_t discard = 0;
        for (int32_t k = 0; k < kOldTableEntries && reader.ReadInt32(discard); ++k) {
        }
    } else if (version > kVersionWithOldTables) {
        ReadTable(reader, x) && ReadTable(reader, y) && ReadTable(reader, m) && ReadTable(reader, s) &&
            ReadTable(reader, t) &&
            ReadTable(reader, c, version < kFirstVersionWithFullCounterTable ? 256 : 512) &&
            ReadTable(reader, p) && ReadTable(reader, i);
    }

    std::vector<CFBDNetwork> networks;
    int32_t count = 0;
    reader.ReadInt32InRange(count, 0, 0x7FFFFFFF, "network count");
    networks.reserve(reader.ReservableCount(count, kMinNetworkRecordBytes, kMostReservedNetworks));
    for (int32_t k = 0; k < count && reader.Ok(); ++k) {
        if (!networks.emplace_back().Read(reader)) {
            networks.pop_back();
            break;
        }
    }
    if (!reader.Ok()) return 0;

    ClearNetworks();
    m_networks = std::move(networks);
    m_commentsShown = flags[0];
    m_lineCommentsShown = flags[1];
    m_elementCommentsShown = flags[2];
    m_xUsage = x;
    m_yUsage = y;
    m_mUsage = m;
    m_sUsage = s;
    m_tUsage = t;
    m_cUsage = c;
    m_pUsage = p;
    m_iUsage = i;
    return 1;
}

} // namespace qv
