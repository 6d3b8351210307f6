#pragma once
// A registry installed as the framework's core, with fresh shared state, for one test. As in
// every test, an error or warning line the test did not declare with ExpectError/ExpectWarning
// (tests/support/log_expectations.h) fails it.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "framework/core/data_session.h"
#include "framework/core/game.h"
#include "framework/core/game_registry.h"
#include "tests/support/log_expectations.h"

namespace axe_test {

/// Preferences kept in memory; counts saves.
struct MemoryPrefs : Quorvel::IPreferenceStore {
    std::map<std::string, std::string> values;
    int saves = 0;
    std::string GetString(const std::string& key, const std::string& def) override {
        auto it = values.find(key);
        return it == values.end() ? def : it->second;
    }
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    void Save() override { ++saves; }
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Quorvel::Game::State() = {};
        core.SetPreferenceStore(&prefs);
        Quorvel::Game::SetCore(&core);
    }
    void TearDown() override {
        Quorvel::Game::SetCore(nullptr);
        Quorvel::Game::State() = {};
    }
    MemoryPrefs prefs;
    Quorvel::GameRegistry core;
};

}  // namespace axe_test
