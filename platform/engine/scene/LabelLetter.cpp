/*
 * Gives a new letter node its code point once creation has succeeded, and draws nothing itself.
 */
#include "engine/scene/LabelLetter.h"

namespace engine {

LabelLetter* LabelLetter::create(char32_t codePoint) {
    LabelLetter* letter = createNode<LabelLetter>();
    if (letter) letter->m_codePoint = codePoint;
    return letter;
}

void LabelLetter::draw(Renderer*, const AffineTransform&) {}

}  // namespace engine
