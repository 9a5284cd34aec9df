/*
 * Keeps the engine's random generator out of the template's header.
 */
#include "playfield/ListExtensions.h"

#include "platform/core/Random.h"

int ListExtensions::randomBelow(int n) { return platform::Random::range(0, n); }
