/*
 * Builds fades whose end opacity is fixed at 0, and reverses them into a FadeIn of equal duration.
 */
#include "engine/director/actions/FadeOut.h"

#include "engine/director/actions/FadeIn.h"

namespace engine {

FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration)); }

FadeOut* FadeOut::clone() const { return create(m_duration); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(m_duration); }

}  // namespace engine
