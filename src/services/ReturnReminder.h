#pragma once
#include "platform/core/Component.h"

// Invites the player back: whenever the game loses focus or quits, twelve local notifications
// are scheduled, one every 12 hours over the next six days. None is ever cancelled by the game;
// the notification package drops those that are due and keeps a phone's limit of pending ones.
class ReturnReminder : public platform::Component {
public:
    static constexpr const char* appTitle = "PLAY Crumblo";
    static constexpr const char* bodyText = "Take a break... break stuff down!";
    static constexpr const char* largeIconS = "icon_0";
    static constexpr const char* customData = "Opened from Pingle Minimized Notification";
    static constexpr int reminderCount = 12;
    static constexpr int hoursApart = 12;

    void scheduleReminders();

    void onApplicationFocus(bool hasFocus) override;
    void onApplicationQuit() override;

protected:
    void start() override;
};
