#include "net/ServerWait.h"

#include "core/SaveData.h"
#include "engine/base/Log.h"
#include "net/ReloadCode.h"
#include "net/ReplyLedger.h"

void ServerWait::countReply() {
    if (!ReplyLedger::acceptCount()) {
        engine::log("!!!! a second answer of one request: not counted again");
        return;
    }
    SaveData data;
    data.setnowloadingcnt(data.getnowloadingcnt() + 1);
}

void ServerWait::failReply() {
    SaveData data;
    if (data.getreloadonoff() <= kReloadFailureCeiling) {
        data.setnowloadingcnt(0);
        data.setreloadonoff(RELOAD_FAILED);
    }
}

void ServerWait::start(int code, int replies) {
    SaveData data;
    data.setreloadonoff(RELOAD_NORMAL);
    data.setwhatserverloading(code);
    data.setfullloadingcnt(replies);
    data.setnowloadingcnt(0);
}

void ServerWait::clear() {
    SaveData data;
    data.setreloadonoff(RELOAD_NORMAL);
    data.setwhatserverloading(0);
    data.setnowloadingcnt(0);
    data.setfullloadingcnt(0);
}

void ServerWait::failAnswered(int code, int replies) {
    SaveData data;
    engine::log("!!!! the answer to request %d cannot be acted on (%d): it counts as failed", code,
                data.getserverreturnvalue());
    start(code, replies);
    data.setreloadonoff(RELOAD_GAVE_UP);
}
