// The run of one guild reply case (the cases are in the family files beside this one).
#include "GuildReplyCase.h"

TEST_P(GuildReplies, StoreWhatTheReplyCarries) {
    const GuildReplyCase& c = GetParam();
    c.prepare();
    answer(c.path, c.reply == "<500>" ? Reply::withStatus(500) : Reply::ok(c.reply));
    auto api = ReturnpostApi::create();
    c.send(*api);
    ASSERT_GE(http->requests().size(), 1u);
    EXPECT_EQ(http->requests().front().url, page(c.path));
    deliver();
    EXPECT_EQ(data.getnowloadingcnt(), c.counted);
    EXPECT_EQ(data.getreloadonoff(), c.counted > 0 ? 0 : 999);
    EXPECT_EQ(http->requests().size(), c.sent);
    c.check();
}
