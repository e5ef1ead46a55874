// The C exports of the resource library. No exception leaves them: a text
// that cannot be found is the empty text.
#include "glossia/Glossia.h"
#include "glossia/MenuTemplates.h"
#include "glossia/Tables.h"

namespace {

// The default language is read afresh at each call, so a lookup without one uses the language in
// force at that moment. The table is passed as a function rather than a reference so that building
// it on first use happens inside the try.
const char* Lookup(const glossia::TextTable& (*table)(), int32_t key,
                   int32_t language = glossia::CurrentLanguage()) {
    try {
        const char* text = table().Find(key, language);
        return text != nullptr ? text : "";
    } catch (...) { // out of memory while gathering a table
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
const char* GlossiaLoadStringIn(int32_t language, int32_t id) {
    // An unknown language makes Find return null, which Lookup turns into the empty text.
    return Lookup(glossia::StringTable, id, language);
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
const char* GlossiaOperandDescription(int32_t operandRow) {
    return Lookup(glossia::OperandTextTable, operandRow);
}

const char* GlossiaDialogText(int32_t dialog, int32_t control) {
    // DialogTextKey keeps only the low 16 bits of the control, so without this check control 65536
    // would give the caption stored under control 0. The upper limit on the dialog keeps the
    // packed key from turning negative.
    if (dialog <= 0 || dialog > 0x7FFF || control < 0 || control > 0xFFFF) return "";
    return Lookup(glossia::DialogTextTable, glossia::DialogTextKey(dialog, control));
}

const GlossiaMenuItem* GlossiaLoadMenu(int32_t menu, int32_t* count) {
    try {
        return glossia::MenuRows(menu, glossia::CurrentLanguage(), count);
    } catch (...) { // out of memory while gathering the texts
        // MenuRows stores the row count before it gathers the texts, so after an exception count
        // may already hold a number that no longer goes with the null result.
        if (count) *count = 0;
        return nullptr;
    }
}

const GlossiaAccelerator* GlossiaLoadAccelerators(int32_t table, int32_t* count) {
    // No try is needed: the rows are constant data, and finding them allocates nothing.
    return glossia::AcceleratorRows(table, count);
}

} // extern "C"
