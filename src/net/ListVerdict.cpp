/*
 * Presets the verdict to accepted, then lets the reply override it.
 */
#include "net/ListVerdict.h"

#include "net/ServerReply.h"

bool ListVerdict::read(const ServerReply& reply, int& out) {
    out = kAccepted;
    return ServerReply::optionalVerdict(reply.objectAt(0), "return", out);
}
