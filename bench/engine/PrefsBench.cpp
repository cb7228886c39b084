// A preference write (committed at once) against a plain write(2) of the same bytes.
// Goal: a preference write costs under 0.2 ms (counter `ms` per write, `goal_ms` beside it).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "engine/prefs/PrefsStore.h"

namespace {

// Owns a temporary directory for one benchmark. Both benchmarks declare it first so that it is
// destroyed last: in BM_PreferenceWrite the store goes before its files are removed.
class Folder {
public:
    Folder() {
        std::random_device rd;
        path_ =
            std::filesystem::temp_directory_path() / ("tessel-prefs-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~Folder() {
        // With an error_code a failed removal is not thrown; a throw out of a destructor would end
        // the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

void ReportPerWrite(benchmark::State& state, double seconds) {
    // Averages over the whole loop: 0.5 s for 10,000 iterations is 0.00005 s each, shown as 0.05
    // ms.
    double perWrite = seconds / static_cast<double>(state.iterations());
    state.counters["ms"] = perWrite * 1000.0;
    state.counters["goal_ms"] = 0.2;
}

void BM_PreferenceWrite(benchmark::State& state) {
    Folder folder;
    engine::PrefsStore store(folder.File("prefs.db"));
    // SkipWithError does not return from here; it makes the timed loop below run no iterations.
    if (!store.persistent())
        state.SkipWithError("store not opened");
    int value = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        store.SetInt("Money", ++value);
    ReportPerWrite(state,
                   std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}
BENCHMARK(BM_PreferenceWrite);

void BM_PlainWriteOfTheSameBytes(benchmark::State& state) {
    Folder folder;
    int fd = open(folder.File("plain.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        state.SkipWithError("cannot create file");
    char bytes[16];
    int value = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ++value;
        std::memcpy(bytes, "Money", 5);
        // The value follows the five letters with no terminator, at an offset not aligned for an
        // int, hence memcpy. With a four-byte int, 9 of the 16 bytes are used.
        std::memcpy(bytes + 5, &value, sizeof value);
        // Offset 0 rewrites the same place each time, so the file does not grow with the iteration
        // count.
        if (pwrite(fd, bytes, 5 + sizeof value, 0) < 0)
            state.SkipWithError("write failed");
    }
    ReportPerWrite(state,
                   std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    close(fd);
}
BENCHMARK(BM_PlainWriteOfTheSameBytes);

}  // namespace

BENCHMARK_MAIN();
