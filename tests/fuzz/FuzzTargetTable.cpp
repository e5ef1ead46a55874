/*
 * Pairs each fuzz function with the name it is run under. FuzzSeeds compares against the same
 * names, so a target added or renamed here needs its branch there changed too, or its seed list
 * comes back empty.
 */
#include "FuzzTargets.h"

namespace qv::fuzz {

const std::vector<FuzzTarget>& FuzzTargets() {
    static const std::vector<FuzzTarget> targets = {
        {"project_file", FuzzProjectFile},
        {"comment_csv", FuzzCommentCsv},
        {"model_note_files", FuzzModelAndNoteFiles},
        {"pz_dat", FuzzPzFile},
        {"comfile_ini", FuzzComFile},
        {"qorven_ini", FuzzQorvenIni},
        {"link_replies", FuzzLinkReplies},
        {"ladder_clipboard", FuzzLadderClipboard},
        {"block_readers", FuzzBlockReaders},
        {"sfc_block", FuzzSfcBlock},
        {"fbd_clipboard", FuzzFbdClipboard},
        {"eds_file", FuzzEdsFile},
        {"eds_catalogue", FuzzEdsCatalogue},
        {"network_clipboard", FuzzNetworkClipboard},
        {"file_trailer", FuzzFileTrailer},
    };
    return targets;
}

} // namespace qv::fuzz
