// The C exports of the resource library. No exception leaves them: a text
// that cannot be found is the empty text.
#include "glossia/Glossia.h"
#include "glossia/Tables.h"

namespace {

const char* Lookup(const glossia::TextTable& (*table)(), int32_t key) {
    try {
        const char* text = table().Find(key, glossia::CurrentLanguage());
        return text != nullptr ? text : "";
    } catch (...) { // out of memory while converting a table
        return "";
    }
}

} // namespace

extern "C" {

int32_t GlossiaSetLanguage(int32_t language) {
    return glossia::SetCurrentLanguage(language) ? 1 : 0;
}
int32_t GlossiaGetLanguage(void) {
    return glossia::CurrentLanguage();
}
int32_t GlossiaCodePage(void) {
    return glossia::CodePageOfLanguage(glossia::CurrentLanguage());
}

const char* GlossiaLoadString(int32_t id) {
    return Lookup(glossia::StringTable, id);
}

const char* FindKindStr(int32_t group) {
    return Lookup(glossia::GroupNameTable, group);
}
const char* FindstrDescription(int32_t code) {
    return Lookup(glossia::DescriptionTable, code);
}
const char* FindInstructionTip(int32_t code) {
    return Lookup(glossia::TipTable, code);
}
const char* FindLadErrorStr(int32_t error) {
    return Lookup(glossia::LadderErrorTable, error);
}
const char* FindBooleanErrStr(int32_t error) {
    return Lookup(glossia::BooleanErrorTable, error);
}
const char* FindSFCErrStr(int32_t error) {
    return Lookup(glossia::SfcErrorTable, error);
}
const char* FindModelTypeStr(int32_t modelCode) {
    return Lookup(glossia::ModelNameTable, modelCode);
}

} // extern "C"
