#include "editors/ladder/ClipRecord.h"

namespace qv {

std::unique_ptr<CLadderCell> MakeClipCell(const CLadderCell& source) {
    auto cell = std::make_unique<CLadderCell>(nullptr);
    cell->CopyElementFrom(source);
    cell->commentText.clear();
    cell->column = source.column; // kept for the file's cell record only
    return cell;
}

} // namespace qv
