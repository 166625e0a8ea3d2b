// Fuzz target: settings.json, opened and saved by the settings store as the game does (scores are
// never negative), checked against what SettingsStore.h promises.
#include "FuzzTarget.h"
#include "ScratchFolder.h"
#include "engine/core/Engine.h"
#include "engine/services/SettingsStore.h"

#include <array>

using namespace SixDiceGame;

namespace {

// The keys the game keeps, and one the target sets.
constexpr std::array<const char*, 3> KEYS = {"HighScore", "HistoricalTotalScore", "FuzzRuns"};

std::size_t Warnings(const engine::MemoryLogSink& lines) {
    return lines.Count(engine::LogLevel::Warning, "");
}

} // namespace

// A file the store cannot use is kept aside byte for byte; what the store saves (with a value of the
// target's own) opens again without a warning and with the same values.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::FreshScratchFolder() / engine::SETTINGS_FILE_NAME;
    fuzz::WriteBytes(file, data, size);
    engine::MemoryLogSink lines; // outlives the log that writes to it
    engine::Log log;
    log.AddSink(lines);

    engine::SettingsStore store(file, log);
    store.RequireAtLeast("HighScore", 0);
    store.RequireAtLeast("HistoricalTotalScore", 0);
    if (Warnings(lines) > 0) {
        std::filesystem::path aside = file;
        aside += ".bad";
        fuzz::Expect(fuzz::ReadBytes(aside) == std::string(reinterpret_cast<const char*>(data), size),
                     "an unusable settings file is kept aside as it was");
    }
    store.SetInt("FuzzRuns", store.GetInt("FuzzRuns", 0) == 1 ? 2 : 1);
    fuzz::Expect(store.Save(), "a store in a writable folder saves");

    const std::size_t before = Warnings(lines);
    engine::SettingsStore reopened(file, log);
    reopened.RequireAtLeast("HighScore", 0);
    reopened.RequireAtLeast("HistoricalTotalScore", 0);
    fuzz::Expect(Warnings(lines) == before, "a saved settings file opens without a warning");
    for (const char* key : KEYS) {
        fuzz::Expect(reopened.HasKey(key) == store.HasKey(key) && reopened.GetInt(key) == store.GetInt(key),
                     "a saved settings file opens with the values saved");
    }
    return 0;
}
