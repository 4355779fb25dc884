#pragma once

// The reward table the illusion's entry shows, as SaveData getrecgameover(column, reward) reads
// it: six columns (type, value, the four gear grades) of five rewards, which each reward reply
// writes whole.
class IllusionRewardTable final {
public:
    static constexpr int kRewards = 5;
    static constexpr int kColumns = 6;

    // rows[reward][column] into [column][reward], reward by reward, as single writes would.
    static void store(const int (&rows)[kRewards][kColumns]);

    IllusionRewardTable() = delete;
};
