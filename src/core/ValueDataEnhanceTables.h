#pragma once

// Balance tables of the +level enhancement.
namespace valuedata {

// Success percent of the step from +level 0 to 8 to the next.
inline constexpr int kEnhanceRate[9] = {90, 70, 50, 30, 10, 7, 5, 3, 1};

// Stone slots a step needs, by star 1 to 7 and target +level 1 to 9.
inline constexpr int kStoneSlots[7][9] = {
    {1, 1, 1, 1, 1, 2, 2, 2, 2},
    {2, 2, 2, 2, 2, 3, 3, 3, 3},
    {3, 3, 3, 3, 3, 3, 3, 3, 3},
    {3, 3, 3, 3, 3, 3, 3, 3, 3},
    {3, 3, 3, 3, 3, 3, 3, 3, 3},
    {3, 3, 3, 3, 3, 3, 3, 3, 3},
    {3, 3, 3, 3, 3, 3, 3, 3, 3},
};

// Stone materials (second bag) of the three slots, 0 for a slot without stone, by target +level 1 to 9.
using StoneSteps = int[9][3];

// Codes 1 to 25, by star 1 to 5.
inline constexpr StoneSteps kStonesByStar[5] = {
    {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {2, 1, 0}, {3, 1, 0}, {4, 2, 0}, {3, 5, 0}},  // star 1
    {{1, 6, 0}, {5, 7, 0}, {8, 3, 0}, {9, 7, 0}, {2, 10, 0}, {3, 4, 1}, {6, 2, 7}, {2, 4, 9}, {5, 10, 8}},  // star 2
    {{5, 10, 8}, {6, 11, 10}, {12, 1, 9}, {4, 7, 13}, {14, 11, 2}, {8, 15, 2}, {14, 12, 13}, {10, 11, 15}, {10, 15, 14}},  // star 3
    {{2, 15, 6}, {12, 13, 14}, {1, 11, 9}, {4, 7, 10}, {6, 8, 9}, {1, 6, 11}, {2, 5, 13}, {9, 15, 2}, {9, 12, 4}},  // star 4
    {{3, 13, 16}, {17, 13, 1}, {11, 15, 18}, {5, 6, 19}, {9, 14, 20}, {16, 18, 10}, {19, 20, 7}, {8, 12, 19}, {4, 3, 17}},  // star 5
};

// Codes 26 to 30 take one of two lists.
inline constexpr StoneSteps kStonesListA = {{17, 21, 12}, {11, 22, 23}, {15, 20, 24}, {2, 8, 25}, {26, 27, 7}, {3, 11, 28}, {17, 22, 26}, {1, 3, 29}, {11, 23, 30}};
inline constexpr StoneSteps kStonesListB = {{14, 17, 21}, {22, 15, 2}, {3, 18, 23}, {5, 8, 24}, {19, 20, 25}, {22, 23, 14}, {21, 19, 25}, {23, 24, 5}, {17, 20, 26}};
// Whether codes 26 to 30 take list A: for auxiliary gear (category 4) and for the other categories.
inline constexpr bool kStonesListAAuxiliary[5] = {false, false, true, false, true};
inline constexpr bool kStonesListAOther[5] = {true, false, true, false, false};

// Codes 31 to 35.
inline constexpr StoneSteps kStonesStar7 = {{31, 32, 33}, {32, 33, 34}, {33, 34, 35}, {34, 35, 31}, {35, 31, 32},
                                            {31, 33, 34}, {32, 34, 35}, {31, 32, 35}, {32, 33, 35}};

// Diamonds per +level given back when a gear is lowered to +0, by star 1 to 7.
inline constexpr int kLowerRefund[7] = {10, 50, 100, 300, 500, 1000, 5000};

}  // namespace valuedata
