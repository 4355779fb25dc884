#pragma once

namespace engine {
class Scene;
}  // namespace engine

// The card-reveal scenes the draws lead to, each behind one function that names its caller,
// so that a draw names its way on in one place. A reveal that is not in the game yet logs
// "!!!! <caller> -> <Screen>: not in the game yet" and answers what the player goes back to
// instead (a new hall, or nothing for the pushed reveals, whose popup then stays up).
class GachaLinks final {
public:
    GachaLinks() = delete;

    // Replacing the running scene after a granted draw (GachaOneScene, GachaScene) and after a
    // tutorial draw (TutorialGachaOneScene); each answers a new hall while it is not built.
    static engine::Scene* oneResult(const char* caller);
    static engine::Scene* tenResult(const char* caller);
    static engine::Scene* tutorialResult(const char* caller);
    // The hall itself, as the reveals' close buttons and the result scenes' exits replace with.
    static engine::Scene* hall();
    // Pushed over the popup that drew: the lucky bag's ShopCardScene and the periodic event's
    // EventCardScene in draw mode. Answers whether a scene was pushed.
    static bool pushLuckyBagResult(const char* caller);
    static bool pushEventResult(const char* caller);

    // Replaces the running scene with `scene` (nothing when it is null).
    static void replaceWith(engine::Scene* scene);
};
