// The devices a ladder program names (used) and the devices its operands
// occupy without naming them (covered), cell by cell.
#include "core/ladder/DeviceCollectionLadder.h"

#include "core/ladder/CLadderProgram.h"
#include "core/devices/DeviceCollection.h"
#include "core/devices/MultiDeviceRules.h"
#include "core/statement/StatementText.h"
#include "platform/ByteString.h"

#include <map>

namespace qv {

// Walks the normal rows cell by cell and fills both lists in one pass. Each cell's text is first
// split into the devices it names; its place in the box then decides what else it covers. A box
// head sets the state that later cells depend on: the instruction's family and whether it is
// 32-bit. Middle operands are numbered and kept, because some block sizes are known only once the
// box end gives n. The box end settles those blocks and clears the family and the 32-bit mark.
void CollectLadderDevices(const CLadderProgram& program, std::vector<std::string>& usedDevices,
                          std::vector<std::string>& coveredDevices) {
    // Set by the head of a 32-bit box, cleared at every box end.
    bool wide = false;
    std::vector<std::string> tokens;
    for (const auto& row : program.rows) {
        if (row->kind != RowNormal) continue;
        const DeviceFamily* family = nullptr;
        // Raised before use, so the first box middle of a row is operand 1, the numbering that the
        // family's blocks are matched against.
        int32_t operand = 0;
        // Operands kept for the blocks that wait for n at the box end.
        std::map<int32_t, std::string> saved;
        for (const auto& cell : row->cells) {
            const std::string text = Trim(cell->text);
            if (text.empty()) continue;
            const bool asc = family && family->kind == DeviceFamilyKind::Text;
            // The text operand of ASC is no device; it takes no operand number.
            if (asc && cell->kind == CellBoxMiddle) continue;

            // The vector is reused from cell to cell, so it must hold this cell's tokens alone:
            // the box end below tests its size to tell a plain device from a compound operand.
            tokens.clear();
            ParseOperandList(text, tokens);
            for (const std::string& token : tokens)
                if (AddCollectedDevice(usedDevices, token) && wide && token[0] == 'Z')
                    AddCollectedDevice(coveredDevices, DoubleWordPartner(token));
            // K4M0 contains a device letter and is expanded as a bit group, while a constant such
            // as K100 has none and adds nothing here.
            if (text[0] == 'K') {
                if (asc) continue;
                if (text.find_first_of("XYMS") != std::string::npos)
                    ExpandBitGroup(text, usedDevices, coveredDevices);
            }

            switch (cell->kind) {
            case CellBoxHead:
                if (IsWideInstruction(text)) wide = true;
                family = FindDeviceFamily(text);
                break;
            case CellBoxMiddle: {
                ++operand;
                saved[operand] = text;
                if (family) {
                    // Only blocks of fixed size are added here; those sized by n wait in saved for
                    // the box end.
                    for (const DeviceBlock& block : family->blocks)
                        if (block.operand == operand && !DependsOnSetCount(block))
                            AddFollowingDevices(text, block.count, coveredDevices);
                }
                // The first operand of a float conversion gets no partner devices even in a 32-bit
                // box; its later operands do.
                const bool floatSource =
                    family && family->kind == DeviceFamilyKind::FloatConvert && operand == 1;
                if (wide && !floatSource) AddCellDoubleWordPartners(text, coveredDevices);
                break;
            }
            case CellBoxEnd: {
                if (family) {
                    const int32_t n = SetCountOf(text);
                    for (const DeviceBlock& block : family->blocks) {
                        if (block.operand == kLastOperand) {
                            // A 32-bit product takes its block only from a plain device.
                            if (family->kind != DeviceFamilyKind::DoubleProduct || tokens.size() == 1)
                                AddFollowingDevices(text, BlockSize(block, n), coveredDevices);
                        } else if (DependsOnSetCount(block) && saved.count(block.operand)) {
                            // The count test above keeps operator[] from inserting an empty text
                            // for an operand the box never had.
                            AddFollowingDevices(saved[block.operand], BlockSize(block, n), coveredDevices);
                        }
                    }
                    // This does not look at wide: the last operand of a word product gets its
                    // partners in a 16-bit box too.
                    if (family->kind == DeviceFamilyKind::WordProduct)
                        AddCellDoubleWordPartners(text, coveredDevices);
                }
                const bool intConvert = family && family->kind == DeviceFamilyKind::IntConvert;
                if (wide && !intConvert) AddCellDoubleWordPartners(text, coveredDevices);
                family = nullptr;
                wide = false;
                break;
            }
            default:
                break;
            }
        }
    }
}

// Neither list is cleared here or in the walk, so a caller wanting this program's devices alone
// passes empty ones.
void CLadderProgram::CollectDevices(std::vector<std::string>& usedDevices, std::vector<std::string>& coveredDevices) {
    CollectLadderDevices(*this, usedDevices, coveredDevices);
}

} // namespace qv
