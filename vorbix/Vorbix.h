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

// Every function is safe to call from any thread: the only state is the
// model-series mode below, and it is read once per call.

// ParseBooleanStatement: validates and encodes one statement.
//   statement  the statement in comma form, NUL-terminated: mnemonic and
//              operands separated by commas (MOV,K10,D0); "ASC " statements
//              keep their blanks. Null gives -2.
//   codeText   receives the code text, four hexadecimal digits per word,
//              NUL-terminated (200 bytes suffice); written only for a result
//              of 1 or more; may be null to validate only.
// Result: the word count (1 or more); 0 an operand or syntax error, or a
// device outside the current mode's ranges; -1 an unknown mnemonic, one the
// current mode excludes, or an invalid interrupt label; -2 no mnemonic field.
VORBIX_API int32_t ParseBooleanStatement(const char* statement, char* codeText);

// GetInstSetNum: the program steps of a statement, with the same argument and
// results as ParseBooleanStatement (no code text is written).
VORBIX_API int32_t GetInstSetNum(const char* statement);

// CodeToBoolean: decodes the code words of one statement into its text.
//   nibbles    the words, one nibble (0-15) per byte, four per word, most
//              significant first; only wordCount words are read.
//   wordCount  the number of words given (1 or more).
//   text       receives the blank-separated statement, NUL-terminated (at
//              least 100 bytes); written only for a result of 0.
// Result: 0 decoded into a statement that ParseBooleanStatement accepts in the
// current mode; -1 a device outside its map or the mode's ranges, an unlisted
// two-word word, or an operand the statement does not take; -2 a code not in
// the tables or not in the mode, no words, or a null argument.
VORBIX_API int32_t CodeToBoolean(const uint8_t* nibbles, int32_t wordCount, char* text);

// WriteProToPLC: encodes a statement file and writes it into the controller.
//   fileName   a text file of statements in blank form, one a line, lines
//              ending in CR LF; "//" starts a comment. At most 65,536 bytes.
//   link       the caller's link (portwick/CSerial.h); when it is not open it
//              is opened on COM1 at 19,200 baud. Null gives 0.
// The whole file is encoded before the first frame, so a refused file sends
// nothing. Result: 1 written; 0 failed (the file cannot be read or is too
// large, a statement is refused, the program exceeds 16,384 words, or the
// link failed or a reply was wrong); -3 a line holds only white space before
// its comment.
VORBIX_API int32_t WriteProToPLC(const char* fileName, VorbixLink* link);

// ReadProFromPLC: reads the first code words of the controller's program and
// writes their statements to a file.
//   fileName   created or truncated; one statement a line, lines end in CR LF.
//   link       as for WriteProToPLC. Null arguments give 0.
// The transfer is always closed on the controller. Result: 1 done; 0 failed:
// the link failed or a reply was wrong, the file cannot be written, or a word
// decodes to no statement (the file then holds the statements that did).
VORBIX_API int32_t ReadProFromPLC(const char* fileName, VorbixLink* link);

// The model-series mode that encoding and decoding follow: 0 base, 1 7319,
// 2 QH, 3 VB8, 4 MV200, 5 MV300 (5 when the library is loaded).
// ChangeModeSerial sets any mode. A flag setter with a non-zero flag selects
// its mode (QH 2, VB8 3, 7319 1); with zero it returns to the base mode only
// when its own mode is the current one. The setters answer 1. GetModeSerial
// gives the mode; each flag getter 1 when its mode is the current one, else 0.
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
