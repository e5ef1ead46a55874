// Writes a small project file (the first model, a ladder main program and an
// IL program "Pump") for the tests that start the real program on it.
//
//   qorven_make_project <path>
#include "compile/InstallCompileHooks.h"
#include "core/controller/ControllerModel.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "platform/ResourceModule.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <path>\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!qv::LoadResourceModule(qv::kResourceLibraryName, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    qv::InstallCompileHooks();
    qv::ProjectDocument document;
    document.mainProgramKind = qv::ProgramKind::Ladder;
    if (!document.OnNewDocument() || document.InsertNewProgram(0, "Pump", 2) < 0) return 1;
    qv::ProjectRecords records;
    return document.WriteProjectFile(argv[1], records) ? 0 : 1;
}
