/*
 * Keeps a figure's drawn pieces as plain values and later turns them into child objects. record()
 * has to come before build(), which works only once and then empties the list, so pieceCount() is
 * 0 afterwards.
 */
#include "levels/FigurePicture.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"

using namespace platform;

void FigurePicture::record(const Transform& figure) {
    pieces_.clear();
    pieces_.reserve(figure.childCount());
    for (Transform* piece : figure.children()) {
        const auto* source = piece->gameObject().getComponent<MeshRenderer>();
        // Children without a renderer leave no entry, so the list can be shorter than
        // childCount().
        if (source == nullptr) continue;
        // Local transforms keep the pieces' layout relative to the parent they get in build().
        pieces_.push_back({piece->gameObject().name(), piece->localPosition(), piece->localRotation(), piece->localScale(),
                           source->mesh(), source->material(), source->color()});
    }
}

void FigurePicture::build() {
    if (built_) return;
    built_ = true;
    Scene& scene = gameObject().scene();
    for (const Piece& piece : pieces_) {
        GameObject& copy = scene.createObject(piece.name, &transform());
        copy.transform().setLocalPosition(piece.position);
        copy.transform().setLocalRotation(piece.rotation);
        copy.transform().setLocalScale(piece.scale);
        auto* renderer = copy.addComponent<MeshRenderer>();
        renderer->setMesh(piece.mesh);
        renderer->setMaterial(piece.material);
        renderer->setColor(piece.color);
    }
    // Made under a live object: they wake with it, as a level's objects do.
    if (gameObject().woken()) scene.engine().wake(gameObject());
    // Drops this list's shares in the meshes and materials, which the new renderers have been
    // given.
    pieces_.clear();
    pieces_.shrink_to_fit();
}
