/*
 * Answers SDO frames from two maps with the same key of node, index and subindex: one holds the
 * values, the other the scripted steps. Answer parses and records a request, takes the next step
 * if there is one, and builds the reply from its status. One mutex guards the maps and the request
 * log, because the controller's calls and the test's may overlap.
 */
#include "support/FakeSdoServer.h"

#include "support/FakeController.h"

namespace qv::test {

namespace {

constexpr uint8_t kSdoServerFunction = 0x31;
constexpr uint32_t kMissingObject = 0x06020000;

// Appends the code least significant byte first: 0x06020000 becomes 00 00 02 06.
void PutCode(std::vector<uint8_t>& reply, uint32_t code) {
    for (int i = 0; i < 4; ++i)
        reply.push_back(uint8_t(code >> (8 * i)));
}

// Sets the own length byte once the payload is in place.
std::vector<uint8_t> Sealed(std::vector<uint8_t> reply) {
    // Leaves out the two bytes before the length. A finished read of 2 data bytes is 9 bytes long,
    // so its length byte is 7.
    reply[2] = uint8_t(reply.size() - 2);
    return reply;
}

} // namespace

void FakeSdoServer::SetEntry(uint8_t node, uint16_t index, uint8_t subIndex, std::vector<uint8_t> bytes) {
    std::lock_guard lock(m_mutex);
    m_entries[{node, index, subIndex}] = std::move(bytes);
}

std::vector<uint8_t> FakeSdoServer::Entry(uint8_t node, uint16_t index, uint8_t subIndex) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_entries.find({node, index, subIndex});
    return it == m_entries.end() ? std::vector<uint8_t>{} : it->second;
}

void FakeSdoServer::Script(uint8_t node, uint16_t index, uint8_t subIndex, std::vector<Step> steps) {
    std::lock_guard lock(m_mutex);
    // Replaces any steps still left from an earlier script of this entry.
    m_scripts[{node, index, subIndex}] = std::move(steps);
}

void FakeSdoServer::Attach(FakeController& controller) {
    // The controller keeps a callback that points to this object, so the server must outlive its
    // use there.
    controller.SetSdoResponder([this](const std::vector<uint8_t>& request) { return Answer(request); });
}

std::vector<FakeSdoServer::Request> FakeSdoServer::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<uint8_t> FakeSdoServer::Answer(const std::vector<uint8_t>& r) {
    if (r.size() < 9 || r[1] != kSdoServerFunction || (r[3] != 'R' && r[3] != 'W')) return {};
    Request request;
    request.write = r[3] == 'W';
    request.node = r[4];
    request.mode = r[5];
    request.index = uint16_t(r[6] | r[7] << 8);
    request.subIndex = r[8];
    if (request.write) {
        // The size is tested before r[9] is read, and the count there must match the data exactly.
        // A frame that fails gets an empty reply and is not recorded.
        if (r.size() < 10 || r.size() != 10u + r[9]) return {};
        request.data.assign(r.begin() + 10, r.end());
    }
    std::lock_guard lock(m_mutex);
    m_requests.push_back(request);
    const Key key{request.node, request.index, request.subIndex};

    Step step{Status::Done};
    if (auto it = m_scripts.find(key); it != m_scripts.end() && !it->second.empty()) {
        step = it->second.front();
        // Each request uses up one step: after Busy, Busy the third request is answered from the
        // dictionary.
        it->second.erase(it->second.begin());
    }
    const auto entry = m_entries.find(key);
    // Applies to a scripted Done too, so the Done branches below can rely on entry being valid.
    // Other scripted statuses need no entry.
    if (step.status == Status::Done && entry == m_entries.end()) step = {Status::Aborted, kMissingObject};

    std::vector<uint8_t> reply = {r[0], kSdoServerFunction, 0, r[3], uint8_t(step.status), 0};
    if (step.status == Status::Refused) {
        // Takes the place of the length byte, so this reply must not go through Sealed; its size
        // is fixed at 10 bytes for a write and 8 for a read.
        reply[2] = 0x31;
        reply.resize(request.write ? 10 : 8, 0);
        return reply;
    }
    if (request.write) {
        // Other statuses leave the stored value as it was, so a test can check that a busy or
        // aborted write changed nothing.
        if (step.status == Status::Done) entry->second = request.data;
        PutCode(reply, step.status == Status::Aborted ? step.abortCode : 0);
        return Sealed(reply);
    }
    switch (step.status) {
    case Status::Done:
        reply.push_back(uint8_t(entry->second.size()));
        reply.insert(reply.end(), entry->second.begin(), entry->second.end());
        break;
    case Status::Aborted:
        reply.push_back(0);
        PutCode(reply, step.abortCode);
        break;
    default:
        reply.push_back(0);
        reply.push_back(step.status == Status::ResultReady ? step.resultSize : 0);
        break;
    }
    return Sealed(reply);
}

} // namespace qv::test
