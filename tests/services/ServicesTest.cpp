/*
 * Exercises the game's service components (analytics, social SDK, reminders, haptics, sound)
 * inside a real engine whose data folder is temporary. A typical test adds a component to a new
 * object, wires its public fields, wakes the object, ticks some frames, then sends focus, pause or
 * quit events or calls the component directly. Results are read back from the services' static
 * state, from stored preferences, or from the JSON-lines logs in the data folder. That static
 * state outlives a single engine, so the fixture or the test resets the parts it depends on. The
 * reminder and log tests also damage, cut short or overfill the files underneath.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/UpgradeCalculate.h"
#include "levels/GameManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LocalClock.h"
#include "platform/core/LogFile.h"
#include "platform/core/Scene.h"
#include "platform/core/UtcTime.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/services/Haptics.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/ServiceLog.h"
#include "platform/services/SocialSdk.h"
#include "platform/services/TrackingAuthorization.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/TempFolder.h"
#include "platform/ui/Image.h"
#include "services/AnalyticsBridge.h"
#include "services/HapticSettings.h"
#include "services/ReturnReminder.h"
#include "services/SocialSdkBridge.h"
#include "services/SoundSettings.h"

using namespace platform;
using std::chrono::hours;

namespace {
// An engine whose data folder is the test's own, for the stand-ins' files.
class ServicesTest : public TempFolder {
protected:
    // The base set-up comes first because root() is handed to the engine as its data folder. The
    // clock is reset as well, since LocalClock::advance changes static state that another test may
    // have moved.
    void SetUp() override {
        TempFolder::SetUp();
        engine = std::make_unique<Engine>(1);
        engine->setDataDir(root());
        LocalClock::reset();
    }
    // Runs in the reverse order of SetUp: the engine goes while its data folder still exists, and
    // the base class tears down last.
    void TearDown() override {
        engine.reset();
        LocalClock::reset();
        TempFolder::TearDown();
    }
    // Puts a new component on a new object of its own. It is not woken here, so a test can fill in
    // fields before engine->wake. The scene keeps ownership of the returned pointer.
    template <class T> T* add(const char* name) {
        return engine->activeScene().createObject(name).addComponent<T>();
    }
    // Steps a fixed 1/60 s per tick, so waits are counted in frames: 30 frames are half a second
    // of game time, however fast the test runs.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->tick(1.0f / 60.0f);
    }
    // Reads a log as one JSON value per line. A line that is not complete JSON makes parse throw
    // and fails the test, which is how split lines are caught. A file that cannot be opened gives
    // an empty vector, so callers check the size.
    std::vector<nlohmann::json> lines(const char* file) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(root() / file);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    std::unique_ptr<Engine> engine;
};

struct ScoreCase {
    double coins;
    std::int32_t score;
};
} // namespace

TEST(AnalyticsBridgeTest, TheScoreIsTheCoinBalanceTruncatedAndHeldToThirtyTwoBits) {
    // 12.9 loses its fraction without rounding up to 13. 2147483647 is the largest 32-bit signed
    // value and passes unchanged; one more, and 1e300, are held at that ceiling instead of
    // wrapping negative.
    const ScoreCase cases[] = {{12.9, 12}, {0.0, 0}, {2147483647.0, 2147483647}, {2147483648.0, 2147483647}, {1e300, 2147483647}};
    for (const ScoreCase& c : cases) EXPECT_EQ(AnalyticsBridge::coinScore(BigValue(c.coins)), c.score) << c.coins;
    EXPECT_EQ(AnalyticsBridge::coinScore(BigValue::FromParts(5.0, 400)), std::numeric_limits<std::int32_t>::max());
}

TEST_F(ServicesTest, LevelReportsNameThePlayerFacingLevelWithTheCoinScore) {
    // The request count is static, so it is cleared before the bridge wakes for the zero check
    // below to mean anything.
    TrackingAuthorization::reset();
    auto* ledger = add<UpgradeCalculate>("Ledger");
    auto* game = add<GameManager>("Game");
    auto* bridge = add<AnalyticsBridge>("Analytics");
    // The test never hands the ledger or the game to the bridge, so all three are created before
    // any of them is woken.
    for (Scene* s : engine->liveScenes())
        for (GameObject* o : s->rootObjects()) engine->wake(*o);
    frames(1);
    EXPECT_EQ(TrackingAuthorization::requestCount(), 0) << "only one phone system asks the tracking question";

    // The two numbers differ on purpose: the reports must say "Level 51", taken from LevelNumber,
    // and not 2 from the path number.
    game->LevelNumber = 51; // template 2 after the wrap
    game->levelPathNumber = 2;
    // The balance changes between reports to show that it is read at the time of each one: the
    // start scores 12 from 12.9, while 3e12 is held to 2147483647 for the completion and the
    // failure.
    ledger->playerCoins = BigValue(12.9);
    bridge->startedLevel();
    ledger->playerCoins = BigValue(3e12);
    bridge->CompletedLevel();
    bridge->failedLevel();
    // The argument itself is the score of a tutorial report, so 1 is expected although the balance
    // is still 3e12.
    bridge->startedTutorial(1);
    bridge->finishedTutorial(1);

    std::vector<nlohmann::json> log = lines("analytics.log");
    // Stops the test on a wrong count, because the loop below indexes the log without checking.
    ASSERT_EQ(log.size(), 6u); // the initialisation, then the five reports
    EXPECT_EQ(log[0]["event"], "initialize");
    const std::vector<std::tuple<std::string, std::string, int>> expected = {
        {"start", "Level 51", 12}, {"complete", "Level 51", 2147483647}, {"fail", "Level 51", 2147483647},
        {"start", "TUTORIAL", 1},  {"complete", "TUTORIAL", 1}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Skips the initialisation entry, so expected[0] is compared with log[1].
        const nlohmann::json& line = log[i + 1];
        EXPECT_EQ(line["event"], "progression");
        EXPECT_EQ(line["status"], std::get<0>(expected[i]));
        EXPECT_EQ(line["progression"], std::get<1>(expected[i]));
        EXPECT_EQ(line["score"], std::get<2>(expected[i]));
        EXPECT_TRUE(UtcTime::parse(line["time"].get<std::string>())) << line.dump();
    }
    EXPECT_EQ(bridge->LevelNumber, 51);
}

TEST_F(ServicesTest, TheSocialBridgeReportsActivationsOnlyOnceTheSdkIsUpAndOutlivesTheStartScene) {
    // Start-up takes 0.5 s of ticked time and then succeeds. Ten frames reach about 0.17 s, still
    // too early; thirty more reach about 0.67 s.
    SocialSdk::setStartup(0.5f, true);
    auto* bridge = add<SocialSdkBridge>("SocialSdk");
    engine->wake(bridge->gameObject());
    // Before the start-up has finished, focus and pause changes report nothing.
    engine->sendFocus(false);
    engine->sendPause(true);
    frames(10);
    EXPECT_FALSE(SocialSdk::isInitialized());
    EXPECT_EQ(SocialSdk::activations(), 0);

    frames(30); // past 0.5 s: the completion reports the opening
    EXPECT_TRUE(SocialSdk::isInitialized());
    EXPECT_EQ(SocialSdk::activations(), 1);

    engine->replaceActiveScene("Game", 1);
    Ref<SocialSdkBridge> alive(bridge);
    EXPECT_TRUE(alive) << "the bridge is kept across scene loads";
    // Resuming and regaining focus each add one activation, which takes the count from 1 to 3.
    engine->sendPause(false);
    engine->sendFocus(true);
    EXPECT_EQ(SocialSdk::activations(), 3);

    std::vector<std::string> events;
    for (const nlohmann::json& line : lines("social.log")) events.push_back(line["event"]);
    // The order matters: the opening activation is logged before the two settings, and the last
    // two entries come from the resume and the focus gain. The early focus loss and pause leave no
    // entry.
    const std::vector<std::string> expected = {"init", "init_complete", "activate_app", "set_advertiser_tracking_enabled",
                                               "set_auto_log_app_events_enabled", "activate_app", "activate_app"};
    EXPECT_EQ(events, expected);
}

TEST_F(ServicesTest, AFailedSdkStartReportsNothingButStillAppliesTheSettings) {
    SocialSdk::setStartup(0.1f, false);
    auto* bridge = add<SocialSdkBridge>("SocialSdk");
    engine->wake(bridge->gameObject());
    // Twenty frames are about 0.33 s, well past the 0.1 s start-up, so the focus gain below
    // arrives after the failure is known.
    frames(20);
    engine->sendFocus(true);
    EXPECT_FALSE(SocialSdk::isInitialized());
    EXPECT_EQ(SocialSdk::activations(), 0);
    EXPECT_EQ(lines("social.log").size(), 4u); // init, its failed completion, the two settings
}

TEST_F(ServicesTest, EveryFocusLossAndQuitSchedulesTwelveRemindersTwelveHoursApart) {
    auto* reminder = add<ReturnReminder>("Reminder");
    engine->wake(reminder->gameObject());
    frames(1);
    const auto before = LocalClock::now();
    engine->sendFocus(false);
    engine->sendFocus(true);
    engine->sendFocus(false);
    engine->sendQuit(); // straight after a focus loss: twelve more
    const auto pending = LocalNotifications::pending();
    // Two focus losses and the quit give 3 × 12 = 36; the focus gain between them adds none. Later
    // batches do not replace earlier ones.
    ASSERT_EQ(pending.size(), 36u);
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const auto& p = pending[i];
        EXPECT_EQ(p.title, "PLAY Crumblo");
        EXPECT_EQ(p.text, "Take a break... break stuff down!");
        EXPECT_EQ(p.largeIcon, "icon_0");
        EXPECT_EQ(p.customData, "Opened from Pingle Minimized Notification");
        EXPECT_TRUE(p.smallIcon.empty());
        const auto due = std::chrono::duration_cast<std::chrono::seconds>(p.due - before);
        // Pending reminders come back batch by batch, so i % 12 is the place within a batch: entry
        // 0 is due after 12 h, entry 11 after 144 h, and entry 12 after 12 h again.
        const auto expected = hours(12 * static_cast<int>(i % 12 + 1));
        // Two seconds either way absorb the time between reading the clock and scheduling, and the
        // cut to whole seconds.
        EXPECT_GE(due, expected - std::chrono::seconds(2)) << i;
        EXPECT_LE(due, expected + std::chrono::seconds(2)) << i;
    }
}

TEST_F(ServicesTest, TheNotificationsKeepOnlyThePendingAndAtMostAPhonesLimit) {
    auto* reminder = add<ReturnReminder>("Reminder");
    engine->wake(reminder->gameObject());
    frames(1);
    // Six batches of twelve ask for 72 and 64 are kept, so eight must go. The first batch keeps
    // its 108, 120, 132 and 144 h reminders, which puts a 108 h one at the front, above the 96.5 h
    // bound.
    for (int i = 0; i < 6; ++i) reminder->scheduleReminders(); // 72 asked for
    auto pending = LocalNotifications::pending();
    ASSERT_EQ(pending.size(), LocalNotifications::maxPending);
    // The first batch's earliest eight made way for the newest.
    EXPECT_GT(pending.front().due, LocalClock::now() + hours(12 * 8) + std::chrono::minutes(30));

    // A day and a half later the game comes back: what has been shown meanwhile is gone.
    LocalClock::advance(hours(37));
    // Coming back schedules nothing new, so the count can only shrink. The four left from the
    // first batch are not yet due at 37 h, and each of the other five batches loses three: 64 - 15
    // = 49.
    engine->sendFocus(true);
    pending = LocalNotifications::pending();
    for (const auto& p : pending) EXPECT_GT(p.due, LocalClock::now());
    EXPECT_EQ(pending.size(), 64u - 5u * 3u); // of the five whole batches, the 12, 24 and 36 h ones are due
}

TEST_F(ServicesTest, ADamagedRemindersFileIsMovedAsideAndSchedulingStartsOver) {
    writeText(root() / "reminders.json", "{\"reminders\": [oops");
    // Scheduling over unreadable JSON must still work: the new reminder is the one left pending,
    // and the damaged text survives under another name.
    LocalNotifications::schedule({"t", "x", hours(1), "", "icon_0", "d"});
    EXPECT_EQ(LocalNotifications::pending().size(), 1u);
    int aside = 0;
    for (const auto& f : std::filesystem::directory_iterator(root()))
        aside += f.path().filename().string().rfind("reminders.json.corrupt-", 0) == 0;
    EXPECT_EQ(aside, 1);
    // One bad entry among good ones is dropped alone.
    writeText(root() / "reminders.json",
              R"({"reminders": [{"title": "a", "text": "b", "due": "2200-01-01T00:00:00Z", "largeIcon": "i", "data": "d"},
                                {"title": 5, "text": "b", "due": "2200-01-01T00:00:00Z", "largeIcon": "i", "data": "d"},
                                {"title": "a", "text": "b", "due": "tomorrow", "largeIcon": "i", "data": "d"}]})");
    // The second entry has a number for its title and the third a due time that is no timestamp.
    // The first stays pending because it is due in 2200.
    EXPECT_EQ(LocalNotifications::pending().size(), 1u);
}

// A write that dies on its way to disk (a kill, a full disk) leaves the reminders saved before.
TEST_F(ServicesTest, ARemindersWriteCutShortKeepsTheSavedReminders) {
    LocalNotifications::schedule({"kept", "x", hours(1), "", "icon_0", "d"});
    for (AtomicFile::WriteStep cut : {AtomicFile::WriteStep::WriteTemp, AtomicFile::WriteStep::Rename}) {
        // A non-zero return makes the chosen step fail with that error, and 0 lets the other steps
        // proceed.
        AtomicFile::setFaultHook([cut](AtomicFile::WriteStep step, const std::filesystem::path&) { return step == cut ? EIO : 0; });
        LocalNotifications::schedule({"lost", "x", hours(2), "", "icon_0", "d"});
        // The hook is static, so it is removed before the assertions; a failing ASSERT would
        // otherwise leave it in place for later tests.
        AtomicFile::setFaultHook(nullptr);
        const auto pending = LocalNotifications::pending();
        ASSERT_EQ(pending.size(), 1u) << static_cast<int>(cut);
        EXPECT_EQ(pending[0].title, "kept");
    }
}

// The analytics and attribution logs rotate as the debug log does, and no line is ever split.
TEST_F(ServicesTest, TheServiceLogsRotateInWholeLines) {
    const std::string bulk(20000, 'x');
    // Sixty lines of over 20,000 bytes make more than 1.2 million bytes, which has to exceed the
    // rotation limit. If that limit is raised, this amount must grow with it.
    for (int i = 0; i < 60; ++i) ServiceLog::append("analytics.log", {{"event", "bulk"}, {"n", i}, {"bulk", bulk}});
    ASSERT_TRUE(std::filesystem::exists(root() / "analytics.log.1"));
    EXPECT_LE(std::filesystem::file_size(root() / "analytics.log"), LogFile::defaultMaxBytes);
    const auto recent = lines("analytics.log"), older = lines("analytics.log.1");
    ASSERT_FALSE(recent.empty());
    // The counter n runs on across the two files: the last line of the older one is directly
    // followed by the first line of the current one.
    EXPECT_EQ(older.back()["n"].get<int>() + 1, recent.front()["n"].get<int>()) << "nothing lost at the cut";
    EXPECT_EQ(recent.back()["n"], 59);
    EXPECT_FALSE(recent.back()["time"].get<std::string>().empty());
}

TEST_F(ServicesTest, TheHapticsSwitchStartsOnAndStoresEachToggle) {
    Haptics::reset();
    auto* image = engine->activeScene().createObject("Icon").addComponent<Image>();
    auto* haptics = add<HapticSettings>("Haptics");
    haptics->hapticImage = image;
    haptics->onSprite = SpriteLibrary::get("vibrate_on");
    haptics->offSprite = SpriteLibrary::get("vibrate_off");
    engine->wake(haptics->gameObject());
    frames(1);
    // Starting up must not write the preference; the default is on with no key stored.
    EXPECT_FALSE(Prefs::hasKey("hapticSettings"));
    EXPECT_TRUE(Haptics::enabled());
    EXPECT_EQ(image->sprite(), haptics->onSprite);

    haptics->toggleHaptics();
    // The stored value is inverted: 1 means off and 0 means on. The fallback of -1 tells a missing
    // key from a stored 0.
    EXPECT_EQ(Prefs::getInt("hapticSettings", -1), 1);
    EXPECT_FALSE(Haptics::enabled());
    EXPECT_EQ(image->sprite(), haptics->offSprite);

    haptics->toggleHaptics();
    EXPECT_EQ(Prefs::getInt("hapticSettings", -1), 0);
    EXPECT_TRUE(Haptics::enabled());
    EXPECT_EQ(image->sprite(), haptics->onSprite);
    Haptics::reset();
}

TEST_F(ServicesTest, TheSoundSwitchMutesTheMixerAndAStoredChoiceAppliesAtStart) {
    // Stored before the component wakes, because the choice is applied at start. As with haptics,
    // 1 means off, so the mixer starts muted and the first toggle stores 0.
    Prefs::setInt("soundSettings", 1);
    auto* image = engine->activeScene().createObject("Icon").addComponent<Image>();
    auto* sound = add<SoundSettings>("Sound");
    sound->soundImage = image;
    sound->onSprite = SpriteLibrary::get("sound_on");
    sound->offSprite = SpriteLibrary::get("sound_off");
    engine->wake(sound->gameObject());
    frames(1);
    EXPECT_TRUE(Audio::muted());
    EXPECT_EQ(image->sprite(), sound->offSprite);
    sound->toggleSound();
    EXPECT_FALSE(Audio::muted());
    EXPECT_EQ(Prefs::getInt("soundSettings", -1), 0);
    EXPECT_EQ(image->sprite(), sound->onSprite);
}
