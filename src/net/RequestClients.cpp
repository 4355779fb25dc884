/*
 * Runs a code's branch inside a ledger scope and reports through one flag whether any code reached
 * on the way had no branch or was refused.
 */
#include "net/RequestClients.h"

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "net/ReplyLedger.h"
#include "net/RequestDispatch.h"

RequestClients::RequestClients() : m_ledger(ReplyLedger::create()) {}

RequestClients::~RequestClients() = default;

bool RequestClients::dispatch(int code) {
    m_userIndex = SaveData().getrecaccessindex();
    GameManager::getInstance()->currentUserIndex = m_userIndex;
    ReplyLedger::DispatchScope scope(m_ledger, code);
    // Cleared once per dispatch and also set by nested fires, so a branch that ignores the result
    // of fire still makes dispatch answer false.
    m_missing = false;
    fire(code);
    return !m_missing;
}

bool RequestClients::fire(int code) {
    const RequestDispatch::Branch* branch = RequestDispatch::getInstance().find(code);
    if (!branch) {
        engine::log("!!!! request code %d has no dispatch branch", code);
        m_missing = true;
        return false;
    }
    (*branch)(*this);
    return true;
}

void RequestClients::refuse(int code, const char* why) {
    engine::log("!!!! request code %d not sent: %s", code, why);
    m_missing = true;
}
