#pragma once
// The main frame's commands that move the project's device comments to and
// from a comment file and empty them. Each acts on the project comment store
// of the open document and does nothing without one; the caller marks the
// project modified and shows the comments anew when the comments changed.
#include "document/CommentCsvImport.h"

#include <cstdint>
#include <string>

namespace qv {

class CControllerModel;
class ProjectDocument;

namespace CommentFileCommandId {
enum : int32_t {
    ImportComments = 33013,
    ClearComments = 33015,
    // The export has an id of its own: 33014 is the firmware update.
    ExportComments = 33040,
};
}

// The file chooser's filter for comment files.
std::string CommentFileFilter();

// Asks for a file to write, then exports; false when cancelled or failed.
bool OnExportComments(ProjectDocument* doc);
// Asks for a file to read, then imports that file, as named, with the
// model's device ranges; true when the import changed the comments. 'ask'
// is asked which code page a file is in whose lines do not tell.
bool OnImportComments(ProjectDocument* doc, const CControllerModel& model,
                      const CommentFileCodePageQuestion& ask = {});
// Asks (Yes, No, Cancel) and empties the comments on Yes; true when there
// were comments to empty.
bool OnClearComments(ProjectDocument* doc);

} // namespace qv
