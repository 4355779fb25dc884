#include "net/ListVerdict.h"

#include "net/ServerReply.h"

int ListVerdict::of(const ServerReply& reply) { return ServerReply::intOf(reply.objectAt(0), "return", kAccepted); }
