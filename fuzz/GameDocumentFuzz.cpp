// Any text as a saved game: the reader either rejects it with a reason or accepts records that
// write out and read back unchanged, so an accepted file never loses anything on the next save.
// The salvaging reader accepts at least what the strict one accepts, and what it salvages
// writes out as a document the strict reader reads back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/persistence/GameDataJson.h"

namespace {
void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    tessel::SalvageReport report;
    auto salvaged = tessel::SalvageGameDataDocument(text, &error, report);
    if (salvaged) {
        std::string written = tessel::WriteGameDataDocument(*salvaged);
        std::string again;
        auto reread = tessel::JsonHelper::FromJson<tessel::GameData>(written, &again);
        Require(reread && reread->size() == 1 && reread->front() == *salvaged);
    }
    auto records = tessel::JsonHelper::FromJson<tessel::GameData>(text, &error);
    if (records && !records->empty())
        Require(salvaged && (!report.empty() || *salvaged == records->front()));
    if (!records) {
        Require(!error.empty());
        return 0;
    }
    std::string written = tessel::JsonHelper::ToJson(*records, true);
    std::string again;
    auto reread = tessel::JsonHelper::FromJson<tessel::GameData>(written, &again);
    Require(reread.has_value());
    Require(*reread == *records);
    Require(tessel::JsonHelper::ToJson(*reread, true) == written);
    return 0;
}
