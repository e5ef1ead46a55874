/*
 * Keeps one process-wide handle to the current resource library and answers text, menu and hot key
 * requests through functions it looks up there by name. The lookup is repeated on each request, so
 * a newly set module serves the next call without anything to refresh. Results are copied into
 * strings and rows owned by the caller, and a missing function gives an empty result or, for the
 * language, a default.
 */
#include "platform/ResourceModule.h"

#include "glossia/Glossia.h"

#include <atomic>

namespace qv {

namespace {
std::atomic<LibraryHandle> g_resourceModule{nullptr};
using LoadStringFn = const char* (*)(int32_t);
using DialogTextFn = const char* (*)(int32_t, int32_t);
using LoadMenuFn = const GlossiaMenuItem* (*)(int32_t, int32_t*);
using LoadAcceleratorsFn = const GlossiaAccelerator* (*)(int32_t, int32_t*);

// Building a std::string from a null pointer is undefined, so null becomes an empty text here.
std::string TextOrEmpty(const char* text) {
    return text != nullptr ? std::string(text) : std::string();
}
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
// Only swaps the handle: the previous module is not closed, and the new one is not checked.
void SetCurrentResourceModule(LibraryHandle module) {
    g_resourceModule.store(module);
}

void* ResourceSymbol(const char* name) {
    return LibrarySymbol(CurrentResourceModule(), name);
}

int32_t ResourceLanguage() {
    using GetLanguageFn = int32_t (*)();
    // The cast is unchecked, here and in the loaders below: the function type must match the
    // library's exported signature exactly.
    auto get = reinterpret_cast<GetLanguageFn>(ResourceSymbol("GlossiaGetLanguage"));
    return get != nullptr ? get() : GlossiaSimplifiedChinese;
}

std::string LoadStringIn(int32_t language, int32_t id) {
    using LoadStringInFn = const char* (*)(int32_t, int32_t);
    auto load = reinterpret_cast<LoadStringInFn>(ResourceSymbol("GlossiaLoadStringIn"));
    return load != nullptr ? TextOrEmpty(load(language, id)) : std::string();
}

std::string LoadString(int32_t id) {
    auto load = reinterpret_cast<LoadStringFn>(ResourceSymbol("GlossiaLoadString"));
    if (load == nullptr) return {};
    return TextOrEmpty(load(id));
}

std::string LoadDialogText(int32_t dialog, int32_t control) {
    auto load = reinterpret_cast<DialogTextFn>(ResourceSymbol("GlossiaDialogText"));
    return load != nullptr ? TextOrEmpty(load(dialog, control)) : std::string();
}

// The rows stay in one flat list in the library's order; nesting is carried by depth alone, so
// reordering them would change the menu.
std::vector<MenuTemplateRow> LoadMenuTemplate(int32_t menu) {
    std::vector<MenuTemplateRow> rows;
    auto load = reinterpret_cast<LoadMenuFn>(ResourceSymbol("GlossiaLoadMenu"));
    if (load == nullptr) return rows;
    // Starting from 0 means that a function which leaves the count untouched yields no rows.
    int32_t count = 0;
    const GlossiaMenuItem* items = load(menu, &count);
    for (int32_t i = 0; items != nullptr && i < count; ++i)
        rows.push_back(
            {items[i].depth, items[i].command, TextOrEmpty(items[i].text), TextOrEmpty(items[i].key)});
    return rows;
}

std::vector<AcceleratorRow> LoadAcceleratorTable(int32_t table) {
    std::vector<AcceleratorRow> rows;
    auto load = reinterpret_cast<LoadAcceleratorsFn>(ResourceSymbol("GlossiaLoadAccelerators"));
    if (load == nullptr) return rows;
    int32_t count = 0;
    const GlossiaAccelerator* keys = load(table, &count);
    // A null table ends the loop before its first element is read, whatever the count says.
    for (int32_t i = 0; keys != nullptr && i < count; ++i)
        rows.push_back({keys[i].command, TextOrEmpty(keys[i].key)});
    return rows;
}

} // namespace qv
