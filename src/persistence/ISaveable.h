#pragma once
#include <memory>
#include <string_view>

#include "persistence/SaveRecord.h"

// A component whose state goes into the save file. Its entity (the SaveableEntity on the same
// object) files the record under the component's class name.
class ISaveable {
public:
    virtual ~ISaveable() = default;

    // The key of the component's entry in its entity's state: the plain class name.
    virtual std::string_view saveClassName() const = 0;
    // The component's current state as its own SaveData record.
    virtual std::unique_ptr<SaveRecord> CaptureState() const = 0;
    // Sets the component's fields from a record; false (and nothing changes) when the record is
    // not of the component's own SaveData type.
    virtual bool RestoreState(const SaveRecord& state) = 0;
};
