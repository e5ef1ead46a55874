#pragma once
// The resource module: the library that holds the program's numbered texts
// and text functions (libglossia.so). The application loads it at start-up
// and makes it current before any text is asked for; every text lookup goes
// to the module that is current at that moment.
#include "platform/SharedLibrary.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

inline constexpr const char* kResourceLibraryName = "libglossia.so";

// Loads the library by file name from the executable's folder and makes it
// the current resource module. False with a reason when it cannot be loaded;
// the current module is then left as it was.
bool LoadResourceModule(const std::string& fileName = kResourceLibraryName, std::string* error = nullptr);

LibraryHandle CurrentResourceModule();
void SetCurrentResourceModule(LibraryHandle module);

// A symbol of the current resource module, or null.
void* ResourceSymbol(const char* name);

// The product's name, string 57344 of the resource library: the main
// window's title and the caption of message boxes that bring none.
inline constexpr int32_t kProductNameText = 57344;

// The display language of the current resource module (GlossiaEnglish ...);
// simplified Chinese when there is no module.
int32_t ResourceLanguage();

// The text of string number id from the current resource module, in UTF-8;
// empty when there is no module or no such string.
std::string LoadString(int32_t id);
// The text of string number id in one display language, whatever the
// current language is; empty when there is no module or no such string.
std::string LoadStringIn(int32_t language, int32_t id);

// The text of a dialog's control (control 0: the caption) from the current
// resource module; empty when there is none.
std::string LoadDialogText(int32_t dialog, int32_t control);

// One row of a menu template (see GlossiaMenuItem): depth 0 for the rows of
// the bar or of a context menu; command 0 with a text is a popup, without one
// a separator; the text holds the key shown after a tab.
struct MenuTemplateRow {
    int32_t depth = 0;
    uint32_t command = 0;
    std::string text;
    std::string key;
};
// The rows of menu number menu in the current language; empty when there is
// no module or no such menu.
std::vector<MenuTemplateRow> LoadMenuTemplate(int32_t menu);

struct AcceleratorRow {
    uint32_t command = 0;
    std::string key; // portable key text: "Ctrl+O", "Shift+F10"
};
// The hot keys of an accelerator table; empty when there is none.
std::vector<AcceleratorRow> LoadAcceleratorTable(int32_t table);

} // namespace qv
