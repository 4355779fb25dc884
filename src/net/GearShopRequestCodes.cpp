/*
 * Ties the request codes for gear, crystals, gacha, purchases, mail and rewards to the calls that
 * send them. addTo only registers the branches; each runs when its code is dispatched and reads
 * its arguments then, mainly from SaveData, GameManager or the settings store. A screen must
 * therefore set those values before it asks, and they must still hold when the branch runs. Codes
 * that need the same request share one branch. Some branches send nothing in certain states, and
 * what becomes of the wait is then decided in the branch.
 */
#include "net/GearShopRequestCodes.h"

#include <string>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "net/BagApi.h"
#include "net/BoddaryApi.h"
#include "net/BooknewApi.h"
#include "net/CredentialMask.h"
#include "net/PostmanApi.h"
#include "net/RequestClients.h"
#include "net/RequestDispatch.h"
#include "net/SERVER_STATE.h"
#include "net/ServerHelper.h"
#include "net/ServerWait.h"

namespace {

// The mask is a view over a string literal, so its data ends in a null character, which the %s in
// the log call needs.
const char* const kMask = CredentialMask::kMask.data();

// The draw code of a gacha box (1..6) and draw mode (1 single, 2 ten); -1 for a combination
// that draws nothing. Boxes 1 to 4 draw singly for every mode but 2.
int gachaCode(int box, int mode) {
    // Single draws of boxes 1 to 4 take codes 0 to 3 and ten-draws codes 4 to 7: box 3 gives 2 for
    // mode 1 and 6 for mode 2.
    if (box <= 4) return mode == 2 ? box + 3 : box - 1;
    // Boxes 5 and 6 accept modes 1 and 2 alone; box 5 with mode 3 gives -1, which the gacha branch
    // turns into a failed wait.
    if (box == 5) return mode == 1 ? 8 : mode == 2 ? 9 : -1;
    if (box == 6) return mode == 1 ? 10 : mode == 2 ? 11 : -1;
    return -1;
}

// The purchase report of a platform-mail or coupon grant: the product code, no receipts.
void reportGrant(RequestClients& clients, const char* logLine) {
    const SaveData data;
    engine::log("%s", logLine);
    // The two "a" texts fill the places where code 7 passes the stored receipts, and the empty
    // text the place of the purchase token.
    clients.api().diashoppostRequest(data.getpopuptouchcnt(), "a", "a", data.getplatformcnt(), "", "diashoporvel3");
}

// The two video rewards share one in-flight flag: while a reward request is out, a second one
// sends nothing and clears the wait, so that its screen stops waiting for it.
void videoReward(RequestClients& clients, bool equipment) {
    SaveData data;
    GameManager* manager = GameManager::getInstance();
    if (manager->videoRequestBusy) {
        data.setreloadonoff(0);
        data.setwhatserverloading(0);
        data.setnowloadingcnt(0);
        data.setfullloadingcnt(0);
        return;
    }
    // Raised before the request goes out. This function never lowers it, so until that happens
    // elsewhere each further video reward, of either kind, ends in the branch above.
    manager->videoRequestBusy = 1;
    if (equipment) {
        engine::log("SERVER_VIDEO_REWARD_FOR_EQUIP_AD start");
        clients.api().dailyEquipVideoRequest(data.getpopuptouchcnt());
    } else {
        engine::log("SERVER_VIDEO_REWARD_FOR_MAIN_SCENE start");
        clients.api().dailyVideoRequest(data.getpopuptouchcnt());
    }
}

}  // namespace

// The branches capture nothing, so no value from the time of registration is kept in them.
void GearShopRequestCodes::addTo(RequestDispatch& dispatch) {
    // ----- Gear list, equip, preset, book -----
    const RequestDispatch::Branch gearList = [](RequestClients& clients) {
        clients.api().gearpostRequest(SaveData().getgardeptouchcnt());
    };
    // Today's attendance.
    dispatch.add(4, [](RequestClients& clients) { clients.client<PostmanApi>().chulsucpostRequest(); });

    dispatch.add(29, gearList);
    dispatch.add(32, gearList);
    dispatch.add(151, gearList);
    // These two codes ask for category 1 whatever category is selected.
    const RequestDispatch::Branch firstCategory = [](RequestClients& clients) { clients.api().gearpostRequest(1); };
    dispatch.add(30, firstCategory);
    dispatch.add(31, firstCategory);
    const RequestDispatch::Branch enhanceValues = [](RequestClients& clients) {
        const SaveData data;
        clients.api().enhancevaluepostRequest(data.getgardeptouchcnt(), data.getenhancestartouchcnt());
    };
    dispatch.add(33, enhanceValues);
    dispatch.add(34, enhanceValues);
    dispatch.add(13, [](RequestClients& clients) {
        const SaveData data;
        clients.api().gearingpostRequest(data.getgeartouchcnt(), data.getgardeptouchcnt(), data.gettempganghwacnt());
    });
    dispatch.add(14, [](RequestClients& clients) {
        // The second argument is realtempvalue3 here, not the selected category as in code 13.
        // GearResultHandoff writes the same slot as a result count, so it must be set anew for
        // this request.
        const SaveData data;
        clients.api().gearingbojopostRequest(data.getgeartouchcnt(), data.getrealtempvalue3(), data.gettempganghwacnt());
    });
    dispatch.add(146, [](RequestClients& clients) { clients.api().GearRresetSettingRequest(); });
    // Asks about one category and gear; the flags of the whole book are read by code 999.
    dispatch.add(25, [](RequestClients& clients) {
        const SaveData data;
        clients.api().booknewpostRequest(data.getgardeptouchcnt(), data.getgeartouchcnt());
    });
    dispatch.add(47, [](RequestClients& clients) { clients.client<BagApi>().GetRequest(clients.userIndex()); });
    dispatch.add(999, [](RequestClients& clients) {
        clients.client<BooknewApi>().GetRequest(SaveData().getrecaccessindex());
    });

    // ----- Enhancement and grade-up -----
    dispatch.add(10, [](RequestClients& clients) {
        const SaveData data;
        // The last argument is realtempvalue4 less one, so a stored 1 goes out as 0. All five
        // weapon slots are sent, whether or not the screen filled them.
        clients.api().enhancepostRequest(data.getrecenhanceweapon(0), data.getrecenhanceweapon(1),
                                         data.getrecenhanceweapon(2), data.getrecenhanceweapon(3),
                                         data.getrecenhanceweapon(4), data.getgardeptouchcnt(),
                                         data.getrealtempvalue4() - 1);
    });
    dispatch.add(6, [](RequestClients& clients) {
        const SaveData data;
        // The gear comes first and the category second, the reverse of code 25, so argument lists
        // cannot be copied between the two.
        clients.api().deenhancepostRequest(data.getgeartouchcnt(), data.getgardeptouchcnt());
    });
    dispatch.add(59, [](RequestClients& clients) {
        const SaveData data;
        clients.api().ganghwapluspostRequest(data.getrecweaponjeryu(), data.gettempganghwacnt(),
                                             data.getrecganghwabagjeryu(0), data.getrecganghwabagjeryu(1),
                                             data.getrecganghwabagjeryu(2));
    });
    dispatch.add(58, [](RequestClients& clients) {
        const SaveData data;
        clients.api().ganghwaminuspostRequest(data.getgeartouchcnt(), data.getgardeptouchcnt(), data.gettempganghwacnt(),
                                              data.getrecgearingcnt());
    });
    dispatch.add(103, [](RequestClients& clients) {
        // The gear is named by the uid held in GameManager, not by the selection in SaveData, so
        // changing the selection alone does not change what is upgraded.
        clients.api().gearUpgradeRequest(GameManager::getInstance()->selectedGearUid);
    });

    // ----- Crystals -----
    dispatch.add(110, [](RequestClients& clients) { clients.api().CristalGanWhaRequest(); });
    dispatch.add(111, [](RequestClients& clients) { clients.api().CristalSegongRequest(); });
    dispatch.add(114, [](RequestClients& clients) { clients.api().CristalSeperateListRequest(); });
    dispatch.add(118, [](RequestClients& clients) { clients.api().GetCristralStepListRequest(); });
    dispatch.add(119, [](RequestClients& clients) { clients.api().SetMultiCristralSepListRequest(); });
    dispatch.add(148, [](RequestClients& clients) { clients.api().CristalAllGanWhaRequest(); });
    dispatch.add(149, [](RequestClients& clients) { clients.api().CristalAllSegongRequest(); });

    // ----- Gacha and the lucky bag -----
    dispatch.add(11, [](RequestClients& clients) {
        const SaveData data;
        // realtempvalue4 is the box and realtempvalue3 the mode. A granted pack overwrites both
        // with its star and a count of 2, so they must be set afresh for each draw.
        const int code = gachaCode(data.getrealtempvalue4(), data.getrealtempvalue3());
        if (code < 0) {
            // No draw for this box and mode: the wait ends as a failed request rather than never.
            engine::log("!!!! gacha box %d has no draw of mode %d", data.getrealtempvalue4(), data.getrealtempvalue3());
            ServerWait::failReply();
            return;
        }
        clients.api().gachapostRequest(code);
    });
    dispatch.add(2, [](RequestClients& clients) { clients.client<BoddaryApi>().postRequest(clients.userIndex()); });

    // ----- Purchases and the diamond spend -----
    dispatch.add(7, [](RequestClients& clients) {
        const SaveData data;
        engine::SettingsStore& store = engine::SettingsStore::getInstance();
        // The receipt texts are credentials: the log shows only that they went.
        engine::log("android nnn %s,%s", kMask, kMask);
        // The product index and both receipts come from the settings store, so they must be saved
        // before this code is requested. An index that was never saved goes out as 0.
        clients.api().diashoppostRequest(store.getInt("KEY_IAP_INDEX", 0), store.getString("savandroidinapp1", ""),
                                         store.getString("savandroidinapp2", ""), data.getplatformcnt(), "", "diashop");
    });
    dispatch.add(50, [](RequestClients& clients) {
        const SaveData data;
        clients.api().diashoppostRequest(data.getpopuptouchcnt(), "a", "a", data.getplatformcnt(), "", "diashop");
    });
    dispatch.add(SERVER_IAP_ORVEL, [](RequestClients& clients) {
        GameManager* manager = GameManager::getInstance();
        // The grant already out answers this wait too.
        if (manager->storePurchaseSending) return;
        const SaveData data;
        engine::log("iapTag start = %d", data.getpopuptouchcnt());
        // Raised before the call, so the test above already holds while the request is on its way.
        // This branch does not lower it again.
        manager->storePurchaseSending = 1;
        engine::log("iapTag SERVER_IAP_ORVEL start");
        clients.api().diashoppostRequest(data.getpopuptouchcnt(), "a", "a", data.getplatformcnt(),
                                         manager->purchaseToken, "diashoporvel3");
    });
    // The diamond, ticket and coupon grants differ here only in their log line; the product code
    // in popuptouchcnt tells the server which one it is.
    dispatch.add(SERVER_REQUEST_DIA, [](RequestClients& clients) { reportGrant(clients, "SERVER_REQUEST_DIA start"); });
    dispatch.add(SERVER_REQUEST_TICKET,
                 [](RequestClients& clients) { reportGrant(clients, "SERVER_REQUEST_TICKET start"); });
    // The popup adds 10000 to the coupon's worth, so a coupon of 300 is reported with product code
    // 10300.
    dispatch.add(SERVER_COUPON, [](RequestClients& clients) { reportGrant(clients, "SERVER_COUPON start"); });
    // The platform's check of the typed coupon, before its report (67).
    dispatch.add(SERVER_COUPON_CHECK, [](RequestClients& clients) {
        ServerHelper* platform = ServerHelper::getInstance();
        // The ban is tested first, so a banned account's coupon is not passed to the platform
        // here, and the request ends through refuse.
        if (platform->bannedUser) return clients.refuse(SERVER_COUPON_CHECK, "the account is banned");
        platform->ConfirmCouponFromOrvel(platform->couponToConfirm);
    });
    // The argument is the spend's code. For the daily buys, 3 for gold and 2 for tickets, the
    // reply can leave its figures in DailyBuyAnswer.
    dispatch.add(8, [](RequestClients& clients) { clients.api().diausepostRequest(SaveData().getwhatsendtouchcnt()); });

    // ----- Video rewards -----
    dispatch.add(SERVER_VIDEO_REWARD_FOR_MAIN_SCENE, [](RequestClients& clients) { videoReward(clients, false); });
    dispatch.add(SERVER_VIDEO_REWARD_FOR_EQUIP_AD, [](RequestClients& clients) { videoReward(clients, true); });

    // ----- Mail -----
    const RequestDispatch::Branch mailbox = [](RequestClients& clients) { clients.api().postboxgetRequest(); };
    dispatch.add(26, mailbox);
    dispatch.add(28, mailbox);
    // The mail is picked by sendpostindex as it stands when the branch runs, so it must not be
    // moved to another mail before then.
    dispatch.add(27, [](RequestClients& clients) { clients.api().postgetpostRequest(SaveData().getsendpostindex()); });

    // ----- Daily rewards, gear packs, level pass -----
    dispatch.add(123, [](RequestClients& clients) { clients.api().DailyRewardGetListRequest(); });
    dispatch.add(124, [](RequestClients& clients) { clients.api().DailyRewardSetListRequest(); });
    // Both pack codes pass whatrankcnt as the argument of the check, so that slot must be set for
    // the pack request first.
    const RequestDispatch::Branch packs = [](RequestClients& clients) {
        clients.api().packagecheckpostRequest(SaveData().getwhatrankcnt());
    };
    dispatch.add(140, packs);
    dispatch.add(SERVER_PACKAGE_TOKEN_CHECK2, packs);
    dispatch.add(142, [](RequestClients& clients) { clients.api().levelpassgetpostRequest(); });
    dispatch.add(143, [](RequestClients& clients) { clients.api().levelpassmyinfopostRequest(); });
}
