/*
 * Assembles the ladder networks for one MBUS exchange from the port settings and the page values.
 * In frame mode the request is built first, because its bytes supply the MOVs and the send count,
 * and its response length supplies the receive count and the extent of the unpacking. Without
 * frame mode the typed counts are used and the loading network holds only the send request. The
 * networks are appended in the order set-up, loading, MBUS, unpacking, flag resets.
 */
#include "wizards/MbusWizardNetworks.h"

#include "platform/ByteString.h"

namespace qv::wizards {

namespace {

WizardOutput Instruction(std::vector<std::string> operands) {
    return WizardOutput{std::move(operands), false};
}

// The received data bytes from the receive area's fourth register on into
// the store area: one block move in 8-bit mode; in 16-bit mode each byte is
// masked out of its word (the high byte swapped down) into a register of its
// own.
std::vector<WizardOutput> Unpacking(const MbusSettings& s, bool sixteenBitMode, int32_t responseLength) {
    const IndexedArea& from = s.receiveArea;
    const IndexedArea& to = s.storeArea;
    if (!sixteenBitMode)
        return {Instruction({"BMOV", IndexedRegister(from.number + 3, from.indexPosition),
                             IndexedRegister(to.number, to.indexPosition),
                             "K" + std::to_string(responseLength - 3)})};
    std::vector<WizardOutput> rows;
    int32_t source = from.number + 1;
    int32_t target = to.number;
    // The first three response bytes are skipped, so the data starts in the high byte of the
    // second receive register. With a length of 7 and an area at D100, the four bytes come from
    // D101 high, D102 low, D102 high and D103 low.
    for (int32_t k = 0; k <= responseLength - 4; ++k) {
        const std::string s16 = IndexedRegister(source, from.indexPosition);
        const std::string t16 = IndexedRegister(target, to.indexPosition);
        if (k % 2 == 0) {
            rows.push_back(Instruction({"WAND", s16, "HFF00", t16}));
            rows.push_back(Instruction({"SWAP", t16}));
            // The high byte is the later half of a word, so the source advances after it, while
            // the target advances for every byte.
            ++source;
        } else {
            rows.push_back(Instruction({"WAND", s16, "H00FF", t16}));
        }
        ++target;
    }
    return rows;
}

} // namespace

WizardNetworks BuildMbusNetworks(const ProtocolSettings& protocol, const MbusSettings& s,
                                 int32_t modelFamily) {
    const CommPortDevices& port = PortDevices(protocol.portIndex);
    CommFormat format = FormatOf(protocol);
    // Overrides the ASCII setting in the local format only; it has to precede PortSetupOutputs,
    // which receives this format.
    format.asciiMode = s.asciiMode;

    MbusFrame frame;
    std::vector<WizardOutput> loading;
    if (s.frameMode) {
        frame = BuildMbusFrame(s.request);
        loading = MbusFrameMoves(frame, protocol.sixteenBitMode, s.sendArea.number, s.sendArea.indexPosition);
    }
    // Placed after the MOVs so that the send area is filled before the request flag is set.
    loading.push_back(Instruction({"SET", port.sendRequestFlag}));

    const std::string sendCount = s.frameMode ? "K" + std::to_string(frame.bytes.size())
                                              : CountOperand(s.sendCount.prefix, s.sendCount.text);
    const std::string receiveCount = s.frameMode ? "K" + std::to_string(frame.responseLength)
                                                 : CountOperand(s.receiveCount.prefix, s.receiveCount.text);

    WizardNetworks networks;
    networks.push_back(
        {ToUpper(protocol.enableStatement), false, PortSetupOutputs(protocol, format, modelFamily)});
    networks.push_back({ToUpper(s.sendCondition), false, std::move(loading)});
    networks.push_back(
        {ToUpper(s.startCondition),
         false,
         {Instruction({"MBUS", IndexedRegister(s.sendArea.number, s.sendArea.indexPosition), sendCount,
                       IndexedRegister(s.receiveArea.number, s.receiveArea.indexPosition), receiveCount,
                       "K" + std::to_string(protocol.portIndex)})}});
    if (s.frameMode && s.storeData) {
        std::vector<WizardOutput> rows = Unpacking(s, protocol.sixteenBitMode, frame.responseLength);
        // The rising edge of the receive-complete flag runs the unpacking once per reception. A
        // response length of 3 in 16-bit mode carries no data, gives no rows and adds no network.
        if (!rows.empty())
            networks.push_back({std::string("LDP ") + port.receiveCompleteFlag, true, std::move(rows)});
    }
    // Comes last so that whatever networks it appends follow the unpacking, which is triggered by
    // the receive-complete flag.
    AppendFlagResets(protocol, networks);
    return networks;
}

} // namespace qv::wizards
