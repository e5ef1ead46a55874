#pragma once
// The resource library's exports. Every text is a NUL-terminated byte string
// in the code page of the display language (936 for simplified Chinese and
// English, 950 for traditional Chinese). Texts belong to the library and stay
// valid for the life of the process, also after the language is switched.
// An unknown number gives an empty text, never a null pointer.
#include <stdint.h>

#define GLOSSIA_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

enum { GlossiaSimplifiedChinese = 0, GlossiaEnglish = 1, GlossiaTraditionalChinese = 2 };

// Selects the display language; 1 when done, 0 (language unchanged) for a
// value that names no language.
GLOSSIA_EXPORT int32_t GlossiaSetLanguage(int32_t language);
GLOSSIA_EXPORT int32_t GlossiaGetLanguage(void);
// The code page of the current language's texts: 936 or 950.
GLOSSIA_EXPORT int32_t GlossiaCodePage(void);

// The string-table text with this number.
GLOSSIA_EXPORT const char* GlossiaLoadString(int32_t id);

// Display name of an instruction group 0 to 20.
GLOSSIA_EXPORT const char* FindKindStr(int32_t group);
// One-line description of an instruction, by instruction code.
GLOSSIA_EXPORT const char* FindstrDescription(int32_t code);
// The instruction's format text: the mnemonic, then one short name per
// operand, separated by single blanks (the pin labels of its block).
GLOSSIA_EXPORT const char* FindInstructionTip(int32_t code);
// Error texts of the ladder checks and edits, the IL checks and the SFC checks.
GLOSSIA_EXPORT const char* FindLadErrorStr(int32_t error);
GLOSSIA_EXPORT const char* FindBooleanErrStr(int32_t error);
GLOSSIA_EXPORT const char* FindSFCErrStr(int32_t error);
// The model name of a controller model code.
GLOSSIA_EXPORT const char* FindModelTypeStr(int32_t modelCode);

#ifdef __cplusplus
}
#endif
