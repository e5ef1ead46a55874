// Built into a shared library that does not link against the link library,
// as the conversion library is: it may reach CSerial only through the
// object's virtual functions, so linking it with --no-undefined shows that
// the header keeps those calls virtual.
#include "portwick/CSerial.h"

extern "C" __attribute__((visibility("default"))) int32_t
SendThroughBasePointer(qv::CSerial* link, const char* port, const uint8_t* request, uint32_t requestLength,
                       uint8_t* reply, uint32_t replyLength) {
    if (!link->IsOpen()) link->InitComm(port, 19200, 8, 0, 2.0f, 2048, 2048);
    return link->CommandSend(request, requestLength, reply, replyLength);
}
