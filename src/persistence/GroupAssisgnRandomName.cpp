/*
 * Asks each entity in the list for a new id, skipping empty references.
 */
#include "persistence/GroupAssisgnRandomName.h"

#include "persistence/SaveableEntity.h"

void GroupAssisgnRandomName::assignRandomNames() {
    for (const auto& entity : saveableEntities)
        if (entity) entity->GenerateID();
}
