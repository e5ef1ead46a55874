/* A C caller of the conversion library: the header compiles as C and the
   exports link and answer by their C names. */
#include "vorbix/Vorbix.h"

#include <stdio.h>
#include <string.h>

int main(void) {
    char code[200] = {0};
    char text[100] = {0};
    const uint8_t nibbles[4] = {2, 0, 0, 0};
    int failures = 0;
    VorbixLink* link = NULL;

    ChangeModeSerial(5);
    if (ParseBooleanStatement("LD,X000", code) != 1 || strcmp(code, "2000") != 0) {
        printf("ParseBooleanStatement: %s\n", code);
        ++failures;
    }
    if (CodeToBoolean(nibbles, 1, text) != 0 || strcmp(text, "LD X000") != 0) {
        printf("CodeToBoolean: %s\n", text);
        ++failures;
    }
    if (GetModeSerial() != 5 || ReadProFromPLC("unused", link) != 0) {
        printf("GetModeSerial or ReadProFromPLC\n");
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
