/*
 * Lets game code read, change and save preferences through static calls, without being handed a
 * store.
 */
#pragma once
#include <string>
#include <string_view>

namespace platform {

// Declared only: store() returns a reference, so game code including this header does not pull in
// the store's JSON dependency.
class PreferenceStore;

// Game code's view of the running engine's preference store.
class Prefs {
public:
    static int getInt(std::string_view key, int defaultValue = 0);
    static float getFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string getString(std::string_view key, std::string defaultValue = "");
    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    static void setString(std::string_view key, std::string value);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static bool save();

private:
    static PreferenceStore& store();
};

} // namespace platform
