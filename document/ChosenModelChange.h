#pragma once
// The model command's change of model, with or without an open project.
#include "core/controller/ControllerModel.h"
#include "document/ModelChange.h"

#include <string_view>

namespace qv {

class ProjectDocument;
struct ProjectRecords;

// With a project open, the document's change (every check over the project,
// then its base unit brought in line with the new model). Without one only
// the device value tables of records are checked, as ChangeModel does for a
// closed project.
ModelChangeResult ChangeChosenModel(std::string_view modelName, ProjectDocument* document,
                                    const ProjectRecords& records, CControllerModel& model);

} // namespace qv
