#include "platform/ResourceModule.h"

#include <atomic>

namespace qv {

namespace {
std::atomic<LibraryHandle> g_resourceModule{nullptr};
using LoadStringFn = const char* (*)(int32_t);
} // namespace

bool LoadResourceModule(const std::string& fileName, std::string* error) {
    LibraryHandle module = OpenLibraryNextToProgram(fileName, error);
    if (module == nullptr) return false;
    // A module made current before stays loaded: texts and functions taken
    // from it may still be in use.
    g_resourceModule.store(module);
    return true;
}

LibraryHandle CurrentResourceModule() {
    return g_resourceModule.load();
}
void SetCurrentResourceModule(LibraryHandle module) {
    g_resourceModule.store(module);
}

void* ResourceSymbol(const char* name) {
    return LibrarySymbol(CurrentResourceModule(), name);
}

std::string LoadString(int32_t id) {
    auto load = reinterpret_cast<LoadStringFn>(ResourceSymbol("GlossiaLoadString"));
    if (load == nullptr) return {};
    const char* text = load(id);
    return text != nullptr ? std::string(text) : std::string();
}

} // namespace qv
