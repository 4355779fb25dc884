#include "net/RequestDispatch.h"

#include "engine/base/Log.h"
#include "net/AccountRequestCodes.h"
#include "net/GearShopRequestCodes.h"
#include "net/GuildRequestCodes.h"
#include "net/PlayRequestCodes.h"

RequestDispatch& RequestDispatch::getInstance() {
    static RequestDispatch dispatch;
    return dispatch;
}

RequestDispatch::RequestDispatch() {
    AccountRequestCodes::addTo(*this);
    PlayRequestCodes::addTo(*this);
    GearShopRequestCodes::addTo(*this);
    GuildRequestCodes::addTo(*this);
}

void RequestDispatch::add(int code, Branch branch) {
    if (!branch) return;
    if (!m_branches.emplace(code, std::move(branch)).second) {
        engine::log("!!!! request code %d registered twice: the first branch stays", code);
    }
}

void RequestDispatch::addSentOnce(int code, Branch branch) {
    m_sentOnce.insert(code);
    add(code, std::move(branch));
}

const RequestDispatch::Branch* RequestDispatch::find(int code) const {
    const auto found = m_branches.find(code);
    return found == m_branches.end() ? nullptr : &found->second;
}
