#include "net/GearShopRequestCodes.h"

#include "net/RequestDispatch.h"

void GearShopRequestCodes::addTo(RequestDispatch& /*dispatch*/) {
    // The branches of this family go here, one dispatch.add per code (see RequestDispatch.h).
}
