/*
 * Keeps the engine's random generator out of the template's header.
 */
#include "playfield/ChanceUtility.h"

#include "platform/core/Random.h"

std::int32_t ChanceUtility::drawBelow(std::int32_t total) { return platform::Random::range(0, total); }
