/*
 * Builds the networks of the RS wizard as plain operand lists, without touching a ladder program.
 * The set-up network starts with the outputs from PortSetupOutputs and grows by the optional CRC
 * and character rows; the send request, the RS instruction and the flag resets follow as networks
 * of their own. The protocol's port index picks the registers and flags through PortDevices.
 */
#include "wizards/RsWizardNetworks.h"

#include "core/statement/OperandText.h"
#include "platform/ByteString.h"

namespace qv::wizards {

namespace {

WizardOutput Box(std::vector<std::string> operands) {
    return WizardOutput{std::move(operands), false};
}

std::string Indexed(const IndexedArea& area) {
    return IndexedRegister(area.number, area.indexPosition);
}

std::string CharacterOperand(const std::string& text) {
    // The text is a hexadecimal code without its prefix, so "0d" goes into the normalisation as
    // "H0D".
    return NormalizeOperandText(ToUpper("H" + text), 0);
}

WizardNetwork FlagReset(const char* flag) {
    // Contact and reset name the same flag, so the network clears the flag once it is on. The
    // condition is marked as written, which makes the placer take the operand unchanged.
    return WizardNetwork{std::string("LD ") + flag, true, {Box({"RST", flag})}};
}

} // namespace

std::vector<WizardOutput> PortSetupOutputs(const ProtocolSettings& protocol, const CommFormat& format,
                                           int32_t modelFamily) {
    const CommPortDevices& port = PortDevices(protocol.portIndex);
    // M8161 is reset for 16-bit mode and set for 8-bit mode.
    return {
        FormatWordMove(format, protocol.portIndex, modelFamily),
        Box({"MOV", "K" + std::to_string(protocol.timeout), port.timeoutRegister}),
        Box({protocol.sixteenBitMode ? "RST" : "SET", "M8161"}),
    };
}

void AppendFlagResets(const ProtocolSettings& protocol, WizardNetworks& networks) {
    const CommPortDevices& port = PortDevices(protocol.portIndex);
    if (protocol.resetReceiveComplete) networks.push_back(FlagReset(port.receiveCompleteFlag));
    if (protocol.resetReceiveTimeout) networks.push_back(FlagReset(port.receiveTimeoutFlag));
}

WizardNetworks BuildRsNetworks(const ProtocolSettings& protocol, const RsDataSettings& data,
                               int32_t modelFamily) {
    const CommPortDevices& port = PortDevices(protocol.portIndex);
    CommFormat format = FormatOf(protocol);
    // The character switches belong to the data page, so they must be copied into the format
    // before PortSetupOutputs makes the format word from it.
    format.startCharacter = data.startCharacterOn;
    format.endCharacter = data.endCharacterOn;

    WizardNetwork setup{ToUpper(protocol.enableStatement), false,
                        PortSetupOutputs(protocol, format, modelFamily)};
    if (data.crcOn)
        setup.outputs.push_back(Box({"CRC", Indexed(data.crcSource), Indexed(data.crcResult),
                                     CountOperand(data.crcCount.prefix, data.crcCount.text)}));
    if (data.startCharacterOn)
        setup.outputs.push_back(
            Box({"MOV", CharacterOperand(data.startCharacter), port.startCharacterRegister}));
    if (data.endCharacterOn)
        setup.outputs.push_back(Box({"MOV", CharacterOperand(data.endCharacter), port.endCharacterRegister}));

    WizardNetworks networks;
    networks.push_back(std::move(setup));
    networks.push_back({ToUpper(data.sendCondition), false, {Box({"SET", port.sendRequestFlag})}});
    networks.push_back(
        {ToUpper(data.startCondition),
         false,
         {Box({"RS", Indexed(data.sendArea), CountOperand(data.sendCount.prefix, data.sendCount.text),
               Indexed(data.receiveArea), CountOperand(data.receiveCount.prefix, data.receiveCount.text),
               "K" + std::to_string(protocol.portIndex)})}});
    AppendFlagResets(protocol, networks);
    return networks;
}

} // namespace qv::wizards
