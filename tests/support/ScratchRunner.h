// A headless runner on a scratch data folder of its own, removed after it: a test never reads or
// writes the player's settings in the per-user data folder.
#pragma once

#include "TempFolder.h"
#include "platform/headless/HeadlessRunner.h"

#include <utility>

namespace testutil {

// A base of ScratchRunner, so that the folder is made before the runner and removed after it.
struct ScratchDataFolder {
    TempFolder dataFolder;
};

class ScratchRunner : private ScratchDataFolder, public engine::headless::HeadlessRunner {
public:
    // The data folder of `options` is always the scratch one.
    explicit ScratchRunner(engine::headless::HeadlessRunnerOptions options = {})
        : HeadlessRunner(OnScratchData(std::move(options), dataFolder.Path())) {}

private:
    static engine::headless::HeadlessRunnerOptions
    OnScratchData(engine::headless::HeadlessRunnerOptions options, const std::filesystem::path& folder) {
        options.dataFolder = folder;
        return options;
    }
};

} // namespace testutil
