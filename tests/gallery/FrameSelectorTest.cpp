/*
 * Plays the frame choice at the end of a level: the panel opens after the confetti, option buttons
 * change the frame shown on the level, and confirming files that frame and completes the level.
 * The frame number travels from the pressed option to the level's frame sprite and, on confirm, to
 * whichever gallery has registered itself. The parameterised test covers the choices with a
 * recording gallery present. The others cover confirming without a gallery, reopening the menu,
 * and resetting a frame on its own.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "gallery/Frame.h"
#include "gallery/FrameSelector.h"
#include "levels/FrameSprites.h"
#include "gallery/IGalleryRecords.h"
#include "gallery/SelectFrame.h"
#include "levels/LevelComplete.h"
#include "levels/OutcomeScene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace platform;

namespace {
// The gallery as the frame choice sees it: it only keeps what it is given.
class RecordingGallery : public Component, public IGalleryRecords {
public:
    std::vector<std::pair<int, int>> filed;
    void setLevelFrame(int levelPathNumber, int frameNumber) override { filed.emplace_back(levelPathNumber, frameNumber); }

protected:
    // Registering here makes this object the gallery that a confirm files to, so it has to exist
    // before the confirm button is clicked.
    void awake() override { IGalleryRecords::Instance = this; }
};

struct Choice {
    const char* name;
    std::vector<int> pressed; // option buttons, in order
    int zeroOption;           // an option given frame 0 first, or -1
    int filedOption;          // whose frame is filed; -1: the selector's first number
};

class FrameChoice : public OutcomeScene, public ::testing::WithParamInterface<Choice> {
protected:
    // Goes through the level's own ending instead of showing the panel directly; the 1.2 s leaves
    // time for the panel to appear. A failed ASSERT returns from this helper only, and the calling
    // test runs on.
    void openPanel() {
        levelPart<LevelComplete>().doConfettiAnim();
        run(1.2f);
        ASSERT_TRUE(screen.framePanel->activeSelf());
    }
    FrameSelector& selector() const { return levelPart<FrameSelector>(); }
    // The cast is to a reference, so a level frame of another type throws std::bad_cast instead of
    // giving null. A null sprite is a valid answer and means that no frame is shown.
    const std::shared_ptr<Sprite>& levelFrameSprite() const {
        return dynamic_cast<Frame&>(*level().levelFrame.get()).sr->sprite();
    }
};
} // namespace

TEST_P(FrameChoice, TheLastPressedOptionIsShownAndFiled) {
    const Choice& c = GetParam();
    RecordingGallery* gallery = nullptr;
    engine->instantiate("Gallery", [&](GameObject& g) { gallery = g.addComponent<RecordingGallery>(); });
    openPanel();
    FrameSelector& s = selector();
    // Taken before any press, because pressing an option changes currentFrameNumber and the
    // NoChoice case needs the number the panel opened with.
    const int first = s.currentFrameNumber;
    EXPECT_EQ(levelFrameSprite(), FrameSprites::all()[first]) << "the frame shown is the one a confirm would file";
    for (int i = 0; i < FrameSelector::optionCount; ++i)
        EXPECT_EQ(screen.frameImages[i]->sprite(), FrameSprites::all()[s.selectFrames[i]->currentFrame]) << "option " << i;

    // Changed only after the option images were compared, since those still show the number the
    // option was given on opening.
    if (c.zeroOption >= 0) s.selectFrames[c.zeroOption]->currentFrame = 0;
    for (int option : c.pressed) {
        ASSERT_TRUE(screen.frameButtons[option]->click());
        EXPECT_EQ(levelFrameSprite(), level().frameSprite(s.selectFrames[option]->currentFrame));
    }
    const int expected = c.filedOption < 0 ? first : s.selectFrames[c.filedOption]->currentFrame;
    ASSERT_TRUE(screen.confirmButton->click());
    // Comparing the whole list also proves that the confirm files once, for level 1, and that the
    // presses before it file nothing.
    EXPECT_EQ(gallery->filed, (std::vector<std::pair<int, int>>{{1, expected}}));
    EXPECT_FALSE(screen.framePanel->activeSelf());
    EXPECT_EQ(winMission->currentAmount, BigValue(1)) << "confirming completes the level";
    if (expected == 0) {
        EXPECT_EQ(levelFrameSprite(), nullptr);
    }
}

// TwoThenOne presses option 2 and then 1, so option 1's frame is filed. NoFrame presses option 3
// after it was given frame 0, so 0 is filed and the level ends without a frame sprite.
INSTANTIATE_TEST_SUITE_P(Frames, FrameChoice,
                         ::testing::Values(Choice{"NoChoice", {}, -1, -1}, Choice{"TwoThenOne", {2, 1}, -1, 1},
                                           Choice{"NoFrame", {3}, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

using FrameChoiceWithoutGallery = FrameChoice;

// Nothing registers a gallery here, so confirming must do without one. As a TEST_F it has no
// parameter, and GetParam() must not be called in it.
TEST_F(FrameChoiceWithoutGallery, ConfirmStillCompletesTheLevel) {
    openPanel();
    ASSERT_TRUE(screen.confirmButton->click());
    EXPECT_FALSE(screen.framePanel->activeSelf());
    EXPECT_EQ(winMission->currentAmount, BigValue(1));
}

TEST_F(FrameChoiceWithoutGallery, TheMenuOpensOnOptionZero) {
    FrameSelector& s = selector();
    // Moves the choice away from option 0 first, so that the menu has to reset it rather than find
    // it already there.
    s.hit_button_2();
    s.showFrameSelectionMenu();
    EXPECT_TRUE(screen.framePanel->activeSelf());
    EXPECT_EQ(s.currentFrameNumber, s.selectFrames[0]->currentFrame);
    EXPECT_EQ(levelFrameSprite(), level().frameSprite(s.currentFrameNumber));
}

TEST(Frame, ResetPutsItAboveTheFieldAndHidesIt) {
    Engine engine(1);
    GameObject& object = engine.instantiate("Frame", [](GameObject& g) { g.addComponent<Frame>(); }, nullptr, {3, 1, -2});
    object.getComponent<Frame>()->resetFrame();
    EXPECT_FALSE(object.activeSelf());
    // Only the height changes: (3, 1, -2) becomes (3, hiddenHeight, -2).
    EXPECT_EQ(object.transform().position(), glm::vec3(3, Frame::hiddenHeight, -2));
}
