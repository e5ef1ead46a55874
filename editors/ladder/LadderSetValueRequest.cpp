/*
 * Works out from the cell at a column which devices and which mnemonic a set-value request starts
 * with. A compare or box element is read as a whole, from its head through its operand cells,
 * while the other accepted cells give just the device in their own text. SlotOf sorts a device by
 * its first letter, and that decides which text of the request it fills.
 */
#include "editors/ladder/LadderSetValueRequest.h"

#include "core/catalogue/InstrQueries.h"
#include "core/ladder/CLadderProgram.h"
#include "editors/ladder/LadderCommentEditing.h"
#include "editors/ladder/LadderElementSpan.h"
#include "platform/ByteString.h"

namespace qv {

namespace {

// Which of the dialog's device texts a device fills.
enum class DeviceSlot { None, Bit, Word, Both };

DeviceSlot SlotOf(const std::string& device) {
    if (device.empty()) return DeviceSlot::None;
    switch (device.front()) {
    case 'M':
    case 'S':
    case 'X':
    case 'Y':
        return DeviceSlot::Bit;
    case 'D':
    case 'V':
    case 'W':
    case 'Z':
        return DeviceSlot::Word;
    case 'C':
    case 'T':
        return DeviceSlot::Both;
    default:
        // Pointers and interrupt labels have no value to set.
        return DeviceSlot::None;
    }
}

// The double-word test comes first, so a mnemonic that passes both tests gets 1.
int32_t WidthFlag(const std::string& mnemonic) {
    if (IsDoubleWordInstruction(mnemonic)) return 1;
    if (IsFloatInstruction(mnemonic)) return 2;
    return 0;
}

// The head shows the operator of a comparison contact, with D in front of
// the 32-bit form; the mnemonic is its LD form.
std::string CompareMnemonic(const std::string& head) {
    // For example, "D>=" becomes "DLD>=" and ">=" becomes "LD>=".
    if (!head.empty() && head.front() == 'D') return "DLD" + head.substr(1);
    return "LD" + head;
}

} // namespace

std::optional<SetValueRequest> SetValueRequestAt(CLadderProgram& program, const CLadderRow& row,
                                                 int32_t column) {
    const CLadderCell* cell = row.GetCellAt(column);
    if (!cell || !row.IsNormal()) return std::nullopt;
    switch (cell->kind) {
    case CellEmpty:
    case CellHorizontalLine:
    case CellInverter:
    case CellSingleInstruction:
    case CellEnd:
        return std::nullopt;
    default:
        break;
    }

    SetValueRequest request;
    if (IsCompareCellKind(cell->kind) || IsBoxCellKind(cell->kind)) {
        const int32_t head = program.ElementHeadColumn(row, column);
        // This moves the program's cursor to the element's head, so building the request also
        // changes the program.
        program.cursorColumn = head;
        const CLadderCell& headCell = *row.GetCellAt(head);
        const std::string headText = Trim(headCell.text);
        request.mnemonic = headCell.kind == CellCompareHead ? CompareMnemonic(headText) : headText;
        request.widthFlag = WidthFlag(request.mnemonic);
        const int32_t count = ElementCellCount(row, head);
        // The count includes the head: with head 3 and count 4 the operands are columns 4 to 6.
        for (int32_t c = head + 1; c < head + count; ++c) {
            const CLadderCell* part = row.GetCellAt(c);
            if (!part) break;
            // A box operand too long for its cell is kept whole beside the
            // shortened text the cell shows.
            const std::string device =
                FirstDeviceOperand(part->fullText.empty() ? part->text : part->fullText);
            // The first device to claim a text keeps it, so M0 followed by D10 fills bit and word.
            // A C or T device needs both texts still empty: after D10, T5 is left out, and after
            // T5, D10 is left out.
            switch (SlotOf(device)) {
            case DeviceSlot::Bit:
                if (request.bitDevice.empty()) request.bitDevice = device;
                break;
            case DeviceSlot::Word:
                if (request.wordDevice.empty()) request.wordDevice = device;
                break;
            case DeviceSlot::Both:
                if (request.bitDevice.empty() && request.wordDevice.empty())
                    request.bitDevice = request.wordDevice = device;
                break;
            case DeviceSlot::None:
                break;
            }
        }
        return request;
    }

    const std::string device = FirstDeviceOperand(cell->text);
    // Outside a compare or box element a word device goes into bitDevice too: D10 gives bitDevice
    // D10 and leaves wordDevice and the mnemonic unset.
    switch (SlotOf(device)) {
    case DeviceSlot::Both:
        request.bitDevice = request.wordDevice = device;
        break;
    case DeviceSlot::Bit:
    case DeviceSlot::Word:
        request.bitDevice = device;
        break;
    case DeviceSlot::None:
        break;
    }
    return request;
}

} // namespace qv
