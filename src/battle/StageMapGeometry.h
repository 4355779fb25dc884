#pragma once

// Where the stage map's pictures have their stage spots: the touch rectangle of every stage, the
// current-stage light of every stage index and the cover picture number of every stage. All
// positions are design points relative to the map origin (wide-screen offset + 64, 10), y upwards.
//
// Difficulties 1 and 2 share one set of rectangles and cover numbers, difficulty 3 has its own;
// the two differ only on the item stages 1, 3, 5, 7 and 10.
class StageMapGeometry final {
public:
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    struct Point {
        int x = 0;
        int y = 0;
    };

    static constexpr int kChapters = 7;
    static constexpr int kStages = 10;
    static constexpr int kStageIndexes = kChapters * kStages;

    // The touch rectangle of stage 1..10 of chapter 1..7 on difficulty 1..3; false (and `out`
    // untouched) for anything outside those ranges.
    static bool stageRect(int difficulty, int chapter, int stage, Rect& out);
    // The light of stage index 1..70 on difficulty 1..3; false (and `out` untouched) otherwise.
    static bool lightPosition(int difficulty, int stageIndex, Point& out);
    // The n of "ButtonCover/mapcover/<chapter>-<n>.png" for stage 1..10; 0 outside.
    static int coverNumber(int difficulty, int stage);

    StageMapGeometry() = delete;
};
