/*
 * Builds a small base in code for the tests and wires its references by hand. The constructor
 * makes the ledger, the manager and the camera first, then one stage for each entry of
 * partsPerStage. Waking is a step of its own, so a test can set flags or restore records before
 * it. From then on tests move time with tick() and run(), in frames of dt, and read the outcome
 * through stage(), part(), models() and cameraZ(). The raw pointers are views into the scene of
 * the engine held here.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "base/BaseManager.h"
#include "base/CameraSnap.h"
#include "base/Stage.h"
#include "base/StageParts.h"
#include "economy/UpgradeCalculate.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

// The smallest base: a ledger, the manager with its shared look and confirm buttons, a camera
// with its snapping, and `partsPerStage.size()` stages 10 units apart along z, each with its land,
// buttons and parts of three plain models.
class BaseWorld {
public:
    // Entry i is the number of parts of stage i, so {3, 1} makes two stages with three parts and
    // one. With wakeNow false the caller has to call wake() itself, after its own changes.
    explicit BaseWorld(std::vector<int> partsPerStage, bool wakeNow = true) {
        platform::Scene& scene = engine->activeScene();
        ledger = scene.createObject("Ledger").addComponent<UpgradeCalculate>();
        platform::GameObject& managerObject = scene.createObject("Base");
        base = managerObject.addComponent<BaseManager>();
        base->UI_3D_Buttons_0 = button(scene, "Look0");
        base->UI_3D_Buttons_1 = button(scene, "Look1");
        base->UI_3D_Buttons_2 = button(scene, "Look2");
        base->UI_selectButton = button(scene, "Select");
        base->backButtonPanel = &scene.createObject("BackPanel");
        base->UI_2D_Parent = &scene.createObject("BaseUI").transform();
        platform::GameObject& looks = scene.createObject("LookCanvas");
        looks.addComponent<platform::RectTransform>();
        base->base3DCanvas = looks.addComponent<platform::Canvas>();
        base->base3DCanvas->setEnabled(false);

        platform::GameObject& camera = scene.createObject("BaseCamera");
        camera.transform().setPosition({1.0f, 5.0f, 0.0f});
        snap = camera.addComponent<CameraSnap>();
        snap->camT = &camera.transform();
        snap->delaySnap = 0.3f;
        base->cameraSnap = snap;

        // snap and base must be set by now: addStage() appends to the points of the one and the
        // stages of the other.
        for (std::size_t i = 0; i < partsPerStage.size(); ++i) addStage(scene, static_cast<int>(i), partsPerStage[i]);
        if (wakeNow) wake();
    }

    // Wakes the root objects and then runs one frame, so a test begins with a world that is
    // already one frame old.
    void wake() {
        for (platform::GameObject* object : engine->activeScene().rootObjects()) engine->wake(*object);
        engine->tick(dt);
    }
    void run(float seconds) {
        // The margin absorbs rounding in the summed t, which could otherwise end just under
        // `seconds` and add a frame. run(0.1f) gives 6 ticks, run(0.25f) gives 15.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) engine->tick(dt);
    }
    void tick() { engine->tick(dt); }

    // Indices count from 0, while StageNum and the object names count from 1: stage(0) is "Stage
    // 1".
    Stage& stage(int i) const { return *stages[static_cast<std::size_t>(i)]; }
    StageParts& part(int s, int p) const { return *stage(s).stageParts[static_cast<std::size_t>(p)]; }
    // Reads the object's own flag only; a hidden parent does not count.
    static bool shown(const platform::Ref<platform::Transform>& t) { return t->gameObject().activeSelf(); }
    static bool shown(const platform::Ref<platform::Button>& b) { return b->gameObject().activeSelf(); }
    // Which of a part's look models are shown, as "010".
    std::string models(int s, int p) const {
        std::string out;
        for (const auto& m : part(s, p).Parts) out += shown(m) ? '1' : '0';
        return out;
    }
    float cameraZ() const { return snap->camT->position().z; }

    static constexpr float dt = 1.0f / 60.0f;
    // Distance between the camera points of neighbouring stages: a cameraZ() of 10 means the
    // camera stands at stage(1).
    static constexpr float spacing = 10.0f;
    std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>(1);
    UpgradeCalculate* ledger = nullptr;
    BaseManager* base = nullptr;
    CameraSnap* snap = nullptr;
    std::vector<Stage*> stages;

private:
    static platform::Button* button(platform::Scene& scene, const std::string& name, platform::Transform* parent = nullptr) {
        platform::GameObject& object = scene.createObject(name, parent);
        object.addComponent<platform::RectTransform>();
        platform::Image& image = *object.addComponent<platform::Image>();
        platform::Button& b = *object.addComponent<platform::Button>();
        // The image made above becomes the button's graphic; addStage() fetches the same image
        // again as the part's unlockButtonImage.
        b.setTargetGraphic(&image);
        return &b;
    }
    static platform::Label* label(platform::Scene& scene, const std::string& name, platform::Transform& parent) {
        platform::GameObject& object = scene.createObject(name, &parent);
        object.addComponent<platform::RectTransform>();
        return object.addComponent<platform::Label>();
    }

    void addStage(platform::Scene& scene, int index, int parts) {
        const std::string name = "Stage " + std::to_string(index + 1);
        platform::GameObject& holder = scene.createObject(name);
        Stage& s = *holder.addComponent<Stage>();
        s.StageNum = index + 1;
        // Stage 0 costs 100 coins, stage 1 costs 200 and so on; the coin amounts in the tests rest
        // on this.
        s.requiredMoney = BigValue(100 * (index + 1));
        platform::GameObject& island = scene.createObject("Island", &holder.transform());
        s.stageObject = &island;
        s.fakeLand = &scene.createObject("FakeLand", &island.transform());
        s.realLand = &scene.createObject("RealLand", &island.transform());
        platform::GameObject& panel = scene.createObject("Buttons", &holder.transform());
        panel.addComponent<platform::RectTransform>();
        s.buttonPanel = &panel;
        s.unlockButton = button(scene, "Unlock", &panel.transform());
        s.costText = label(scene, "Cost", panel.transform());
        s.TitleText = label(scene, "Title", holder.transform());
        s.percCompleteText = label(scene, "Percent", holder.transform());
        // A root object of its own. Its place in snap->points equals the stage's index, which is
        // what minPointNum is compared with.
        platform::GameObject& point = scene.createObject("Point " + std::to_string(index + 1));
        point.transform().setPosition({0.0f, 0.0f, spacing * static_cast<float>(index)});
        snap->points.emplace_back(&point.transform());
        for (int p = 0; p < parts; ++p) {
            platform::GameObject& partObject = scene.createObject("Part " + std::to_string(p + 1), &holder.transform());
            StageParts& part = *partObject.addComponent<StageParts>();
            part.partNum = p;
            part.stage = &s;
            for (int look = 0; look < StageParts::lookCount; ++look)
                part.Parts[static_cast<std::size_t>(look)] =
                    &scene.createObject("Look " + std::to_string(look), &island.transform()).transform();
            // The part buttons hang under the stage's button panel, so hiding the panel takes them
            // with it.
            platform::Button* unlock = button(scene, "PartUnlock", &panel.transform());
            part.unlockButton = unlock;
            part.unlockButtonImage = unlock->getComponent<platform::Image>();
            part.buttonToHide.emplace_back(&scene.createObject("PriceTag", &unlock->transform()));
            part.costText = label(scene, "PartCost", unlock->transform());
            part.uiParts.emplace_back(&scene.createObject("Choice", &partObject.transform()).transform());
            // Grows in step with stageParts, so entry p is the price of part p: 10, 20, 30
            // diamonds.
            s.partsDiamondsReq.push_back(BigValue(10 * (p + 1)));
            s.stageParts.emplace_back(&part);
        }
        base->stages.emplace_back(&s);
        stages.push_back(&s);
    }
};
