/*
 * Forwards static calls to a preference store that is looked up anew each time, so nothing here
 * holds on to an engine that may have ended.
 */
#include "storage/Prefs.h"

#include "core/Engine.h"
#include "storage/PreferenceStore.h"

namespace platform {

// Values set while no engine runs go to idle and are not carried over to the store of an engine
// started later. Having no file, idle reports its saves as successful without writing.
PreferenceStore& Prefs::store() {
    if (Engine* e = Engine::current()) return e->preferences();
    static PreferenceStore idle; // no engine: an in-memory store that nothing reads back
    return idle;
}

int Prefs::getInt(std::string_view key, int d) { return store().getInt(key, d); }
float Prefs::getFloat(std::string_view key, float d) { return store().getFloat(key, d); }
std::string Prefs::getString(std::string_view key, std::string d) { return store().getString(key, std::move(d)); }
void Prefs::setInt(std::string_view key, int v) { store().setInt(key, v); }
void Prefs::setFloat(std::string_view key, float v) { store().setFloat(key, v); }
void Prefs::setString(std::string_view key, std::string v) { store().setString(key, std::move(v)); }
bool Prefs::hasKey(std::string_view key) { return store().hasKey(key); }
void Prefs::deleteKey(std::string_view key) { store().deleteKey(key); }
bool Prefs::save() { return store().save(); }

} // namespace platform
