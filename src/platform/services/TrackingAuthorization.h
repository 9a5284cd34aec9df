#pragma once

namespace platform {

enum class TrackingStatus { NotDetermined, Restricted, Denied, Authorized };

// Stand-in for the operating system's question whether the app may track the player across
// apps. Only one phone system asks it; this platform never does, so required() is false and a
// request answers NotDetermined at once without asking anybody.
class TrackingAuthorization {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onTrackingOutcome(TrackingStatus status) = 0;
    };

    static bool required();
    static void request(Listener& listener);
    // Requests since start-up (or the last reset), for tests.
    static int requestCount();
    static void reset();
};

} // namespace platform
