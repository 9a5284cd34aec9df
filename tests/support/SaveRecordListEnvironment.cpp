// Every test runs with the game's list of save record types installed, as the game installs it
// when it registers its scenes.
#include <gtest/gtest.h>

#include "scenes/SaveRecordList.h"

namespace {

class SaveRecordListEnvironment : public ::testing::Environment {
public:
    void SetUp() override { SaveRecordList::install(); }
};

const auto* const installed = ::testing::AddGlobalTestEnvironment(new SaveRecordListEnvironment);

} // namespace
