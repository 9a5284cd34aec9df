/*
 * Answers each request before request() returns; the count rises first, so a listener that reads
 * requestCount() in its callback already finds its own request included.
 */
#include "services/TrackingAuthorization.h"

#include "core/Log.h"

namespace platform {
namespace {
int g_requests = 0;
}

bool TrackingAuthorization::required() { return false; }

void TrackingAuthorization::request(Listener& listener) {
    ++g_requests;
    Log::info("tracking authorisation: not asked on this platform");
    listener.onTrackingOutcome(TrackingStatus::NotDetermined);
}

int TrackingAuthorization::requestCount() { return g_requests; }
void TrackingAuthorization::reset() { g_requests = 0; }

} // namespace platform
