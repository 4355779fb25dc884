#include "net/GuildRequestCodes.h"

#include "net/RequestDispatch.h"

void GuildRequestCodes::addTo(RequestDispatch& /*dispatch*/) {
    // The branches of this family go here, one dispatch.add per code (see RequestDispatch.h).
}
