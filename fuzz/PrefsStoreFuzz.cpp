// Any bytes as the preference store's file: the store opens it (or sets it aside and starts a
// fresh one, or runs on what it could read), answers every read with a value of the asked type,
// and never crashes, whatever a damaged file holds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/prefs/PrefsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = [] {
        std::filesystem::path p =
            std::filesystem::temp_directory_path() / ("fuzz-prefs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove_all(entry.path(), ec);
    const std::filesystem::path file = folder / "prefs.db";
    if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    engine::PrefsStore store(file.string());
    (void)store.GetInt("Money", 0);
    (void)store.GetFloat("Volume", 1.0f);
    (void)store.GetString("OfflineEarnTime", "");
    (void)store.HasKey("Tutorial");
    store.SetInt("Money", 5);
    if (store.GetInt("Money") != 5)
        __builtin_trap();
    return 0;
}
