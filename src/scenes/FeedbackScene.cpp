/*
 * Creates two scene objects: one for sound, holding the sound board and the music loop, and one
 * for the piece effects with their pool of chips. The sound rules are filled in as soon as the
 * board is added.
 */
#include "scenes/FeedbackScene.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/pool/PoolRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "playfield/PieceFx.h"
#include "playfield/SoundBoard.h"
#include "services/MusicLoop.h"

using namespace platform;

namespace {
void chip(GameObject& object) {
    // All chips share one material, made on the first call, so changing it would change every
    // chip.
    static const auto material = std::make_shared<Material>(glm::vec4(1.0f));
    auto* renderer = object.addComponent<MeshRenderer>();
    renderer->setMesh(Mesh::cube());
    renderer->setMaterial(material);
}

void soundRules(SoundBoard& board) {
    using Rule = SoundBoard::Rule;
    // A patter of bounces, never more than three at once; breaks may crowd a little more.
    board.rules["bounce"] = Rule{0.30f, 0.15f, 0.06f, 3};
    // The last number is how many of the clip may sound at once: four here, one for "win".
    board.rules["break"] = Rule{0.75f, 0.25f, 0.03f, 4};
    board.rules["click"] = Rule{0.55f, 0.0f, 0.0f, 2};
    board.rules["purchase"] = Rule{0.6f, 0.05f, 0.0f, 2};
    board.rules["win"] = Rule{0.8f, 0.0f, 1.0f, 1};
    board.rules["frame"] = Rule{0.6f, 0.0f, 0.0f, 2};
    board.rules["step"] = Rule{0.5f, 0.0f, 0.0f, 2};
}
} // namespace

void FeedbackScene::build(Scene& scene) {
    GameObject& sounds = scene.createObject("Sounds");
    soundRules(*sounds.addComponent<SoundBoard>());
    sounds.addComponent<MusicLoop>();

    GameObject& fx = scene.createObject("PieceFx");
    auto& pieces = *fx.addComponent<PieceFx>();
    // The pool is created in the engine's registry and the effects keep only a pointer to it. The
    // function chip() equips each object made for it.
    pieces.chipPool = &scene.engine().pools().createPool("Chips", chip, chipCap);
}
