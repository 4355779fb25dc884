// A numbered family read through ReplyFamily gives what ServerReply::intOf gives for every key,
// wherever the object's members stand in the family and whatever else the object holds.
#include "net/ReplyFamily.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "PreparedResponse.h"
#include "net/NumberedKey.h"
#include "net/ReplyTree.h"
#include "net/ServerReply.h"

namespace {

struct FamilyCase {
    const char* name;
    const char* object;            // element 0 of the reply
    std::map<int, int> expected;   // "v<n>" read with fallback -1; every other n reads -1
};

class Families : public ::testing::TestWithParam<FamilyCase> {};

void expectFamily(const Json::Value& object, const FamilyCase& c) {
    ReplyFamily byKey(object), byNumber(object);
    for (int n = 0; n < 200; ++n) {
        const auto it = c.expected.find(n);
        const int expected = it == c.expected.end() ? -1 : it->second;
        EXPECT_EQ(byKey.intOf(NumberedKey("v", n, false), -1), expected) << n;
        EXPECT_EQ(byNumber.intOfNumbered("v", n, false, -1), expected) << n;
    }
}

}  // namespace

TEST_P(Families, ReadEveryKeyAsTheObjectHoldsIt) {
    const FamilyCase& c = GetParam();
    const std::string body = std::string("[") + c.object + "]";
    prepared_reply::onBothReadings(body, [&](const ServerReply& reply) {
        expectFamily(reply.objectAt(0), c);
        expectFamily(reply.objectAt(1), FamilyCase{"", "", {}});
    });
}

INSTANTIATE_TEST_SUITE_P(
    Objects, Families,
    ::testing::Values(FamilyCase{"FirstEntries", R"({"v0":1,"v1":"2","v2":3})", {{0, 1}, {1, 2}, {2, 3}}},
                      FamilyCase{"LastEntries", R"({"v199":"6","v198":5})", {{198, 5}, {199, 6}}},
                      FamilyCase{"NullAndTextMembers", R"({"v3":null,"v4":"x","v7":4})", {{7, 4}}},
                      FamilyCase{"OtherMembersToo", R"({"count":6,"v5":9,"w5":1})", {{5, 9}}},
                      FamilyCase{"KeyNamedTwice", R"({"v1":1,"v1":2,"v9":3})", {{1, 2}, {9, 3}}},
                      FamilyCase{"PastTheIntRange", R"({"v0":99999999999,"v150":"-99999999999"})",
                                 {{0, INT_MAX}, {150, INT_MIN}}},
                      FamilyCase{"NoMembers", "{}", {}}),
    [](const ::testing::TestParamInfo<FamilyCase>& info) { return std::string(info.param.name); });

// A value that is no object has no members: every key reads its fallback.
TEST(Families, AValueThatIsNoObjectReadsTheFallback) {
    for (const Json::Value& value : {Json::Value(), Json::Value(3), Json::Value(Json::arrayValue)}) {
        ReplyFamily family(value);
        EXPECT_EQ(family.intOf("v0", -4), -4);
    }
}
