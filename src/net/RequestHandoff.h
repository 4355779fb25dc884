#pragma once

#include <cstdint>

// The arguments the request runner derives from the hand-off values (SaveData sendvalue1 ...
// drahellnowvalue) before it passes them to a request. The other hand-off values go to their
// requests unchanged, read when the branch fires.
class RequestHandoff final {
public:
    // The ticket kind a ticket use (codes 98 to 100) sends for sendvalue1: 1 arena 8, 2 pure
    // arena 9, 3 5, 4 mirror 4, 5 hell 6, 101 stage 1, 102 cave 2, 103 sweep 3, 104 guild tower
    // 7, 105 cave sweep and illusion 10, 106 tower 11; any other value 0.
    static int ticketKindOf(int sendValue1);

    // A battle's score as the end reports send it: cut toward zero. A score that is no number
    // gives 0, and one beyond the 64-bit range stops at its ends.
    static int64_t recordOf(double score);
    // The highest score or rank a reply may hand a result screen: far past any battle's, and
    // far enough from the int64 ends that the screens' differences of two never overflow.
    static constexpr int64_t kMostRecord = 1'000'000'000'000'000;
};
