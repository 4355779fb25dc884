#pragma once

namespace engine {
class Scene;
}  // namespace engine

// The card-reveal scenes the draws lead to, each behind one function, so that a draw names its
// way on in one place. A reveal that cannot be built answers the hall instead (or, for the
// pushed reveals, nothing: the popup that drew stays up).
class GachaLinks final {
public:
    GachaLinks() = delete;

    // Replacing the running scene after a granted draw (GachaOneScene, GachaScene) and after a
    // tutorial draw (TutorialGachaOneScene).
    static engine::Scene* oneResult();
    static engine::Scene* tenResult();
    static engine::Scene* tutorialResult();
    // The hall itself, as the reveals' close buttons and back key replace with.
    static engine::Scene* hall();
    // Pushed over the popup that drew: the lucky bag's ShopCardScene and the periodic event's
    // EventCardScene in draw mode. Answers whether a scene was pushed.
    static bool pushLuckyBagResult();
    static bool pushEventResult();

    // Replaces the running scene with `scene` (nothing when it is null).
    static void replaceWith(engine::Scene* scene);
};
