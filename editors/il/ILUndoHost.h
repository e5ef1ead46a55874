#pragma once
// What the IL undo and redo need of the view that shows the program.
#include <cstdint>
#include <string>

namespace qv {

class ILUndoHost {
public:
    virtual ~ILUndoHost() = default;
    // (Re)builds the device-comment rows after the statement row 'row'
    // (replace 1 first removes those directly after it); returns the number
    // of rows inserted.
    virtual int32_t InsertDeviceCommentRows(int32_t row, int32_t replace) = 0;
    // Removes the output-comment row that follows 'row' when 'mnemonic' is
    // not an output instruction.
    virtual void DropOutputComment(const std::string& mnemonic, int32_t row) = 0;
    // Rebuilds the whole list from its first item.
    virtual void RefreshList() = 0;
};

} // namespace qv
