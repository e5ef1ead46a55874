#include "link/ParameterTransfer.h"
#include "link/ControllerWordReads.h"

#include "core/controller/ModelFamilies.h"
#include "core/services/ResourceStrings.h"
#include "document/ModuleAddresses.h"
#include "document/ProjectDocument.h"
#include "link/CommentRecords.h"
#include "link/ControllerTexts.h"
#include "link/DataTransferSteps.h"
#include "link/FrameBuilders.h"
#include "link/LinkMutex.h"
#include "link/LinkResultMessages.h"
#include "link/MaskedTransfer.h"
#include "link/OnlineState.h"
#include "link/ParameterWords.h"
#include "link/ParameterWriteTrace.h"
#include "link/ReplyAcceptance.h"
#include "link/ReplyCrc.h"
#include "link/SystemCommandFrames.h"
#include "link/TransferExchange.h"
#include "link/TransferProgress.h"

#include <cerrno>
#include <chrono>
#include <thread>

namespace qv {

namespace {

constexpr uint16_t kParameterTransferCommentCapacityWord = 0xF082;
constexpr uint16_t kProgramShareWord = 0xF083;
constexpr uint16_t kLatchRangeWord = 0xF084;
constexpr uint16_t kModuleListWord = 0xF0B0;
constexpr uint16_t kAnalogBlockRegister = 0x6378;
constexpr uint16_t kIoEndsRegister = 0x62E6;
constexpr uint16_t kAnalogErrorCoils = 0x1001;

constexpr uint8_t kParameterTransferFncReadCoils = 0x01;
constexpr uint8_t kFncTransferOpen = 0x67;
constexpr uint8_t kFncSystemCommand = 0x6C;

constexpr int32_t kParameterTransferMsgWriteFailed = 62729;
constexpr int32_t kParameterTransferMsgReadFailed = 62730;
constexpr int32_t kMsgParameterWriteFailed = 61537;
constexpr int32_t kMsgParameterReadFailed = 61541;
constexpr int32_t kMsgStationRefused = 61526;
constexpr int32_t kMsgAnalogSettingError = 62721;
constexpr int32_t kTextWriteParameters = 61549;
constexpr int32_t kTextReadParameters = 61553;

// The model code whose own firmware takes the per-port station numbers.
constexpr int32_t kPortStationModel = 4196;

// Controllers new enough to keep the I/O allocation ends themselves.
bool KeepsIoEnds(int32_t family, int32_t version) {
    if (family == ModelMode::QH) return version >= 14;
    if (IsGeneralFamily(family)) return version >= 17;
    return true;
}

void KeepEnteredPassword(const GatePassword& asked, EnteredPlcPassword* entered) {
    if (entered == nullptr || !asked.entered) return;
    entered->entered = true;
    entered->password = asked.password;
    entered->levelRemainder = asked.level % 4;
}

// The QH controller answers the open frame only after it has prepared its
// memory: the frame goes out raw, the reply is read after a fixed wait, and
// the line stays locked in between so that nothing else is sent.
bool OpenQhTransfer(ProjectDocument& document, CPlcLink& link, const uint8_t* frame, int32_t length,
                    std::chrono::milliseconds step, TransferProgress& progress) {
    std::unique_lock lock(LinkMutex());
    if (link.WriteRaw(frame, length, nullptr, nullptr, 800) != 0) {
        SetTransferError(document, kMsgTransferComm);
        return false;
    }
    for (int32_t position = 1; position <= 5; ++position) {
        std::this_thread::sleep_for(step);
        progress.SetPosition(position);
    }
    // The reply is the bare envelope [station][0x67][CRC], awaited for the
    // link's reply time-out.
    uint8_t reply[4] = {};
    const int32_t result = link.ReadRaw(reply, 4);
    if (result != 0) {
        SetTransferError(document, result == ETIMEDOUT ? kMsgTimeout : kMsgTransferComm);
        return false;
    }
    // A refusal (an exception reply) is longer than the envelope: its first
    // four bytes cannot carry a CRC, so the function byte is looked at first.
    if (!ReplyFunctionIs(reply, kFncTransferOpen)) {
        SetTransferError(document, kMsgParameterWriteFailed);
        return false;
    }
    if (!CheckReplyCrc(reply, 4)) {
        SetTransferError(document, kMsgTransferCrc);
        return false;
    }
    return true;
}

bool OpenWriteTransfer(ProjectDocument& document, CPlcLink& link, OnlineState& online, int32_t family,
                       std::chrono::milliseconds qhStep, TransferProgress& progress) {
    const TransferOpenRequest open = BuildTransferOpenFrame(document, online, false);
    if (open.length == 0) return false;
    // The program write that follows masks its code words with it.
    document.transferMask = open.mask;
    if (family == ModelMode::QH)
        return OpenQhTransfer(document, link, open.bytes.data(), open.length, qhStep, progress);
    uint8_t reply[4] = {};
    const ErrType err = link.CommandSend(open.bytes.data(), open.length, reply, sizeof reply);
    // A refusal (five bytes) comes back whole as a reply with another
    // function byte.
    if (err == eErrNone) {
        if (ReplyFunctionIs(reply, kFncTransferOpen)) return true;
        SetTransferError(document, kMsgParameterWriteFailed);
        return false;
    }
    SetTransferError(document, TransferMessageOfLinkResult(err));
    return false;
}

bool SendStationCommand(ProjectDocument& document, CPlcLink& link, const uint8_t* frame, uint16_t length,
                        uint8_t subCode) {
    uint8_t reply[kShortFrameLength] = {};
    if (!TransferExchange(document, link, frame, length, reply, sizeof reply, kFncSystemCommand,
                          kMsgStationRefused))
        return false;
    if (reply[2] != 0xFF || reply[3] != subCode) {
        SetTransferError(document, kMsgStationRefused);
        return false;
    }
    return true;
}

// Whether the controller still answers as station: a read of its version
// register, which every controller of the per-port firmware has.
bool AnswersAsStation(ProjectDocument& document, CPlcLink& link, uint8_t station) {
    int32_t version = 0;
    return ReadRegister(document, link, station, kVersionRegister, version, kMsgParameterWriteFailed);
}

// After one of the ports that may carry the line took a new number: when the
// station in use no longer answers, the line is on that port and the
// controller answers as the new number from now on (moved). Neither
// answering is a failure of the link, with its message in the error text.
bool FollowStationMove(ProjectDocument& document, CPlcLink& link, OnlineState& online, uint8_t number,
                       bool& moved) {
    moved = false;
    if (AnswersAsStation(document, link, online.station)) return true;
    if (!AnswersAsStation(document, link, number)) return false;
    // The old station's silence was the answer, no failure.
    SetTransferError(document, kMsgParameterWriteFailed);
    online.station = number;
    moved = true;
    return true;
}

// Newer firmware takes a station number per port (four on the MV300, three
// elsewhere); older controllers one.
bool WriteStationNumbers(ProjectDocument& document, CPlcLink& link, OnlineState& online, int32_t modelCode,
                         const StationSettings& stations, int32_t version, int32_t firmware) {
    const int32_t family = online.ModelFamily();
    const bool perPort = (family == ModelMode::MV300 && version > 11 && firmware > 1301) ||
                         (family == ModelMode::VB8 && firmware > 1500) ||
                         (family == ModelMode::MV200 && firmware > 1400) ||
                         (modelCode == kPortStationModel && firmware > 1000);
    uint8_t frame[kShortFrameLength];
    if (perPort) {
        const int32_t ports = family == ModelMode::MV300 ? 4 : 3;
        uint8_t undecided = stations.undecidedPorts;
        for (int32_t p = 0; p < ports; ++p) {
            const uint8_t number = uint8_t(stations.portStations[size_t(p)]);
            const uint16_t length =
                BuildSystemCommandEx(online.station, 0x00, number, 0xFF, kStationSubCodes[p], frame);
            if (!SendStationCommand(document, link, frame, length, kStationSubCodes[p])) return false;
            // The controller now identifies this port so: the ID page
            // compares what the user types with it until the next connect.
            online.identifications.controller[size_t(p)] = number;
            if (stations.chosenPort == p + 1) online.station = number;
            if ((undecided & 1u << p) == 0 || number == online.station) continue;
            bool moved = false;
            if (!FollowStationMove(document, link, online, number, moved)) return false;
            if (moved) undecided = 0;
        }
        return true;
    }
    const uint8_t number = uint8_t(stations.singleStation);
    const uint16_t length = BuildStationIdCommand(online.station, 0x00, number, frame);
    if (!SendStationCommand(document, link, frame, length, kStationSubCodes[0])) return false;
    online.station = number;
    return true;
}

// The Write sends the comments after the parameters: the capacity written
// here must hold their records, when the program capacity leaves room.
void FitCommentCapacity(ProjectDocument& document, const ControllerTexts& texts, int32_t family,
                        int32_t version) {
    const CommentRecords records = BuildCommentRecords(
        texts.comments, texts.aliases, CommentFilterOfFamily(family, version), texts.codePage);
    const int32_t needed = records.count * kCommentRecordWords;
    if (document.commentCapacity >= needed || document.programCapacity < needed) return;
    document.commentCapacity = needed;
    PostNotice(CommentAreaEnlargedText(needed));
}

// A cancel asked for between two frames: the failure text says what the
// controller took before it.
bool ParameterWriteCancelled(ProjectDocument& document, const TransferProgress& progress,
                             const ParameterWriteTrace& trace) {
    if (!progress.CancelRequested()) return false;
    SetTransferErrorText(document, ParameterWriteCancelText(trace));
    return true;
}

bool WriteCommonParameters(ProjectDocument& document, CPlcLink& link, OnlineState& online, int32_t family,
                           int32_t base, TransferProgress& progress, ParameterWriteTrace& trace) {
    const int32_t refused = kMsgParameterWriteFailed;
    if (ParameterWriteCancelled(document, progress, trace)) return false;
    if (!WriteDataWord(document, link, online.station, kParameterTransferCommentCapacityWord,
                       document.commentCapacity, refused))
        return false;
    ++trace.framesWritten;
    progress.SetPosition(base + 1);
    if (ParameterWriteCancelled(document, progress, trace)) return false;
    if (!WriteDataWord(document, link, online.station, kProgramShareWord,
                       document.programCapacity - document.commentCapacity, refused))
        return false;
    ++trace.framesWritten;
    progress.SetPosition(base + 2);
    if (ParameterWriteCancelled(document, progress, trace)) return false;
    const auto latch = LatchRangeBytes(document.latchRanges);
    if (!WriteDataWords(document, link, online.station, kLatchRangeWord, latch.data(), kLatchRangeWords,
                        refused))
        return false;
    ++trace.framesWritten;
    progress.SetPosition(base + 3);
    if (ParameterWriteCancelled(document, progress, trace)) return false;
    const std::vector<uint8_t> modules = ModuleListBytes(document.modules);
    if (!WriteDataWords(document, link, online.station, kModuleListWord, modules.data(),
                        int32_t(modules.size() / 2), refused))
        return false;
    ++trace.framesWritten;
    progress.SetPosition(base + 4);
    if (ParameterWriteCancelled(document, progress, trace)) return false;
    const auto analog = AnalogBlockBytes(document.parameters);
    if (!WriteRegisters(document, link, online.station, kAnalogBlockRegister, analog.data(),
                        kAnalogBlockWords, refused))
        return false;

    int32_t version = 0;
    if (!ReadRegister(document, link, online.station, kVersionRegister, version, refused)) return false;
    if (KeepsIoEnds(family, version)) {
        const int32_t ends[3] = {document.inputEnd, document.outputEnd, document.ioSettings.setting3};
        uint8_t words[6];
        for (size_t i = 0; i < 3; ++i) {
            words[2 * i] = uint8_t(ends[i] >> 8);
            words[2 * i + 1] = uint8_t(ends[i]);
        }
        if (!WriteRegisters(document, link, online.station, kIoEndsRegister, words, 3, refused)) return false;
    }
    progress.SetPosition(base + 5);
    return true;
}

int32_t WriteParameters(ProjectDocument& document, OnlineState& online, const ParameterWriteRequest& request,
                        TransferPrompt& prompt, TransferProgress& progress, EnteredPlcPassword* entered) {
    const std::shared_ptr<CPlcLink> link = ConnectedLinkOrError(document, online);
    if (!link) return 0;
    SetTransferError(document, kMsgParameterWriteFailed);
    if (ParameterWriteCancelled(document, progress, ParameterWriteTrace{})) return 0;
    // Sent as it stands, a longer list would not fit the controller's area;
    // the project keeps it for the user to shorten.
    if (document.modules.size() > kMaxControllerModules) return 0;

    GatePassword asked;
    if (!PassDataTransferGate(document, online, prompt, kParameterTransferMsgWriteFailed, &asked)) return 0;
    KeepEnteredPassword(asked, entered);

    const int32_t family = online.ModelFamily();
    int32_t base = 0;
    ParameterWriteTrace trace;
    if (IsGeneralFamily(family)) {
        progress.Start(5, kTextWriteParameters);
    } else {
        progress.Start(10, kTextWriteParameters);
        if (!OpenWriteTransfer(document, *link, online, family, request.qhOpenStep, progress)) return 0;
        trace.opened = true;
        if (ParameterWriteCancelled(document, progress, trace)) return 0;
        int32_t version = 0;
        int32_t firmware = 0;
        if (!ReadRegister(document, *link, online.station, kVersionRegister, version,
                          kMsgParameterWriteFailed) ||
            !ReadRegister(document, *link, online.station, kFirmwareRegister, firmware,
                          kMsgParameterWriteFailed))
            return 0;
        // The station numbers go out together, a cancel asked for meanwhile
        // (while the old station's silence is awaited) waits for the last.
        if (!WriteStationNumbers(document, *link, online, request.modelCode, request.stations, version,
                                 firmware))
            return 0;
        trace.stationsWritten = true;
        if (request.writeComments && request.comments)
            FitCommentCapacity(document, *request.comments, family, version);
        base = 5;
    }
    if (!WriteCommonParameters(document, *link, online, family, base, progress, trace)) return 0;
    return 1;
}

} // namespace

StationSettings StationSettingsForWrite(const StationIdentifications& ids, uint8_t station) {
    StationSettings stations;
    stations.singleStation = ids.pendingStation;
    stations.portStations = ids.pendingPorts;
    uint8_t answering = 0;
    for (size_t p = 0; p < ids.controller.size(); ++p) {
        if (ids.controller[p] != station) continue;
        answering = uint8_t(answering | 1u << p);
        if (stations.chosenPort == 0) stations.chosenPort = int32_t(p) + 1;
    }
    if (answering == 0) stations.chosenPort = 1;
    // Several ports answer as the station: the controller tells which one
    // the line is on when one of them takes a new number.
    if ((answering & (answering - 1)) != 0) {
        stations.chosenPort = 0;
        stations.undecidedPorts = answering;
    }
    return stations;
}

int32_t WriteParametersToPlc(ProjectDocument& document, OnlineState& online,
                             const ParameterWriteRequest& request, TransferPrompt& prompt,
                             TransferProgress& progress, EnteredPlcPassword* entered) {
    const int32_t result = WriteParameters(document, online, request, prompt, progress, entered);
    // Whatever was written, the project no longer matches the controller.
    if (!result) online.inStep = false;
    return result;
}

namespace {

// What a parameter read collects before it replaces the document's fields.
struct ReadBack {
    int32_t commentCapacity = 0;
    std::vector<std::string> latchRanges;
    std::vector<ExpansionModule> modules;
    ControllerParameters parameters;
    bool endsRead = false;
    int32_t inputEnd = 0;
    int32_t outputEnd = 0;
};

// The A/D and D/A setting error flags: coils 0x1001 and 0x1002.
bool ReadAnalogErrorFlags(ProjectDocument& document, CPlcLink& link, uint8_t station, uint8_t& flags) {
    uint8_t request[kShortFrameLength] = {station,
                                          kParameterTransferFncReadCoils,
                                          uint8_t(kAnalogErrorCoils >> 8),
                                          uint8_t(kAnalogErrorCoils),
                                          0x00,
                                          0x02};
    AppendFrameCrc(request, 6);
    uint8_t reply[6] = {};
    if (!TransferExchange(document, link, request, sizeof request, reply, sizeof reply,
                          kParameterTransferFncReadCoils, kMsgParameterReadFailed))
        return false;
    flags = reply[3];
    return true;
}

void Adopt(ProjectDocument& document, ReadBack&& read) {
    document.commentCapacity = read.commentCapacity;
    document.latchRanges = std::move(read.latchRanges);
    document.modules = std::move(read.modules);
    document.parameters = read.parameters;
    if (read.endsRead) {
        document.inputEnd = read.inputEnd;
        document.outputEnd = read.outputEnd;
    }
}

} // namespace

int32_t ReadParametersFromPlc(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                              TransferProgress& progress, EnteredPlcPassword* entered) {
    const std::shared_ptr<CPlcLink> link = ConnectedLinkOrError(document, online);
    if (!link) return 0;
    SetTransferError(document, kMsgParameterReadFailed);
    if (TransferCancelled(document, progress, 0)) return 0;
    GatePassword asked;
    if (!PassDataTransferGate(document, online, prompt, kParameterTransferMsgReadFailed, &asked)) return 0;
    KeepEnteredPassword(asked, entered);

    const int32_t refused = kMsgParameterReadFailed;
    ReadBack read;
    progress.Start(3, kTextReadParameters);
    uint8_t words[2 * kModuleListWords];
    if (!ReadDataWords(document, *link, online.station, kParameterTransferCommentCapacityWord, 1, words,
                       refused))
        return 0;
    read.commentCapacity = words[0] << 8 | words[1];
    progress.SetPosition(1);
    if (TransferCancelled(document, progress, refused)) return 0;

    if (!ReadDataWords(document, *link, online.station, kLatchRangeWord, kLatchRangeWords, words, refused))
        return 0;
    read.latchRanges = LatchRangeTexts(words);
    progress.SetPosition(2);
    if (TransferCancelled(document, progress, refused)) return 0;

    if (!ReadDataWords(document, *link, online.station, kModuleListWord, kModuleListWords, words, refused))
        return 0;
    std::vector<int32_t> types;
    // A count the controller cannot hold is no module list.
    if (!ParseModuleList(words, types)) {
        SetTransferError(document, refused);
        return 0;
    }
    bool analogModules = false;
    for (int32_t type : types) {
        ExpansionModule module;
        module.kind = type;
        read.modules.push_back(module);
        analogModules = analogModules || IsAnalogModuleType(type);
    }
    AssignModuleAddresses(document.baseUnit, read.modules);
    progress.SetPosition(3);
    if (TransferCancelled(document, progress, refused)) return 0;

    uint8_t analog[2 * kAnalogBlockWords];
    if (!ReadRegisters(document, *link, online.station, kAnalogBlockRegister, kAnalogBlockWords, analog,
                       refused))
        return 0;
    read.parameters = document.parameters;
    ReadAnalogBlock(analog, read.parameters);

    if (analogModules) {
        read.parameters.counters = CountAnalogChannels(read.modules);
    } else {
        uint8_t flags = 0;
        if (!ReadAnalogErrorFlags(document, *link, online.station, flags)) return 0;
        if ((flags & 0x03) != 0) {
            PostNotice(ResourceString(kMsgAnalogSettingError));
            read.modules.clear();
            read.parameters.counters = AnalogueCounters{};
            Adopt(document, std::move(read));
            return 1;
        }
    }

    int32_t version = 0;
    if (!ReadRegister(document, *link, online.station, kVersionRegister, version, refused)) return 0;
    read.endsRead = true;
    if (!KeepsIoEnds(online.ModelFamily(), version)) {
        const ExpansionModule& last = read.modules.empty() ? document.baseUnit : read.modules.back();
        read.inputEnd = last.xEnd;
        read.outputEnd = last.yEnd;
    } else {
        uint8_t ends[4];
        if (!ReadRegisters(document, *link, online.station, kIoEndsRegister, 2, ends, refused)) return 0;
        read.inputEnd = ends[0] << 8 | ends[1];
        read.outputEnd = ends[2] << 8 | ends[3];
    }
    Adopt(document, std::move(read));
    return 1;
}

} // namespace qv
