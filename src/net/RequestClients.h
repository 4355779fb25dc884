#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "net/ReturnpostApi.h"

class ReplyLedger;

// The clients through which one request runner fires its code: its own ReturnpostApi and the
// small request objects of the endpoint families (BagApi, BooknewApi, ...), each made on first
// use and living as long as the runner (and, through their requests, until their replies have
// run). A branch of the dispatch reaches them here:
//
//     clients.api().introrankpostRequest();
//     clients.client<BagApi>().GetRequest(clients.userIndex());
class RequestClients final {
public:
    RequestClients();
    ~RequestClients();
    RequestClients(const RequestClients&) = delete;
    RequestClients& operator=(const RequestClients&) = delete;

    ReturnpostApi& api() const { return *m_api; }
    const std::shared_ptr<ReturnpostApi>& sharedApi() const { return m_api.shared(); }

    // The request object of type T of this runner, made (default-constructed, shared) on first use.
    template <class T>
    T& client() {
        std::shared_ptr<void>& slot = m_clients[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }
    // The same, as the shared reference a request may keep until its completion has run.
    template <class T>
    std::shared_ptr<T> sharedClient() {
        client<T>();
        return std::static_pointer_cast<T>(m_clients[std::type_index(typeid(T))]);
    }

    // The user index read at the start of the current dispatch.
    int userIndex() const { return m_userIndex; }

    // Fires the requests of a code (one call of the runner's dispatch): reads recaccessindex once
    // as the user index (also into GameManager::currentUserIndex) and runs the code's branch.
    // Requests that the runner already has answers for are not sent again. False when the code,
    // or a code its branch fires, has no branch.
    bool dispatch(int code);

    // For branches made of other codes' branches (the full load fires the book, bag, quest and
    // skill reads of their own codes): runs the branch of that code; false when it has none.
    bool fire(int code);

    // For a branch that may not send in this build: nothing is sent, and the runner ends the
    // wait as a failure at once, as for a code without a branch. Logged with the reason.
    void refuse(int code, const char* why);

    const std::shared_ptr<ReplyLedger>& ledger() const { return m_ledger; }

private:
    ReturnpostApi::Holder m_api;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_clients;
    std::shared_ptr<ReplyLedger> m_ledger;
    int m_userIndex = 0;
    bool m_missing = false;
};
