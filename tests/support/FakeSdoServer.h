#pragma once
// The SDO side of a controller's CANopen gateway for tests: per-node object
// dictionaries that answer the gateway's SDO read ("R") and write ("W")
// requests, with scripted statuses per entry (busy, result ready, failed,
// aborted with a code, refused) before the final answer. Attached to a fake
// controller, it answers the 0x31 "R" and "W" frames; every other frame,
// and the faults on any frame, stay the controller's.
//
// Replies, CRC added by the controller: [station][0x31][own length][letter]
// [status]..., the own length counting itself, the letter and the payload.
// Read: done [1][0][n][n data bytes]; busy, failed and result ready
// [s][0][0][result size]; aborted [4][0][0][4 code bytes]. Write (12 bytes):
// [s][0][4 code bytes]. Refused: byte 2 is 0x31. An entry that does not
// exist aborts with code 0x06020000.
#include <cstdint>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

namespace qv::test {

class FakeController;

class FakeSdoServer {
public:
    enum class Status : uint8_t {
        Done = 1,
        Busy = 2,
        Failed = 3,
        Aborted = 4,
        ResultReady = 5,
        Refused = 0x31
    };

    struct Step {
        Status status = Status::Busy;
        uint32_t abortCode = 0; // Aborted
        uint8_t resultSize = 0; // ResultReady: byte 7
    };

    struct Request {
        bool write = false;
        uint8_t node = 0;
        uint8_t mode = 0;
        uint16_t index = 0;
        uint8_t subIndex = 0;
        std::vector<uint8_t> data; // a write's data bytes
    };

    // The entry's value bytes (least significant first); a read answers
    // them, a write replaces them.
    void SetEntry(uint8_t node, uint16_t index, uint8_t subIndex, std::vector<uint8_t> bytes);
    std::vector<uint8_t> Entry(uint8_t node, uint16_t index, uint8_t subIndex) const;
    // The answers to the next requests of the entry, one step each, before
    // it answers as its dictionary says.
    void Script(uint8_t node, uint16_t index, uint8_t subIndex, std::vector<Step> steps);
    // Answers the controller's SDO frames from now on.
    void Attach(FakeController& controller);

    // The reply to one request (binary, without its CRC); empty for a frame
    // that is no SDO request.
    std::vector<uint8_t> Answer(const std::vector<uint8_t>& request);
    std::vector<Request> Requests() const;

private:
    using Key = std::tuple<uint8_t, uint16_t, uint8_t>;
    mutable std::mutex m_mutex;
    std::map<Key, std::vector<uint8_t>> m_entries;
    std::map<Key, std::vector<Step>> m_scripts;
    std::vector<Request> m_requests;
};

} // namespace qv::test
