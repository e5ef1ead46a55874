#pragma once
// The resource library's exports: the program's numbered texts and the eight
// number-to-text functions, in three display languages.
//
// Texts. Every text is a NUL-terminated UTF-8 string in the current display
// language. A text that has no English or traditional Chinese
// form is given in its simplified Chinese wording. Texts belong to the
// library: the caller never frees or changes them, and they stay valid, at
// the same address, for the life of the process, also after the language is
// switched. A number that has no text gives the empty text "", never a null
// pointer.
//
// Threads. Every export may be called from any thread. Each language's texts
// are gathered from the library's source on the first request in that
// language and kept; the language is one process-wide value.
//
// Failures. No exception leaves an export; running out of memory while
// gathering the texts gives the empty text.
#include <stdint.h>

#define GLOSSIA_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

// The display languages. Simplified Chinese is selected when the library is
// loaded.
enum { GlossiaSimplifiedChinese = 0, GlossiaEnglish = 1, GlossiaTraditionalChinese = 2 };

// Selects the display language for every later request (of any thread).
// language: one of the three values above. Result: 1 when done; 0 for any
// other value, and the language stays as it was.
GLOSSIA_EXPORT int32_t GlossiaSetLanguage(int32_t language);
// Result: the current display language, 0 to 2.
GLOSSIA_EXPORT int32_t GlossiaGetLanguage(void);
// Result: the code page of the current language, 950 for traditional Chinese
// and 936 otherwise: the one a new project's texts are written in. The texts
// themselves are UTF-8 in every language.
GLOSSIA_EXPORT int32_t GlossiaCodePage(void);

// The string table: messages, captions and labels of the program by their
// number (61447 to 63161, not every number used), and the strings of menu
// and toolbar commands under their command number (32735 to 57643): a status
// prompt, a line feed and the command's short name; 57344 is the product's
// name. Some hold printf
// conversions (%s, %d) that the caller fills in. Result: the text, "" for a
// number without one.
GLOSSIA_EXPORT const char* GlossiaLoadString(int32_t id);
// The same text in a given display language, whatever the current language
// is: for texts that a file may hold as any
// language wrote them (the page-number field of the print settings).
// language: one of the three display languages. Result: the text; "" for a
// number without one or any other language.
GLOSSIA_EXPORT const char* GlossiaLoadStringIn(int32_t language, int32_t id);

// Dialog texts: the caption (control 0) and the texts of a dialog's controls,
// by dialog number and control number. Texts of a dialog that have no control
// of their own (labels, group frames, list column headings) are numbered from
// 0xE000 up in the dialog's order. dialog: 1 to 32767; control: 0 to 65535.
// Result: the text; "" for a pair without one.
GLOSSIA_EXPORT const char* GlossiaDialogText(int32_t dialog, int32_t control);

// One row of a menu template, in menu order. A row at depth d belongs to the
// nearest row above it at depth d - 1, which is a popup.
typedef struct GlossiaMenuItem {
    int32_t depth;    // 0: a popup of the menu bar (or an item of a context menu)
    uint32_t command; // the command number; 0 for a popup or a separator
    const char* text; // the item's text, with its & mnemonic and, after a tab,
                      // the key it shows; "" for a separator, and for a command
                      // that shows its short name from the string table
    const char* key;  // the key shown beside a short name ("Ctrl+Y"), else ""
} GlossiaMenuItem;
// The rows of menu number menu (the menu bars 128 and 129, the context menus)
// in the current language. count receives the number of rows, 0 for a number
// without a menu. Result: the rows, owned by the library and valid for the
// life of the process; null when count is 0.
GLOSSIA_EXPORT const GlossiaMenuItem* GlossiaLoadMenu(int32_t menu, int32_t* count);

// One hot key of an accelerator table: the command and its key in portable
// form ("Ctrl+O", "Shift+F10", "Ctrl+Shift+Del"), the same in every language.
typedef struct GlossiaAccelerator {
    uint32_t command;
    const char* key;
} GlossiaAccelerator;
// The hot keys of accelerator table number table. count receives their
// number, 0 for a number without a table. Result: as for GlossiaLoadMenu.
GLOSSIA_EXPORT const GlossiaAccelerator* GlossiaLoadAccelerators(int32_t table, int32_t* count);

// The display name of an instruction group (the catalogue's group column).
// group: 0 to 20. Result: the name; "" for any other number.
GLOSSIA_EXPORT const char* FindKindStr(int32_t group);
// The one-line description of an instruction. code: the catalogue code of a
// mnemonic row; the 32-bit and pulse forms have codes and descriptions of
// their own (96 "16-bit move" MOV, 99 "32-bit move (pulse)" DMOVP). Result:
// the description; "" for a code that is no catalogue code.
GLOSSIA_EXPORT const char* FindstrDescription(int32_t code);
// The format text of an instruction. code: as for FindstrDescription.
// Result: the mnemonic, then one short name per operand (the pin labels of
// its block), separated by single blanks: "MOV S D", "OUT D K" (the coil and
// its preset), "NOP". The same ASCII text in every language; "" for a code
// that is no catalogue code.
GLOSSIA_EXPORT const char* FindInstructionTip(int32_t code);
// The text of an error code of the ladder checks and edits (FindLadErrorStr),
// of the IL editor and checks (FindBooleanErrStr) and of the SFC chart checks
// and edits (FindSFCErrStr). error: the code the check reported. Result: the
// message; "" for a code without one.
GLOSSIA_EXPORT const char* FindLadErrorStr(int32_t error);
GLOSSIA_EXPORT const char* FindBooleanErrStr(int32_t error);
GLOSSIA_EXPORT const char* FindSFCErrStr(int32_t error);
// The name of a controller model. modelCode: the model code that the
// controller reports and the project stores. Result: the name, the same in
// every language and spelt byte for byte as in the model description files
// (the program turns a chosen name back into its code by comparing the two);
// "" for a code that names no model.
GLOSSIA_EXPORT const char* FindModelTypeStr(int32_t modelCode);
// The description of an operand ("Source data (16-bit)", "Bit device to
// set"), shown in the instruction help. operandRow: the operand's row in the
// instruction catalogue's operand table, 0 to 1079. Result: the description;
// "" for any other number.
GLOSSIA_EXPORT const char* GlossiaOperandDescription(int32_t operandRow);

#ifdef __cplusplus
}
#endif
