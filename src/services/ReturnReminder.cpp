/*
 * Prepares notifications at start and on regained focus, and schedules the reminder series on
 * leaving.
 */
#include "services/ReturnReminder.h"

#include "platform/services/LocalNotifications.h"

using namespace platform;

void ReturnReminder::start() { LocalNotifications::initialize(); }

void ReturnReminder::onApplicationFocus(bool hasFocus) {
    if (hasFocus)
        LocalNotifications::initialize();
    else
        scheduleReminders();
}

void ReturnReminder::onApplicationQuit() { scheduleReminders(); }

void ReturnReminder::scheduleReminders() {
    // Counting from 1 puts the first reminder 12 hours ahead, not at once; the twelfth comes after
    // 144.
    for (int i = 1; i <= reminderCount; ++i)
        LocalNotifications::schedule({appTitle, bodyText, std::chrono::hours(hoursApart * i), "", largeIconS, customData});
}
