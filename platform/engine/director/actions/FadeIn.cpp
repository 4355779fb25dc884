/*
 * Builds fades whose end opacity is fixed at 255, and reverses them into a FadeOut of equal
 * duration.
 */
#include "engine/director/actions/FadeIn.h"

#include "engine/director/actions/FadeOut.h"

namespace engine {

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }

FadeIn* FadeIn::clone() const { return create(m_duration); }

FadeTo* FadeIn::reverse() const { return FadeOut::create(m_duration); }

}  // namespace engine
