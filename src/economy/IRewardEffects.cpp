/*
 * Keeps the shared effects component and casts it to the interface; an empty reference gives null.
 */
#include "economy/IRewardEffects.h"

platform::Ref<platform::Component> IRewardEffects::Instance;

IRewardEffects* IRewardEffects::current() { return dynamic_cast<IRewardEffects*>(Instance.get()); }
