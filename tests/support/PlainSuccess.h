#pragma once

// The reply a scripted server gives a page no test scripted: a plain success as every page
// takes it, the verdict 1 in each of the elements the readers look at, and the count of an
// empty gear list (a list without its count is no list).
inline constexpr const char* kPlainSuccess = R"([{"return":1},{"return":1},{"return":1,"count":0}])";
