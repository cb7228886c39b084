/*
 * Sets up and clears away what each test runs in: a unique temporary folder and a headless world
 * storing its data there.
 */
#include "tests/support/TestWorld.h"

#include <atomic>
#include <random>

#include "engine/core/Application.h"

namespace testing_support {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    // The random number separates parallel processes, the counter folders within one.
    path_ = std::filesystem::temp_directory_path() /
            ("tessel-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error code overload keeps a failed removal from throwing.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

WorldTest::WorldTest() : world(std::make_unique<engine::World>()) {
    engine::Application::SetPersistentDataPath(dataDir.str());
    engine::Application::SetHeadless(true);
    engine::Application::ClearQuit();
}

WorldTest::~WorldTest() {
    world.reset();
}

}  // namespace testing_support
