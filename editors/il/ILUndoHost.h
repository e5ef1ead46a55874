#pragma once
// What the IL undo and redo need of the view that shows the program.
#include "editors/il/ILRowRewrite.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class CBooleanProgram;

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
    // Sets several statement rows of the program (ascending rows) and rebuilds
    // the device-comment rows of each; by default row by row through
    // InsertDeviceCommentRows, a host may do it in one pass.
    virtual void RewriteStatementRows(CBooleanProgram& program, const std::vector<ILRowRewrite>& rewrites);
    // Rebuilds the whole list from its first item.
    virtual void RefreshList() = 0;
};

} // namespace qv
