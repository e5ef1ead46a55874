#pragma once
// A project document of a given model for the parameter tests: the base
// unit of the model's row and name, an empty chain.
#include "core/controller/ControllerModelTable.h"
#include "core/controller/ModelFamilies.h"
#include "core/services/ModelNames.h"
#include "core/services/ProjectModified.h"
#include "document/ModuleAddresses.h"
#include "document/ProjectDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qv::test {

inline std::unique_ptr<ProjectDocument> ParamsDocument(int32_t modelCode) {
    CControllerModel model;
    model.SetModelCode(modelCode);
    model.SetModelMode(ModelModeOf(modelCode));
    auto doc = std::make_unique<ProjectDocument>(model);
    doc->AdoptControllerModel(modelCode, false);
    doc->SetModelName(ModelNameOfCode(modelCode));
    return doc;
}

inline std::vector<int32_t> KindsOf(const ProjectDocument& doc) {
    std::vector<int32_t> kinds;
    for (const ExpansionModule& m : doc.modules)
        kinds.push_back(m.kind);
    return kinds;
}

// Counts the project-modified marks while it lives.
struct ModifiedMarks {
    ModifiedMarks() {
        SetProjectModifiedHandler([this] { ++count; });
    }
    ~ModifiedMarks() { SetProjectModifiedHandler({}); }
    int count = 0;
};

} // namespace qv::test
