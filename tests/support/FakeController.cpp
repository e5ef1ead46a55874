#include "support/FakeController.h"

namespace qv::test {

struct FakeController::Impl {
    explicit Impl(ByteChannel& c) : channel(c) {}
    ByteChannel& channel;
};

FakeController::FakeController(ByteChannel& channel, std::vector<uint16_t>)
    : m(std::make_unique<Impl>(channel)) {}
FakeController::~FakeController() = default;
void FakeController::SetAscii(bool) {}
void FakeController::SetStation(uint8_t) {}
void FakeController::SetFamily(int32_t) {}
void FakeController::SetModelCode(uint16_t) {}
void FakeController::SetVersion(uint16_t) {}
void FakeController::SetFirmware(uint16_t) {}
void FakeController::SetLineRate(uint32_t) {}
void FakeController::SetPassword(const std::string&, uint16_t) {}
std::string FakeController::Password() const {
    return {};
}
void FakeController::SetIdentification(uint8_t, const std::vector<uint8_t>&) {}
std::vector<uint8_t> FakeController::Identification(uint8_t) const {
    return {};
}
void FakeController::FailFrame(size_t, Fault) {}
void FakeController::FailFunction(uint8_t, size_t, Fault) {}
void FakeController::Start() {}
void FakeController::Stop() {}
uint16_t FakeController::Word(Area, uint16_t) const {
    return 0;
}
std::vector<uint16_t> FakeController::Words(Area, uint16_t, size_t count) const {
    return std::vector<uint16_t>(count);
}
void FakeController::SetWord(Area, uint16_t, uint16_t) {}
void FakeController::SetWords(Area, uint16_t, const std::vector<uint16_t>&) {}
std::map<uint16_t, uint16_t> FakeController::ProgramMemory() const {
    return {};
}
bool FakeController::Running() const {
    return false;
}
uint8_t FakeController::Station() const {
    return 1;
}
bool FakeController::Unlocked() const {
    return false;
}
uint8_t FakeController::TransferMask() const {
    return 0;
}
size_t FakeController::FlashSaves() const {
    return 0;
}
size_t FakeController::Clears() const {
    return 0;
}
std::vector<FakeController::Frame> FakeController::Frames() const {
    return {};
}

} // namespace qv::test
