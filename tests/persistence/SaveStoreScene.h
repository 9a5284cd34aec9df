#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "economy/UpgradeCalculate.h"
#include "persistence/SaveDecoder.h"
#include "persistence/SaveableEntity.h"
#include "persistence/SavingLoadingTest.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/storage/TempFolder.h"

// A game scene reduced to the save store and ledgers on saveable objects, built the way a scene
// builder does: every object first, then all woken together.
class SaveStoreTest : public TempFolder {
protected:
    void TearDown() override {
        engine.reset();
        TempFolder::TearDown();
    }

    // Starts a new run: a fresh engine, whose scene gets its objects from the test.
    void newRun() {
        engine.reset(); // one engine at a time
        engine = std::make_unique<platform::Engine>(1);
    }
    UpgradeCalculate* ledgerOn(const std::string& id, bool active = true) {
        platform::GameObject& object = engine->activeScene().createObject("Saved " + id);
        object.addComponent<SaveableEntity>()->id = id;
        auto* ledger = object.addComponent<UpgradeCalculate>();
        object.setActive(active);
        return ledger;
    }
    SavingLoadingTest* addStore() {
        auto* store = engine->activeScene().createObject("Store").addComponent<SavingLoadingTest>();
        store->saveFolder = root();
        return store;
    }
    void wakeAll() {
        for (platform::GameObject* object : engine->activeScene().rootObjects()) engine->wake(*object);
    }
    // wakeAll, returning what the store logged meanwhile.
    std::string wakeLogged() {
        testing::internal::CaptureStderr();
        wakeAll();
        return testing::internal::GetCapturedStderr();
    }

    std::filesystem::path saveFile() const { return root() / "save.txt"; }
    std::filesystem::path backupFile() const { return root() / "save.txt.bak"; }
    nlohmann::json fileGraph(const std::filesystem::path& file) const {
        nlohmann::json graph;
        std::string problem;
        EXPECT_TRUE(SaveDecoder::decodeFile(readText(file), graph, problem)) << file << ": " << problem;
        return graph;
    }
    static std::string cbor(const nlohmann::json& graph) { return SaveDecoder::encodeFile(graph); }
    // A ledger record as the game writes it, with `coins` as the balance.
    static nlohmann::json ledgerRecord(double coins) {
        UpgradeCalculate::SaveData data;
        data.playerCoins_s = BigValue(coins);
        return data.toJson();
    }

    std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>(1);
};
