// The ways the explorer met each page in: a page that spends, grants or reports is met after its
// sendings failed when a later sending of the same request is answered, and pressed over when the
// back key comes while one of its requests is out; counts for every page, a reading apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explore/PageWays.h"

namespace {

// Plays short runs of sendings, answers and back presses into a PageWays and checks the names it
// says were reached, then its counts. A request is known by its page and key: noteSent() puts it
// out, noteHandedOver() ends that sending and says whether it was answered, and noteBack() in
// between presses over it. In these plays the last argument of noteSent() is true just where the
// reply is then handed over as failed. takeReached() empties the list it returns, so a second call
// finds nothing.
TEST(PageWays, MeetsASpendingPageInEachWayAsItsRequestsGo) {
    const struct {
        const char* name;
        void (*play)(PageWays&);
        std::vector<std::string> reached;
    } cases[] = {
        {"answered at once",
         [](PageWays& w) {
             w.noteSent("diause", "k1", false);
             w.noteHandedOver("diause", "k1", true);
         },
         {"page:diause"}},
        {"failed, then its re-send answered",
         [](PageWays& w) {
             w.noteSent("diause", "k1", true);
             w.noteHandedOver("diause", "k1", false);
             w.noteSent("diause", "k1", false);
             w.noteHandedOver("diause", "k1", true);
         },
         {"page:diause", "page:diause failed and answered"}},
        {"failed, and another request of the page answered",
         [](PageWays& w) {
             w.noteSent("diause", "k1", true);
             w.noteHandedOver("diause", "k1", false);
             // The failure belongs to k1, so an answer to k2 does not count as a failed request
             // answered later.
             w.noteSent("diause", "k2", false);
             w.noteHandedOver("diause", "k2", true);
         },
         {"page:diause"}},
        {"the back key while it is out",
         [](PageWays& w) {
             w.noteSent("diause", "k1", false);
             // k1 is sent and not yet handed over, so the press counts; its name comes first in
             // the list because the page's own follows with the answer.
             w.noteBack();
             w.noteHandedOver("diause", "k1", true);
         },
         {"page:diause pressed over", "page:diause"}},
        {"the back key after its answer",
         [](PageWays& w) {
             w.noteSent("diause", "k1", false);
             w.noteHandedOver("diause", "k1", true);
             w.noteBack();
         },
         {"page:diause"}},
        {"a page that spends nothing in each way",
         [](PageWays& w) {
             w.noteSent("gear2", "k1", true);
             w.noteHandedOver("gear2", "k1", false);
             w.noteSent("gear2", "k1", false);
             w.noteBack();
             w.noteHandedOver("gear2", "k1", true);
         },
         {}},
        {"a report without a key, pressed over",
         [](PageWays& w) {
             w.noteSent("caveend", "", false);
             w.noteBack();
             w.noteHandedOver("caveend", "", true);
             // Nothing is out any more, so this second press adds no name.
             w.noteBack();
         },
         {"page:caveend pressed over", "page:caveend"}},
        {"a nickname's change, which takes diamonds, failed and then answered",
         [](PageWays& w) {
             w.noteSent("uservalue", "k1", true);
             w.noteHandedOver("uservalue", "k1", false);
             w.noteSent("uservalue", "k1", false);
             w.noteHandedOver("uservalue", "k1", true);
         },
         {"page:uservalue", "page:uservalue failed and answered"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PageWays ways;
        c.play(ways);
        // The order is compared too: a name reached earlier must stand earlier.
        EXPECT_EQ(ways.takeReached(), c.reached);
        EXPECT_TRUE(ways.takeReached().empty()) << "each name once";
    }
}

// One request is sent three times: two sendings fail, so the second and the third are retries,
// which makes 2; the third is both pressed over and answered, 1 of each.
TEST(PageWays, CountsEachPageSentAnsweredFailedRetriedAndPressedOverAReadingApart) {
    PageWays ways;
    ways.noteSent("ticketcheck3", "k1", true);
    ways.noteHandedOver("ticketcheck3", "k1", false);
    ways.noteSent("ticketcheck3", "k1", true);
    ways.noteHandedOver("ticketcheck3", "k1", false);
    ways.noteSent("ticketcheck3", "k1", false);
    ways.noteBack();
    ways.noteHandedOver("ticketcheck3", "k1", true);
    // The flag marks the sending as the page's reading, which gets a summary line marked (read)
    // and leaves the page itself still lacking its ways.
    ways.noteSent(PageWays::pageOf("booknewtouch", true), "", false);
    ways.noteHandedOver(PageWays::pageOf("booknewtouch", true), "", true);
    EXPECT_EQ(ways.summary(),
              (std::vector<std::string>{
                  "page booknewtouch (read): sent 1, answered 1, failed 0, retried 0, pressed over 0",
                  "page ticketcheck3 (spends, grants or reports): sent 3, answered 1, failed 2, retried 2, pressed over 1"}));
    EXPECT_FALSE(ways.lacks("ticketcheck3", PageWays::Way::AnsweredAfterFailing));
    EXPECT_FALSE(ways.lacks("ticketcheck3", PageWays::Way::PressedOver));
    EXPECT_TRUE(ways.lacks("booknewtouch", PageWays::Way::PressedOver)) << "its reading is no look";
    EXPECT_FALSE(ways.lacks("gear2", PageWays::Way::PressedOver)) << "a page that spends nothing lacks nothing";
}

}  // namespace
