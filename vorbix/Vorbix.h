#pragma once
// The exports of the conversion library. C linkage and plain 32-bit integers
// and byte strings only, so any caller can bind them by name; the header
// compiles as C as well as C++.
#ifdef __cplusplus
#include <cstdint>
#else
#include <stdint.h>
#endif

#if defined(VORBIX_BUILDING)
#define VORBIX_API __attribute__((visibility("default")))
#else
#define VORBIX_API
#endif

#ifdef __cplusplus
namespace qv {
class CSerial; // the link class of the link library, portwick/CSerial.h
}
using VorbixLink = qv::CSerial;
extern "C" {
#else
typedef struct VorbixLink VorbixLink;
#endif

// Validates and encodes one statement in comma form (MOV,K10,D0; "ASC "
// statements keep their blanks). Writes the code text, four hexadecimal
// digits per word, NUL-terminated, into codeText (200 bytes suffice).
// Result: word count (1 or more); 0 operand or syntax error; -1 unknown or
// excluded mnemonic or invalid interrupt label; -2 no mnemonic field.
VORBIX_API int32_t ParseBooleanStatement(const char* statement, char* codeText);

// The same result as ParseBooleanStatement: the statement's program steps.
VORBIX_API int32_t GetInstSetNum(const char* statement);

// Decodes the code words of one statement, given as one nibble (0-15) per
// byte, four per word, into its blank-separated text (text: at least 100
// bytes). Result: 0 decoded into a statement that ParseBooleanStatement
// accepts in the current mode; -1 a device outside its map or the mode's
// ranges, an unlisted two-word word, or an operand the statement does not
// take; -2 a code not in the tables or not in the mode, or no words. The text
// is written only for 0.
VORBIX_API int32_t CodeToBoolean(const uint8_t* nibbles, int32_t wordCount, char* text);

// Encodes a statement file and writes it to the controller over the caller's
// link: 1 written; 0 failed (nothing sent when the file is refused); -3 a line
// holds only white space before its comment.
VORBIX_API int32_t WriteProToPLC(const char* fileName, VorbixLink* link);

// Reads the first code words of the program and writes their statements to
// fileName: 1 done; 0 failed, also when a word there decodes to no statement
// (the file then holds the statements that did).
VORBIX_API int32_t ReadProFromPLC(const char* fileName, VorbixLink* link);

// The model-series mode: 0 base, 1 7319, 2 QH, 3 VB8, 4 MV200, 5 MV300 (5 at
// load). The setters answer 1.
VORBIX_API int32_t ChangeModeSerial(int32_t mode);
VORBIX_API int32_t GetModeSerial(void);
VORBIX_API int32_t ChangeQHFlag(int32_t flag);
VORBIX_API int32_t GetQHFlag(void);
VORBIX_API int32_t ChangeVB8Flag(int32_t flag);
VORBIX_API int32_t GetVB8Flag(void);
VORBIX_API int32_t Set7319Flag(int32_t flag);
VORBIX_API int32_t Get7319Flag(void);

#ifdef __cplusplus
}
#endif
