#pragma once
#include "economy/BigValue.h"

// Anything a ball damages: the pieces of a figure and the cubes.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void doDamage(const BigValue& damageAmount) = 0;
};
