#include "net/PlayRequestCodes.h"

#include "net/RequestDispatch.h"

void PlayRequestCodes::addTo(RequestDispatch& /*dispatch*/) {
    // The branches of this family go here, one dispatch.add per code (see RequestDispatch.h).
}
