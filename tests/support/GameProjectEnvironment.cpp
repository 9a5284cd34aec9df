// Every test runs with the game's project installed (its settings, save record types, pictures and
// sounds), as the game installs it before anything else at start-up.
#include <gtest/gtest.h>

#include "scenes/GameProject.h"

namespace {

class GameProjectEnvironment : public ::testing::Environment {
public:
    void SetUp() override { GameProject::install(); }
};

const auto* const installed = ::testing::AddGlobalTestEnvironment(new GameProjectEnvironment);

} // namespace
