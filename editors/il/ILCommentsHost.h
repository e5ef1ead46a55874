#pragma once
// What the IL comment commands need beyond the editor's own host: the
// document's comment display over every program, and the row commands'
// delete, which an emptied line comment goes through.
#include <cstdint>

namespace qv {

class ILCommentsHost {
public:
    virtual ~ILCommentsHost() = default;
    // Sets the comment display of every program of the project to 'shown'
    // (1 shown, 0 hidden).
    virtual void ShowAllComments(int32_t shown) = 0;
    // The delete-row command on the selected items, with its undo record.
    virtual void DeleteSelectedRows() = 0;
};

} // namespace qv
