#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"

namespace testing_support {

// A fresh temporary folder, removed at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Base fixture: a fresh world with its data folder in a temporary directory.
class WorldTest : public ::testing::Test {
protected:
    WorldTest();
    ~WorldTest() override;
    // Runs frames of 1/60 s until `seconds` of unscaled time have passed.
    void Advance(float seconds) { world->Advance(seconds); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world->Step(1.0f / 60.0f);
    }

    TempDir dataDir;
    std::unique_ptr<engine::World> world;
};

}  // namespace testing_support
