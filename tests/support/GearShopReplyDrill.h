/*
 * Feeds one server reply body to the JSON readers and request completions of many net endpoints,
 * so that a caller needs only a string to exercise them. run() hands the raw body to the readers
 * and reports which took it, while complete() wraps it in a response first and hands that to the
 * completions. Both lists, and the steps joined from them by name, are built on first use and kept
 * for the rest of the process. The API objects behind them are kept as well, so whatever state
 * they hold carries over from one body to the next.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "net/BagApi.h"
#include "net/BoddaryApi.h"
#include "net/BooknewApi.h"
#include "net/GearResultHandoff.h"
#include "net/ReturnpostApi.h"
#include "support/OkResponse.h"
#include "support/ReplyStep.h"

// The reply readers and completions of the gear and shop endpoints and of the runner's bag, book
// and lucky-bag objects, by endpoint. Shared by the fuzz target (one endpoint per input: its
// reader and its completion) and the corpus regression test (every reader, every completion).
class GearShopReplyDrill final {
public:
    // The name is the key buildSteps() pairs on. It is a bare pointer and must outlive the list,
    // which the string literals used here do.
    struct Reader {
        const char* name;
        std::function<bool(const std::string&)> read;
    };
    // The name has to equal the endpoint's Reader name exactly, any .php ending included, or
    // buildSteps() gives the two halves separate steps.
    struct Completion {
        const char* name;
        // The response is only borrowed: the caller keeps its own reference until the call
        // returns, as complete() does.
        std::function<void(engine::HttpResponse*)> complete;
        // Counts any reply of status 200, readable or not.
        bool countsEveryReply = false;
    };

    // Each built once.
    static const std::vector<Reader>& readers() {
        static const std::vector<Reader> all = buildReaders();
        return all;
    }
    static const std::vector<Completion>& completions() {
        static const std::vector<Completion> all = buildCompletions();
        return all;
    }
    // One step per endpoint: the reader and the completion of the same name.
    static const std::vector<ReplyStep>& steps() {
        // Building this list fills readers() and completions() if they are still empty, so steps()
        // may be called first. Neither of their builders may call steps() in turn, because
        // re-entering the initialisation of a static is undefined.
        static const std::vector<ReplyStep> all = buildSteps();
        return all;
    }

    // Which readers accepted the body (one bit per reader, in order).
    static unsigned long long run(const std::string& body) {
        // 32 bits would be too few: buildReaders() lists 35 readers, so the last one,
        // boddary3.php, is bit 34. With a 64-bit type a 65th reader would get no bit, since the
        // shifts would have pushed the 1 out.
        unsigned long long accepted = 0;
        unsigned long long bit = 1;
        for (const Reader& reader : readers()) {
            // A refusal does not stop the loop. If only the first reader (gear2) and the third
            // (ganghwagearing2) accept, the result is 1 | 4 = 5.
            if (reader.read(body)) accepted |= bit;
            // Shifted after a refusal too, so a bit's place depends only on the reader's place in
            // the list; inserting a reader in the middle moves the bits of those after it.
            bit <<= 1;
        }
        return accepted;
    }

    static void complete(const std::string& body) {
        // The completions all get this one object in turn, and the local reference keeps it alive
        // until the last has returned.
        const engine::RefPtr<engine::HttpResponse> reply = okResponse(body);
        for (const Completion& completion : completions()) completion.complete(reply.get());
    }

private:
    static std::vector<Reader> buildReaders() {
        // The stored lambdas keep this raw pointer, which stays valid because api() holds its
        // client in a static.
        ReturnpostApi* a = api().get();
        std::vector<Reader> out;
        // The outer lambda may refer to the local list, as it is used only while building. The
        // inner one outlives this function and therefore copies both the client pointer and the
        // member pointer.
        const auto add = [&out, a](const char* name, bool (ReturnpostApi::*read)(const std::string&)) {
            out.push_back({name, [a, read](const std::string& body) { return (a->*read)(body); }});
        };
        add("gear2", &ReturnpostApi::gearpostParseJson);
        add("enhancevalue", &ReturnpostApi::enhancevalueParseJson);
        add("ganghwagearing2", &ReturnpostApi::gearingParseJson);
        add("ganghwagearingbojo2", &ReturnpostApi::gearingbojoParseJson);
        add("presetsetting", &ReturnpostApi::GearRresetSettingParseJson);
        add("booknewtouch", &ReturnpostApi::booknewParseJson);
        add("enhance3", &ReturnpostApi::enhanceParseJson);
        add("merge_stuff2", &ReturnpostApi::enhanceMergyParseJson);
        add("deenhance2", &ReturnpostApi::deenhanceParseJson);
        add("ganghwaplus3", &ReturnpostApi::ganghwaplusParseJson);
        add("ganghwaminus2", &ReturnpostApi::ganghwaminusParseJson);
        add("gear_upgrade2", &ReturnpostApi::gearUpgradeParseJson);
        add("cristalgangwha2", &ReturnpostApi::CristalGanWhaParseJson);
        add("cristalsegong2", &ReturnpostApi::CristalSegongParseJson);
        add("cristalseperate2", &ReturnpostApi::CristalSeperateParseJson);
        add("crisatalgetstep", &ReturnpostApi::GetCristralStepParseJson);
        add("cristalmultiseperate2", &ReturnpostApi::SetMultiCristralSepParseJson);
        add("cristalallgangwha", &ReturnpostApi::CristalAllGanWhaParseJson);
        add("cristalallsegong", &ReturnpostApi::CristalAllSegongParseJson);
        add("gacha2", &ReturnpostApi::gachaParseJson);
        add("csdia", &ReturnpostApi::diaCsParseJson);
        add("diashop", &ReturnpostApi::diashopParseJson);
        // The daily video's completion reads its reply with the purchase report's reader.
        add("adsgift", &ReturnpostApi::diashopParseJson);
        add("diause", &ReturnpostApi::diauseParseJson);
        add("equip_ad2", &ReturnpostApi::dailyEquipVideoParseJson);
        add("postbox", &ReturnpostApi::postboxgetParseJson);
        add("postboxget2", &ReturnpostApi::postgetParseJson);
        add("dailyrewardget", &ReturnpostApi::DailyRewardGetListParseJson);
        add("dailyrewardset", &ReturnpostApi::DailyRewardSetListParseJson);
        add("packagecheck", &ReturnpostApi::packagecheckParseJson);
        add("levelpassget", &ReturnpostApi::levelpassgetParseJson);
        add("levelpassmyinfo", &ReturnpostApi::levelpassmyinfoParseJson);
        // These three belong to other classes, so add() cannot take them. Their lambdas fetch the
        // object when called, which creates it on first use and not while the list is built. The
        // .php ending keeps booknewtouch.php apart from the client's own booknewtouch.
        out.push_back({"bag.php", [](const std::string& body) { return bag()->ParseJson(body); }});
        out.push_back({"booknewtouch.php", [](const std::string& body) { return book()->ParseJson(body); }});
        out.push_back({"boddary3.php", [](const std::string& body) { return bundle()->ParseJson(body); }});
        return out;
    }

    static std::vector<Completion> buildCompletions() {
        ReturnpostApi* a = api().get();
        std::vector<Completion> out;
        // Each completion is followed by what the reveal screens read of the hand-off it wrote.
        const auto add = [&out, a](const char* name, void (ReturnpostApi::*complete)(engine::HttpResponse*),
                                   bool countsEveryReply = false) {
            out.push_back({name,
                           [a, complete](engine::HttpResponse* r) {
                               (a->*complete)(r);
                               // Runs whatever the completion made of the reply, so after one that
                               // wrote nothing it reads what the hand-off already held.
                               revealHandOff();
                           },
                           countsEveryReply});
        };
        add("gear2", &ReturnpostApi::gearpostRequestCompleted);
        add("enhancevalue", &ReturnpostApi::enhancevaluepostRequestCompleted);
        add("ganghwagearing2", &ReturnpostApi::gearingpostCompleted);
        add("ganghwagearingbojo2", &ReturnpostApi::gearingbojopostCompleted);
        add("presetsetting", &ReturnpostApi::GearRresetSettingRequestCompleted);
        add("booknewtouch", &ReturnpostApi::booknewpostRequestCompleted);
        add("enhance3", &ReturnpostApi::enhancepostCompleted);
        add("deenhance2", &ReturnpostApi::deenhancepostCompleted);
        add("ganghwaplus3", &ReturnpostApi::ganghwapluspostRequestCompleted);
        add("ganghwaminus2", &ReturnpostApi::ganghwaminuspostRequestCompleted);
        add("gear_upgrade2", &ReturnpostApi::gearUpgradeRequestCompleted);
        add("cristalgangwha2", &ReturnpostApi::CristalGanWhaRequestCompleted);
        add("cristalsegong2", &ReturnpostApi::CristalSegongRequestCompleted);
        add("cristalseperate2", &ReturnpostApi::CristalSeperateRequestCompleted);
        add("crisatalgetstep", &ReturnpostApi::GetCristralStepRequestCompleted);
        add("cristalmultiseperate2", &ReturnpostApi::SetMultiCristralSepRequestCompleted);
        add("cristalallgangwha", &ReturnpostApi::CristalAllGanWhaRequestCompleted);
        add("cristalallsegong", &ReturnpostApi::CristalAllSegongRequestCompleted);
        add("gacha2", &ReturnpostApi::gachapostCompleted);
        // No reader has this name, so its step has a null reader. The reverse case is
        // merge_stuff2, a reader without a completion.
        add("event_check2", &ReturnpostApi::periodicEventCheckCompleted);
        add("csdia", &ReturnpostApi::diaCsCompleted);
        add("diashop", &ReturnpostApi::diashoppostCompleted);
        add("diause", &ReturnpostApi::diausepostCompleted);
        add("adsgift", &ReturnpostApi::dailyVideoCompleted);
        add("equip_ad2", &ReturnpostApi::dailyEquipVideoCompleted);
        add("postbox", &ReturnpostApi::postboxgetRequestCompleted);
        add("postboxget2", &ReturnpostApi::postgetpostRequestCompleted);
        add("dailyrewardget", &ReturnpostApi::DailyRewardGetListRequestCompleted);
        add("dailyrewardset", &ReturnpostApi::DailyRewardSetListRequestCompleted);
        add("packagecheck", &ReturnpostApi::packagecheckRequestCompleted);
        add("levelpassget", &ReturnpostApi::levelpassgetRequestCompleted);
        add("levelpassmyinfo", &ReturnpostApi::levelpassmyinfoRequestCompleted);
        // Added without add(), so the hand-off is not read after these three.
        out.push_back({"bag.php", [](engine::HttpResponse* r) { bag()->GetRequestCompleted(r); }});
        out.push_back({"booknewtouch.php", [](engine::HttpResponse* r) { book()->GetRequestCompleted(r); }});
        out.push_back({"boddary3.php", [](engine::HttpResponse* r) { bundle()->postCompleted(r); }});
        return out;
    }

    // The reveal screens' readings of the gear-result hand-off, with the book rule they share.
    static void revealHandOff() {
        // Read again on each call, so the draw and reward cards follow the category saved at that
        // moment.
        const int category = SaveData().getgardeptouchcnt();
        // The readings do not depend on which endpoint replied: a gacha2 reply goes through the
        // compose and de-enhance cards too.
        GearResultHandoff::markFound(GearResultHandoff::composeCards());
        GearResultHandoff::markFound(GearResultHandoff::deEnhanceCards());
        GearResultHandoff::markFound(GearResultHandoff::drawCards(category, 0, GearResultHandoff::kDrawSlots));
        GearResultHandoff::markFound(GearResultHandoff::rewardCards(category, GearResultHandoff::kRewardCards));
        GearResultHandoff::mergeRows();
    }

    static std::vector<ReplyStep> buildSteps() {
        std::vector<ReplyStep> out;
        // Readers go in first and in order, so step i is reader i for the first 35 steps. The
        // completion stays null unless the loop below finds one of the same name.
        for (const Reader& reader : readers()) out.push_back({reader.name, reader.read, nullptr});
        for (const Completion& completion : completions()) {
            bool paired = false;
            for (ReplyStep& step : out) {
                // Compared as std::string because == on two const char* would compare addresses.
                // The search does not stop at a match, and a second completion of the same name
                // would replace the first, so names must be unique within each list.
                if (std::string(step.name) == completion.name) {
                    step.complete = completion.complete;
                    paired = true;
                }
            }
            // As the lists stand, 34 of the 35 completions find their reader and event_check2 is
            // appended, which makes 36 steps. Whoever runs a step has to check that the half it
            // wants is not null.
            if (!paired) out.push_back({completion.name, nullptr, completion.complete});
        }
        return out;
    }

    static const std::shared_ptr<ReturnpostApi>& api() {
        static const std::shared_ptr<ReturnpostApi> client = ReturnpostApi::create();
        return client;
    }
    static const std::shared_ptr<BagApi>& bag() {
        // The bag.php reader and completion share this object, so whatever ParseJson() leaves in
        // it is still there when GetRequestCompleted() runs.
        static const std::shared_ptr<BagApi> object = std::make_shared<BagApi>();
        return object;
    }
    static const std::shared_ptr<BooknewApi>& book() {
        static const std::shared_ptr<BooknewApi> object = std::make_shared<BooknewApi>();
        return object;
    }
    static const std::shared_ptr<BoddaryApi>& bundle() {
        static const std::shared_ptr<BoddaryApi> object = std::make_shared<BoddaryApi>();
        return object;
    }
};
