/*
 * Packs a set of cam tables into one flat byte string and unpacks it again. CamFileBytes and
 * ParseCamFile walk the fields in the same order, so a change to one must be made in the other and
 * in kCamFileBytes. The functions that take a path only add file access around these two. Failures
 * in reading come back as a message number, failures in writing as false.
 */
#include "params/CamFile.h"

#include "platform/BinaryIO.h"
#include "platform/File.h"

namespace qv {

namespace {

// Moves at on by 4 and checks no bound: the caller must know that 4 bytes are left, as
// ParseCamFile does from its size test.
int32_t CamFileGet(std::string_view bytes, size_t& at) {
    const int32_t value = Int32At(bytes.data() + at);
    at += 4;
    return value;
}

} // namespace

std::string CamFileBytes(const CamFileTables& tables) {
    std::string bytes;
    bytes.reserve(size_t(kCamFileBytes));
    AppendInt32(bytes, kCamFileVersion);
    const CamTableSet& set = tables.set;
    for (int32_t t = 0; t < kCamTableCount; ++t) {
        for (int32_t v : {t, set.modeIndex[t], set.cycleLength[t], set.value1093[t],
                          tables.value1142[size_t(t)], set.value1022[t], tables.value1144[size_t(t)]})
            AppendInt32(bytes, v);
        for (int32_t v : set.master[t])
            AppendInt32(bytes, v);
        for (int32_t v : set.slave[t])
            AppendInt32(bytes, v);
    }
    return bytes;
}

bool WriteCamFile(const std::string& path, const CamFileTables& tables, std::string* reason) {
    return WriteFileAtomically(path, CamFileBytes(tables), reason);
}

CamFileRead ParseCamFile(std::string_view bytes) {
    CamFileRead read;
    // 4 bytes of version and 8 tables of 7 + 256 values of 4 bytes make 8,420, so past this test
    // no read can run beyond the bytes.
    if (int64_t(bytes.size()) != kCamFileBytes) {
        read.message = kMsgCamFileDamaged;
        return read;
    }
    // The version is not examined: files of every version share the layout.
    size_t at = 4;
    CamTableSet& set = read.tables.set;
    for (int32_t t = 0; t < kCamTableCount; ++t) {
        if (CamFileGet(bytes, at) != t) {
            read.message = kMsgCamFileDamaged;
            // Drops what was already read, so that a refusal at table 5 does not hand out tables 0
            // to 4.
            read.tables = {};
            return read;
        }
        set.modeIndex[t] = CamFileGet(bytes, at);
        set.cycleLength[t] = CamFileGet(bytes, at);
        set.value1093[t] = CamFileGet(bytes, at);
        read.tables.value1142[size_t(t)] = CamFileGet(bytes, at);
        set.value1022[t] = CamFileGet(bytes, at);
        read.tables.value1144[size_t(t)] = CamFileGet(bytes, at);
        for (int32_t& v : set.master[t])
            v = CamFileGet(bytes, at);
        for (int32_t& v : set.slave[t])
            v = CamFileGet(bytes, at);
    }
    return read;
}

CamFileRead ReadCamFile(const std::string& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        CamFileRead read;
        read.message = kMsgCamFileCannotOpen;
        return read;
    }
    return ParseCamFile(bytes);
}

} // namespace qv
