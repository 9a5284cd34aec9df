/*
 * Checks the gallery from filing a finished level to looking at it: which picture opens, where the
 * arrows lead, what each picture shows, and how the screen changes behind the loading bar. Levels
 * are filed through IGalleryRecords, as the game does it, and the results are read from the
 * navigation object and the pictures of a GalleryWorld. The last tests cover the saved record: a
 * restart through a real folder, a record that is too short, and records that are refused or cut.
 * Level numbers start at 1, so the lists have one extra entry at index 0.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "levels/FrameSprites.h"
#include "levels/GameManager.h"
#include "platform/ui/Label.h"
#include "scenes/LevelFactory.h"
#include "gallery/GalleryLevel.h"
#include "gallery/IGalleryRecords.h"
#include "persistence/RecordReader.h"
#include "persistence/SaveRecordTypes.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/TempFolder.h"
#include "scenes/SceneValues.h"
#include "GalleryWorld.h"

using namespace platform;

namespace {
constexpr int last = SceneValues::maxLevelNumber;

// The finished levels and the presses are the input; the picture shown and the visibility of the
// two arrows are what must come out.
struct Stepping {
    const char* name;
    std::vector<int> finished;
    std::string steps; // 'L' and 'R' presses after opening
    int shown;
    bool left;
    bool right;
};

class GalleryStepping : public ::testing::TestWithParam<Stepping> {};
} // namespace

TEST_P(GalleryStepping, ShowsThePictureAndOnlyLeadsToFinishedOnes) {
    const Stepping& s = GetParam();
    GalleryWorld world;
    for (int level : s.finished) IGalleryRecords::current()->setLevelFrame(level, 2);
    world.nav->hit_showGallery();
    // Calls the handlers directly, so a press arrives even when its arrow is hidden. The handlers
    // themselves must stop at the ends: "LLL" from picture 2 ends at 1, not below it.
    for (char step : s.steps) step == 'L' ? world.nav->hit_left() : world.nav->hit_right();

    EXPECT_EQ(world.nav->currentGalleryFrame, s.shown);
    EXPECT_EQ(GalleryWorld::shown(world.nav->button_left), s.left);
    EXPECT_EQ(GalleryWorld::shown(world.nav->button_right), s.right);
    // Exactly one picture may be active, so the ones stepped over must have been switched off
    // again.
    for (int n = 1; n <= last; ++n) EXPECT_EQ(world.picture(n).gameObject().activeSelf(), n == s.shown) << n;
    EXPECT_EQ(world.nav->placeText->text(), std::to_string(s.shown) + " / " + std::to_string(last));
}

// The cases next to the last level show that an arrow depends on its neighbour being finished.
// With only the last two finished, one step left hides the left arrow and shows the right one.
// "LRRR" goes to last - 1, back to last, and the two further presses do nothing.
INSTANTIATE_TEST_SUITE_P(
    Gallery, GalleryStepping,
    ::testing::Values(Stepping{"NothingFinished", {}, "", 1, false, false},
                      Stepping{"OpensOnTheLastFinished", {1, 2, 3}, "", 3, true, false},
                      Stepping{"LeftStopsAtTheFirst", {1, 2}, "LLL", 1, false, true},
                      Stepping{"BeforeTheLastWhenItIsFinished", {last - 1, last}, "L", last - 1, false, true},
                      Stepping{"BeforeTheLastWhenItIsNot", {last - 2, last - 1}, "", last - 1, true, false},
                      Stepping{"RightStopsAtTheLast", {last - 1, last}, "LRRR", last, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The name under each picture is the one its level template gives, in capitals.
TEST(Gallery, NamesThePictureOnShow) {
    GalleryWorld world;
    for (int level : {1, 2, 3}) IGalleryRecords::current()->setLevelFrame(level, 2);
    world.nav->hit_showGallery();
    auto nameOf = [](int n) {
        std::string error;
        auto level = LevelFactory::load(GameManager::levelsPath + std::to_string(n), error);
        // If a template fails to load, its error text takes the name's place, so the failed
        // comparison prints the reason.
        std::string name = level ? level->picture : error;
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char can hold in names outside ASCII.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return name;
    };
    EXPECT_EQ(world.nav->pictureNameText->text(), nameOf(3));
    world.nav->hit_left();
    EXPECT_EQ(world.nav->placeText->text(), "2 / " + std::to_string(last));
    EXPECT_EQ(world.nav->pictureNameText->text(), nameOf(2));
    // Guards the comparisons above: with empty or equal names they would pass even if the label
    // never changed.
    EXPECT_FALSE(nameOf(2).empty());
    EXPECT_NE(nameOf(2), nameOf(3));
}

TEST(Gallery, AFiledLevelShowsItsFigureInTheChosenFrame) {
    GalleryWorld world;
    const auto& sprites = FrameSprites::all();
    auto frameOf = [&](int n) { return world.picture(n).spriteRenderer->sprite(); };

    IGalleryRecords::current()->setLevelFrame(3, 5);
    // Filing alone updates the picture; the gallery is not opened anywhere in this test.
    EXPECT_TRUE(world.picture(3).isFrameUnlocked);
    EXPECT_EQ(frameOf(3), sprites[5]);
    EXPECT_FALSE(world.picture(4).isFrameUnlocked);
    EXPECT_EQ(frameOf(4), nullptr);

    // Finishing it again with no frame keeps it finished, without a frame.
    IGalleryRecords::current()->setLevelFrame(3, 0);
    EXPECT_TRUE(world.picture(3).isFrameUnlocked);
    EXPECT_EQ(frameOf(3), nullptr);

    // A level the gallery has no picture for is not kept, and nothing else changes.
    IGalleryRecords::current()->setLevelFrame(last + 1, 7);
    IGalleryRecords::current()->setLevelFrame(0, 7);
    // last + 1 entries are levels 1 to last plus the unused index 0. Filing last + 1 must not grow
    // the list, and filing 0 must not mark that unused entry as finished.
    EXPECT_EQ(world.manager().levelsUnlocked.size(), static_cast<std::size_t>(last + 1));
    EXPECT_FALSE(world.manager().levelsUnlocked[0]);

    // Every picture carries its level's figure.
    for (int n = 1; n <= last; ++n) {
        auto* figure = world.picture(n).gameObject().getComponentInChildren<GalleryLevel>(true);
        ASSERT_NE(figure, nullptr) << n;
        auto* sr = figure->gameObject().getComponent<SpriteRenderer>();
        ASSERT_NE(sr, nullptr) << n;
        EXPECT_NE(sr->sprite(), nullptr) << n;
    }
}

TEST(Gallery, OpensAndClosesBehindTheLoadingBar) {
    GalleryWorld world;
    GalleryNavigate& nav = *world.nav;
    nav.hit_showGallery();
    // The gallery is already there under the loading screen; the level's canvas waits for the bar.
    EXPECT_TRUE(nav.loadingPanel->activeSelf());
    EXPECT_TRUE(nav.galleryCam->activeSelf());
    EXPECT_TRUE(nav.galleryRoot->activeSelf());
    EXPECT_FALSE(world.levelCamera->enabled());
    EXPECT_TRUE(world.levelCanvas->enabled());
    // Half a second falls inside the bar's run, so its fill must be strictly between empty and
    // full. The next 0.6 s bring the total to 1.1 s, by which time the bar has ended and the
    // canvases have changed over.
    world.run(0.5f);
    EXPECT_GT(nav.loadingBar->fillAmount(), 0.0f);
    EXPECT_LT(nav.loadingBar->fillAmount(), 1.0f);
    world.run(0.6f);
    EXPECT_FALSE(world.levelCanvas->enabled());
    EXPECT_TRUE(nav.GalleryCanvas->enabled());
    EXPECT_FALSE(nav.loadingPanel->activeSelf());

    // Going back takes effect within the click: no time passes before the checks that follow.
    EXPECT_TRUE(nav.button_back->click());
    EXPECT_TRUE(world.levelCanvas->enabled());
    EXPECT_TRUE(world.levelCamera->enabled());
    EXPECT_FALSE(nav.GalleryCanvas->enabled());
    EXPECT_FALSE(nav.galleryRoot->activeSelf());
    EXPECT_FALSE(nav.galleryCam->activeSelf());
    world.run(1.1f);
    EXPECT_FALSE(nav.loadingPanel->activeSelf());
}

TEST(Gallery, GoingBackDuringTheOpeningBarStaysOnTheLevel) {
    GalleryWorld world;
    world.nav->hit_showGallery();
    world.run(0.5f);
    world.nav->hit_backToLevelFromGallery();
    // Together with the half second before, this runs well past the moment when the opening bar
    // would have ended.
    world.run(1.5f);
    // The opening bar's end must not switch the canvases after the player went back.
    EXPECT_TRUE(world.levelCanvas->enabled());
    EXPECT_FALSE(world.nav->GalleryCanvas->enabled());
    EXPECT_FALSE(world.nav->loadingPanel->activeSelf());
}

// The temporary folder is shared by both worlds of the test and is the only thing that links them.
class GallerySave : public TempFolder {};

// The inner scope destroys the first world before the second is built, so the frame can reach the
// second only through the saved file.
TEST_F(GallerySave, AChosenFrameSurvivesARestart) {
    {
        GalleryWorld first(root());
        IGalleryRecords::current()->setLevelFrame(3, 5);
        ASSERT_TRUE(first.store->SaveData());
    }
    GalleryWorld second(root());
    EXPECT_TRUE(second.picture(3).isFrameUnlocked);
    EXPECT_EQ(second.picture(3).spriteRenderer->sprite(), FrameSprites::all()[5]);
    EXPECT_FALSE(second.picture(2).isFrameUnlocked);
    // Picture 3 is the only finished one, so the gallery opening on it shows that the restored
    // record also steers the navigation.
    second.nav->hit_showGallery();
    EXPECT_EQ(second.nav->currentGalleryFrame, 3);
}

TEST(Gallery, AShortRecordIsExtendedWithUnfinishedLevels) {
    GalleryWorld world;
    GalleryFrameManager::SaveData older;
    // The two lists have different lengths: levels 1 and 2 are finished, but only level 1 has a
    // frame number. Level 2 must stay finished and simply show no frame, and levels 3 and up are
    // filled in as unfinished.
    older.levelsUnlocked_s = {false, true, true};
    older.selectedFrames_s = {0, 4};
    ASSERT_TRUE(world.manager().RestoreState(older));

    const GalleryFrameManager& m = world.manager();
    ASSERT_EQ(m.levelsUnlocked.size(), static_cast<std::size_t>(last + 1));
    ASSERT_EQ(m.selectedFrames.size(), static_cast<std::size_t>(last + 1));
    EXPECT_TRUE(world.picture(2).isFrameUnlocked);
    EXPECT_EQ(world.picture(2).spriteRenderer->sprite(), nullptr);
    EXPECT_EQ(world.picture(1).spriteRenderer->sprite(), FrameSprites::all()[4]);
    for (int n = 3; n <= last; ++n) EXPECT_FALSE(world.picture(n).isFrameUnlocked) << n;
}

TEST(Gallery, ADamagedRecordIsRefusedAndAnOverlongOneCut) {
    struct Case {
        nlohmann::json levels;
        nlohmann::json frames;
        const char* problem;
    };
    // Each record has a single wrong value, so the message must name that field and, inside a
    // list, the entry counted from 0. The number 1 does not pass for true, and 0.5 does not pass
    // for a frame number.
    const std::vector<Case> cases{
        {"yes", nlohmann::json::array({1}), "levelsUnlocked_s: not an array"},
        {nlohmann::json::array({true, 1}), nlohmann::json::array({1}), "levelsUnlocked_s: entry 1 is not true or false"},
        {nlohmann::json::array({true}), nlohmann::json::array({0.5}), "selectedFrames_s: entry 0 is not a whole number"},
    };
    for (const Case& c : cases) {
        nlohmann::json record{{SaveRecord::typeKey, GalleryFrameManager::SaveData::type},
                              {"levelsUnlocked_s", c.levels},
                              {"selectedFrames_s", c.frames}};
        SaveRecordTypes::Decoded decoded = SaveRecordTypes::decode(record);
        EXPECT_EQ(decoded.record, nullptr) << c.problem;
        EXPECT_EQ(decoded.problem, c.problem);
    }
    // Too many entries is a repair: the first ones, the levels the game knows, are kept.
    nlohmann::json record{{SaveRecord::typeKey, GalleryFrameManager::SaveData::type},
                          {"levelsUnlocked_s", nlohmann::json::array({true})},
                          {"selectedFrames_s", std::vector<int>(GalleryFrameManager::SaveData::maxEntries + 1, 2)}};
    // 10000 + 1 entries give the count 10001 in the message. Unlike the damaged records above,
    // this one still yields a record, and the cut is reported as a repair instead of a problem.
    SaveRecordTypes::Decoded decoded = SaveRecordTypes::decode(record);
    ASSERT_NE(decoded.record, nullptr) << decoded.problem;
    EXPECT_EQ(decoded.repairs, std::vector<std::string>{"selectedFrames_s: 10001 entries, more than 10000, the rest dropped"});
    EXPECT_EQ(dynamic_cast<GalleryFrameManager::SaveData&>(*decoded.record).selectedFrames_s.size(),
              GalleryFrameManager::SaveData::maxEntries);
}
