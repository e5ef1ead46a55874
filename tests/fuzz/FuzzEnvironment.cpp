#include "FuzzEnvironment.h"

#include "compile/InstallCompileHooks.h"
#include "core/controller/ControllerModel.h"
#include "core/controller/ModelFamilies.h"
#include "core/services/ResourceStrings.h"
#include "platform/File.h"
#include "support/FakeVorbix.h"
#include "support/ModelCodes.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"

#include <memory>

namespace qv::fuzz {

namespace {

struct FuzzProcessState {
    // The readers of FBD networks create their blocks through the element
    // classes the program installs at start-up.
    FuzzProcessState() { InstallCompileHooks(); }

    test::ScopedFakeVorbix vorbix;
    std::unique_ptr<test::ScriptedUiServices> ui;
    test::TempDir folder;
};

FuzzProcessState& FuzzState() {
    static FuzzProcessState state;
    return state;
}

} // namespace

void PrepareFuzzEnvironment() {
    FuzzProcessState& state = FuzzState();
    // A fresh set of message boxes per input, so their record never grows.
    state.ui.reset();
    state.ui = std::make_unique<test::ScriptedUiServices>();
    SetResourceStringProvider([](int32_t id) { return "#" + std::to_string(id); });
    CurrentModel().SetModelCode(test::kMv300Code);
    CurrentModel().SetModelMode(ModelModeOf(test::kMv300Code));
}

std::string WriteFuzzFile(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = FuzzState().folder.File(name);
    WriteFileAtomically(path, std::string(reinterpret_cast<const char*>(data), size));
    return path;
}

uint32_t FuzzWord(const uint8_t* data, size_t size, size_t offset) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        if (offset + i < size) value |= uint32_t(data[offset + i]) << (8 * i);
    return value;
}

} // namespace qv::fuzz
