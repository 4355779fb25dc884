/*
 * Builds one table of branches on first use, filled by the family registrations, and answers
 * lookups from it. Codes 0 to 1023 index a vector and others a hash map, so add and find must
 * split the range alike.
 */
#include "net/RequestDispatch.h"

#include "engine/base/Log.h"
#include "engine/resources/BackgroundLoader.h"
#include "net/AccountRequestCodes.h"
#include "net/GearShopRequestCodes.h"
#include "net/GuildRequestCodes.h"
#include "net/PlayRequestCodes.h"

RequestDispatch& RequestDispatch::getInstance() {
    static RequestDispatch dispatch;
    return dispatch;
}

void RequestDispatch::makeAhead() {
    // The families' registrations touch nothing but the map, and the first use waits for the
    // construction when it is still running.
    engine::BackgroundLoader::getInstance().post([] { getInstance(); });
}

RequestDispatch::RequestDispatch() : m_direct(kDirectCodes) {
    AccountRequestCodes::addTo(*this);
    PlayRequestCodes::addTo(*this);
    GearShopRequestCodes::addTo(*this);
    GuildRequestCodes::addTo(*this);
}

void RequestDispatch::add(int code, Branch branch) {
    // An empty function is how a free slot is recognised, so an empty branch is dropped here,
    // unlogged.
    if (!branch) return;
    bool added = false;
    if (code >= 0 && code < kDirectCodes) {
        Branch& slot = m_direct[static_cast<std::size_t>(code)];
        if (!slot) {
            slot = std::move(branch);
            added = true;
        }
    } else {
        // Codes such as -1 or 1024 land here; emplace leaves an existing entry alone and answers
        // false.
        added = m_others.emplace(code, std::move(branch)).second;
    }
    if (!added) engine::log("!!!! request code %d registered twice: the first branch stays", code);
}

void RequestDispatch::addSentOnce(int code, Branch branch) {
    m_sentOnce.insert(code);
    add(code, std::move(branch));
}

// The pointer survives later registrations: m_direct keeps its size, and unordered_map does not
// move its elements on insertion.
const RequestDispatch::Branch* RequestDispatch::find(int code) const {
    if (code >= 0 && code < kDirectCodes) {
        const Branch& slot = m_direct[static_cast<std::size_t>(code)];
        return slot ? &slot : nullptr;
    }
    const auto found = m_others.find(code);
    return found == m_others.end() ? nullptr : &found->second;
}
