#pragma once
#include <vector>

#include "platform/core/GameObject.h"

class SaveableEntity;

// An authoring helper: gives a group of saved objects fresh ids in one go. Nothing in the game
// calls it; run it only on objects that no player's save file knows yet.
class GroupAssisgnRandomName : public platform::Component {
public:
    std::vector<platform::Ref<SaveableEntity>> saveableEntities;

    void assignRandomNames();
};
