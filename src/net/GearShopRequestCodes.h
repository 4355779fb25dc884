#pragma once

class RequestDispatch;

// The request codes of the gear, enhancement, crystals, materials, the book, the shop, purchases, mail, video rewards, events, passes and daily rewards endpoints.
class GearShopRequestCodes final {
public:
    static void addTo(RequestDispatch& dispatch);
};
