#pragma once
#include <span>

#include "persistence/SaveRecordTypes.h"

// The one auditable list of every saved component's record type. The game hands it to the save
// store at start-up; the tests and the fuzz harness install the same list.
class SaveRecordList {
public:
    static std::span<const SaveRecordTypes::Entry> entries();
    // SaveRecordTypes::install(entries()).
    static void install();
};
