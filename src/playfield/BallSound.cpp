/*
 * Asks the sound board for the bounce sound when a contact begins, unless the other object carries
 * a bumper.
 */
#include "playfield/BallSound.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "playfield/Bumper.h"
#include "playfield/SoundBoard.h"

void BallSound::onCollisionEnter(const platform::Collision& collision) {
    if (collision.gameObject != nullptr && Bumper::isOn(*collision.gameObject)) return;
    SoundBoard::playIfAny(bounceS);
}
