/*
 * Checks that a label which was drawn and then changed gives the same vertices as a label changed
 * before its first drawing. Both come from the same helper, so they differ only in that history. A
 * layout wrongly kept shows as a difference between the two, and a change without effect as no
 * difference from before.
 */
#include "platform/ui/UiTestScene.h"

#include <functional>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/ui/Label.h"

namespace {

using platform::DrawList;
using platform::Label;
using platform::RectTransform;

class LabelTest : public platform::testing::UiTestScene {
protected:
    // Hands the rectangle back through rt, because one of the changes resizes the box and not the
    // label.
    Label& label(RectTransform*& rt) {
        rt = &element("Label", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 120});
        auto* l = rt->gameObject().addComponent<Label>();
        l->setText("Coins 12");
        return *l;
    }
    // Each call fills a new list, so the result holds this label's vertices alone.
    static std::vector<platform::DrawVertex> drawn(const Label& l) {
        DrawList list;
        l.populate(list, 1.0f);
        return list.vertices();
    }
    // Compares floats exactly: equal input has to repeat the same values, not merely close ones.
    static bool same(const std::vector<platform::DrawVertex>& a, const std::vector<platform::DrawVertex>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].position != b[i].position || a[i].uv != b[i].uv || a[i].color != b[i].color) return false;
        return true;
    }
};

// A label keeps its layout while nothing changes; any change draws what a new label would.
TEST_F(LabelTest, AChangeAfterAFrameDrawsWhatAFreshLabelDraws) {
    struct Case {
        const char* what;
        std::function<void(Label&, RectTransform&)> change;
    };
    const Case cases[] = {
        {"text", [](Label& l, RectTransform&) { l.setText("Coins 13"); }},
        {"colour", [](Label& l, RectTransform&) { l.setColor({1, 0, 0, 0.5f}); }},
        {"font size", [](Label& l, RectTransform&) { l.fontSize = 30.0f; }},
        {"bold", [](Label& l, RectTransform&) { l.bold = true; }},
        {"shrunk to fit a narrower box", [](Label& l, RectTransform& rt) {
             // The box narrows from 400 to 120, and the text may shrink only once autoSize is on.
             l.autoSize = true;
             rt.setSizeDelta({120, 120});
         }},
        {"alignment", [](Label& l, RectTransform&) { l.alignment = platform::TextAlign::Left; }},
    };
    for (const Case& c : cases) {
        RectTransform* rt = nullptr;
        Label& kept = label(rt);
        const std::vector<platform::DrawVertex> before = drawn(kept);
        EXPECT_TRUE(same(before, drawn(kept))) << c.what << ": unchanged";
        c.change(kept, *rt);
        // This label is changed before anything draws it, so it has no earlier layout to reuse.
        RectTransform* freshRt = nullptr;
        Label& fresh = label(freshRt);
        c.change(fresh, *freshRt);
        const std::vector<platform::DrawVertex> after = drawn(kept);
        EXPECT_FALSE(same(before, after)) << c.what;
        EXPECT_TRUE(same(after, drawn(fresh))) << c.what;
    }
}

} // namespace
