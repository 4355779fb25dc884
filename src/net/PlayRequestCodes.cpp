/*
 * Ties request codes to the calls that send them. addTo registers a branch under each code, and a
 * branch reads its arguments from SaveData when it runs, not when it is registered. Whoever starts
 * a request must therefore store its values first, as startArenaRefresh does before it starts the
 * wait. Several codes share the same stored fields, so a value left by one request is what the
 * next one sends unless it is set again.
 */
#include "net/PlayRequestCodes.h"

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "net/PostmanApi.h"
#include "net/RequestClients.h"
#include "net/RequestDispatch.h"
#include "net/RequestHandoff.h"
#include "net/ServerWait.h"

namespace {

// GameManager::lobbyMode of the cross-server town.
constexpr int kCrossServerTown = 1;

// Gives several codes one branch, so requests that are sent alike have a single definition.
void add(RequestDispatch& dispatch, std::initializer_list<int> codes, const RequestDispatch::Branch& branch) {
    for (const int code : codes) dispatch.add(code, branch);
}

// The end of a campaign stage, reported to the page of its difficulty; no other difficulty
// has a page.
void fireStageEnd(RequestClients& clients) {
    // A SaveData made on the spot sees what another one stored: startArenaRefresh writes through a
    // temporary, and the branches read through their own.
    const SaveData data;
    ReturnpostApi& api = clients.api();
    switch (data.getnormalstrongcnt()) {
        case 1:
            // Only this page is given serversotangonoff as a fourth value; the other two take the
            // same first three.
            api.gameoverpostRequest(data.getboxeatcnt(), data.getrealtempvalue8(), data.getrealtempvalue9(),
                                    data.getserversotangonoff());
            break;
        case 2:
            api.gameover2postRequest(data.getboxeatcnt(), data.getrealtempvalue8(), data.getrealtempvalue9());
            break;
        case 3:
            api.gameover3postRequest(data.getboxeatcnt(), data.getrealtempvalue8(), data.getrealtempvalue9());
            break;
        default:
            break;
    }
}

void fireRuneUpgrade(RequestClients& clients) {
    const SaveData data;
    int items[6];
    int counts[6];
    // Row 0 of sendskilllun holds the items and row 1 their counts, paired by slot: items[2]
    // belongs to counts[2].
    for (int j = 0; j < 6; ++j) {
        items[j] = data.getsendskilllun(0, j);
        counts[j] = data.getsendskilllun(1, j);
    }
    // All six items go before the six counts, both in slot order; a changed order on one side
    // would pair items with the wrong counts.
    clients.api().skilllunpostRequest(data.getrealtempvalue2(), data.getwhatluncnt(), items[0], items[1], items[2],
                                      items[3], items[4], items[5], counts[0], counts[1], counts[2], counts[3],
                                      counts[4], counts[5]);
}

}  // namespace

// The codes here must match those given to ServerWait::start: startArenaRefresh below starts 56
// and 127, so renumbering either branch means changing it there too.
void PlayRequestCodes::addTo(RequestDispatch& dispatch) {
    // Battle ends.
    dispatch.add(3, [](RequestClients& clients) {
        const SaveData data;
        // The cave report goes through PostmanApi, which writes its own body and stores the
        // reply's verdict in serverreturnvalue.
        clients.client<PostmanApi>().cavepostRequest(data.getcaveboxcnt(), data.getrealtempvalue7());
    });
    dispatch.add(9, [](RequestClients& clients) {
        const SaveData data;
        // Code 101 reads the same two stored fields, so the values for one dungeon must be stored
        // anew before the other is reported.
        clients.api().drahellpostRequest(data.getsenddrahellcode(), RequestHandoff::recordOf(data.getdrahellnowvalue()));
    });
    dispatch.add(12, fireStageEnd);
    dispatch.add(18, [](RequestClients& clients) { clients.api().mirrorendpostRequest(); });
    dispatch.add(101, [](RequestClients& clients) {
        const SaveData data;
        clients.api().dragonRaidEndRequest(data.getsenddrahellcode(),
                                           RequestHandoff::recordOf(data.getdrahellnowvalue()));
    });

    // Quests and the tutorial reward.
    dispatch.add(19, [](RequestClients& clients) { clients.api().questpostRequest(SaveData().getsendtouchcnt()); });
    dispatch.add(46, [](RequestClients& clients) { clients.api().tutorialbosangpostRequest(); });
    dispatch.add(48, [](RequestClients& clients) { clients.api().dayquestinitpostRequest(); });
    dispatch.add(60, [](RequestClients& clients) { clients.api().questAddRequest(8); });
    // Takes the stored recaccessindex, the value PostmanApi sends as user_index; code 997 does the
    // same.
    dispatch.add(998, [](RequestClients& clients) { clients.api().questgetRequest(SaveData().getrecaccessindex()); });

    // Skills.
    dispatch.add(20, fireRuneUpgrade);
    dispatch.add(21,
                 [](RequestClients& clients) { clients.api().skillupgradepostRequest(SaveData().getrealtempvalue2()); });
    dispatch.add(57, [](RequestClients& clients) { clients.api().skilluppostRequest(SaveData().getrealtempvalue2()); });
    dispatch.add(997, [](RequestClients& clients) { clients.api().skillgetRequest(SaveData().getrecaccessindex()); });

    // Tickets and the gold collect.
    dispatch.add(15, [](RequestClients& clients) { clients.api().goldmakepostRequest(); });
    dispatch.add(22,
                 [](RequestClients& clients) { clients.api().ticketCheckpostRequest(SaveData().getsendticketcnt()); });
    // The ticket kind comes from sendvalue1, not from which of the three codes was started.
    add(dispatch, {98, 99, 100}, [](RequestClients& clients) {
        clients.api().ticketusepostRequest(RequestHandoff::ticketKindOf(SaveData().getsendvalue1()));
    });

    // Arenas of this server.
    add(dispatch, {5, 39}, [](RequestClients& clients) {
        const SaveData data;
        clients.api().contentsGetRequest(data.getsendvalue1(), data.getsendvalue2(), data.getsendvalue3());
    });
    dispatch.add(17, [](RequestClients& clients) {
        clients.api().loserecordtouchpostRequest(clients.userIndex(), SaveData().getvspuretouchcnt());
    });
    // Code 56 is the local refresh of startArenaRefresh, which has stored the arena in
    // vspuretouchcnt by then.
    add(dispatch, {23, 56}, [](RequestClients& clients) {
        clients.api().vspurerefreshpostRequest(clients.userIndex(), SaveData().getvspuretouchcnt());
    });

    // Rankings of this server.
    add(dispatch, {37, 38}, [](RequestClients& clients) {
        // The stored ranking comes first and the user index second, the reverse of the arena calls
        // above; the same holds for codes 41 and 42.
        clients.api().rankpostRequest(SaveData().getsendrankcnt(), clients.userIndex());
    });
    add(dispatch, {41, 42}, [](RequestClients& clients) {
        clients.api().drahellmyrankpostRequest(SaveData().getsendrankcnt(), clients.userIndex());
    });

    // Illusion trial, infinite tower, gold mine, test monsters.
    dispatch.add(104, [](RequestClients& clients) { clients.api().illusionEnterRequest(); });
    dispatch.add(105, [](RequestClients& clients) { clients.api().illusionEndRequest(); });
    dispatch.add(109, [](RequestClients& clients) { clients.api().muhanEndListRequest(); });
    dispatch.add(112, [](RequestClients& clients) { clients.api().monsterListRequest(1); });
    dispatch.add(113, [](RequestClients& clients) { clients.api().IllusionRewardListRequest(); });
    dispatch.add(115, [](RequestClients& clients) { clients.api().muhanSotangEndListRequest(); });
    dispatch.add(116, [](RequestClients& clients) { clients.api().GoldMakeEnterListRequest(); });
    dispatch.add(117, [](RequestClients& clients) { clients.api().GoldMakeLevelUpListRequest(); });

    // Across servers.
    dispatch.add(127, [](RequestClients& clients) {
        clients.api().worldvspurerefreshpostRequest(clients.userIndex(), SaveData().getvspuretouchcnt());
    });
    // Sends the same three stored values as codes 5 and 39, but to the cross-server request.
    add(dispatch, {128, 129, 130}, [](RequestClients& clients) {
        const SaveData data;
        clients.api().contentsWorldGetRequest(data.getsendvalue1(), data.getsendvalue2(), data.getsendvalue3());
    });
    dispatch.add(131, [](RequestClients& clients) { clients.api().worldEnterGetRequest(); });
    // Codes 132, 134, 135, 136 and 137 all send whatrankcnt, so it has to be set for the request
    // about to start.
    dispatch.add(132, [](RequestClients& clients) { clients.api().worldrankpostRequest(SaveData().getwhatrankcnt()); });
    dispatch.add(134, [](RequestClients& clients) { clients.api().worldVsEndRequest(SaveData().getwhatrankcnt()); });
    dispatch.add(135, [](RequestClients& clients) { clients.api().worldBuyTiketRequest(SaveData().getwhatrankcnt()); });
    dispatch.add(136,
                 [](RequestClients& clients) { clients.api().worldloserecordpostRequest(SaveData().getwhatrankcnt()); });
    dispatch.add(137, [](RequestClients& clients) { clients.api().worldBattlepostRequest(SaveData().getwhatrankcnt()); });
    add(dispatch, {138, 139}, [](RequestClients& clients) { clients.api().worldtoppostRequest(); });
    dispatch.add(144, [](RequestClients& clients) { clients.api().worldraidinfopostRequest(); });
    dispatch.add(145, [](RequestClients& clients) { clients.api().worldraidtiketpostRequest(); });
}

// Outside the cross-server town, startArenaRefresh(2) stores 2 and starts code 56, whose branch
// then posts the refresh with the user index and that 2.
void PlayRequestCodes::startArenaRefresh(int arena) {
    // Stored before the wait starts, because the branches of 56 and 127 read the arena from here
    // when they fire.
    SaveData().setvspuretouchcnt(arena);
    if (GameManager::getInstance()->lobbyMode == kCrossServerTown) {
        // The second argument is the number of replies the wait expects, so it has to change with
        // what the request sends.
        ServerWait::start(127, 1);
    } else {
        ServerWait::start(56, 2);
    }
}
