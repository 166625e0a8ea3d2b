// The history's costs: one action's commit on the writer thread (p50 and p99 over every iteration), and
// the high-score table, the statistics and the opening check of a generated 100,000-game history.
#include "history/HistoryFile.h"
#include "history/HistoryReader.h"
#include "history/HistoryWriter.h"
#include "history/SqliteGameJournal.h"
#include "rules/GameModel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace SixDiceHistory;
using SixDiceGame::GameModel;

constexpr std::int64_t GENERATED_GAMES = 100000;

// A folder of its own under the temp directory, removed at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = (fs::path(tmp ? tmp : "/tmp") / "sixdice-history-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    fs::path File() const { return path_ / HISTORY_FILE_NAME; }

private:
    fs::path path_;
};

// Of sorted figures.
double Percentile(const std::vector<double>& sorted, double fraction) {
    return sorted[static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1))];
}

void Warn(const std::string& what) {
    std::fprintf(stderr, "warning: %s\n", what.c_str());
}

// One turn's actions as the game tells them: three rolls, a lock change between them, an entry.
class TurnActions {
public:
    explicit TurnActions(HistoryWriter& writer) : writer_(writer) {}

    void Next() {
        if (step_ == 0 && !writer_.GameId()) {
            model_.NewGame();
            writer_.StartGame(std::time(nullptr), model_.State(), 1);
            return;
        }
        if (step_ < 3) {
            SixDiceGame::Hand faces(SixDiceGame::DICE_PER_HAND);
            std::generate(faces.begin(), faces.end(), [&] { return face_(random_); });
            model_.Rolls().Spend();
            model_.TestHand(faces);
            writer_.Roll(locks_, faces, model_.State());
        } else if (step_ == 3) {
            locks_[0] = !locks_[0];
            writer_.ChangeLocks(locks_);
        } else {
            Enter();
        }
        step_ = (step_ + 1) % 5;
    }

private:
    void Enter() {
        for (const auto category : SixDiceGame::ALL_CATEGORIES) {
            if (category != SixDiceGame::ScoreCategory::Bonus &&
                !model_.State().scoreSheet.IsCategoryFilled(category)) {
                const auto entry = model_.Enter(category, model_.PreviewScore(category).value_or(0));
                writer_.Enter(category, entry.score, entry.doubled, model_.State());
                break;
            }
        }
        if (model_.State().scoreSheet.IsComplete()) {
            writer_.EndGame(std::time(nullptr), SixDiceGame::GameEnding::Finished, model_.State());
        }
    }

    HistoryWriter& writer_;
    GameModel model_;
    SixDiceGame::DiceLocks locks_{};
    std::mt19937 random_{7};
    std::uniform_int_distribution<int> face_{1, 6};
    int step_ = 0;
};

// One action per iteration, each its own transaction, as the writer thread commits them; the counters
// give the 50th and 99th percentile in microseconds.
void BM_CommitPerAction(benchmark::State& state, const char* synchronous) {
    const ScratchFolder folder;
    const auto db = OpenHistoryFile(folder.File(), Warn);
    db->Execute(std::string("PRAGMA synchronous = ") + synchronous);
    HistoryWriter writer(*db);
    TurnActions actions(writer);
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        actions.Next();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = Percentile(micros, 0.50);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["max_us"] = micros.back();
}
BENCHMARK_CAPTURE(BM_CommitPerAction, synchronous_normal, "NORMAL")
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CommitPerAction, synchronous_full, "FULL")
    ->Iterations(5000)
    ->Unit(benchmark::kMicrosecond);

// What the game's main thread pays for telling an action: a copy into the writer's queue, never the disk.
void BM_JournalCallOnTheMainThread(benchmark::State& state) {
    const ScratchFolder folder;
    JournalOptions options;
    options.dataFolder = folder.File().parent_path();
    options.warn = Warn;
    SqliteGameJournal journal(options);
    GameModel model;
    model.NewGame();
    journal.GameStarted(model.State(), 1);
    const SixDiceGame::Hand faces{1, 2, 3, 4, 5, 6};
    model.TestHand(faces);
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        journal.RollLanded({}, faces, model.State());
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    journal.Flush(); // after the timed loop: what the writer still had to store
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = Percentile(micros, 0.50);
    state.counters["p99_us"] = Percentile(micros, 0.99);
}
BENCHMARK(BM_JournalCallOnTheMainThread)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// A history of GENERATED_GAMES finished games, made once: the rows and kept sums the game would have
// written (the actions are left out: the table and the statistics never read them).
const ScratchFolder& GeneratedHistory() {
    static const ScratchFolder folder;
    static const bool made = [] {
        const auto db = OpenHistoryFile(folder.File(), Warn);
        std::mt19937 random(3);
        std::normal_distribution<double> total(330.0, 80.0);
        SqliteTransaction transaction(*db);
        SqliteStatement insert(*db, "INSERT INTO games (started_at, ended_at, ending, total, bonus) "
                                    "VALUES (?1, ?2, 1, ?3, ?4)");
        for (std::int64_t game = 0; game < GENERATED_GAMES; ++game) {
            const auto score = static_cast<std::int64_t>(std::max(0.0, total(random)));
            insert.Bind(1, 1700000000 + game * 600).Bind(2, 1700000000 + game * 600 + 400).Bind(3, score);
            insert.Bind(4, std::int64_t{score > 330 ? 80 : 0}).Run();
            insert.Reset();
        }
        for (const auto category : SixDiceGame::ALL_CATEGORIES) {
            SqliteStatement sums(*db, "INSERT INTO category_sums VALUES (?1, ?2, ?3)");
            sums.Bind(1, static_cast<std::int64_t>(category))
                .Bind(2, GENERATED_GAMES * 12)
                .Bind(3, GENERATED_GAMES / 5)
                .Run();
        }
        transaction.Commit();
        return true;
    }();
    benchmark::DoNotOptimize(made);
    return folder;
}

void BM_TopGamesOf100000(benchmark::State& state) {
    SqliteDatabase db(GeneratedHistory().File(), SqliteDatabase::Missing::Fail);
    HistoryReader reader(db);
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.TopGames(10));
    }
}
BENCHMARK(BM_TopGamesOf100000)->Unit(benchmark::kMillisecond);

void BM_StatisticsOf100000(benchmark::State& state) {
    SqliteDatabase db(GeneratedHistory().File(), SqliteDatabase::Missing::Fail);
    HistoryReader reader(db);
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.Statistics(300));
    }
}
BENCHMARK(BM_StatisticsOf100000)->Unit(benchmark::kMillisecond);

// What the game's start pays: the file checked, brought to the latest schema, a connection ready.
void BM_OpenHistoryOf100000(benchmark::State& state) {
    const fs::path file = GeneratedHistory().File();
    for (auto _ : state) {
        benchmark::DoNotOptimize(OpenHistoryFile(file, Warn));
    }
}
BENCHMARK(BM_OpenHistoryOf100000)->Unit(benchmark::kMillisecond);

} // namespace
