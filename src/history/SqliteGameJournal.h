// The game's journal kept in history.sqlite3 in the data folder. The game's calls return at once: a
// writer thread stores each action in the order told, one transaction each, so the main thread never
// waits on the disk. Reads wait only for what was told before them, then read at once.
#pragma once

#include "game/GameJournal.h"
#include "history/HistoryFile.h"
#include "history/HistoryRecords.h"
#include "stats/StatisticsTally.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace SixDiceHistory {

class HistoryReader;
class HistoryWriter;
class SqliteDatabase;

struct JournalOptions {
    std::filesystem::path dataFolder;
    // Told, from any thread, when the history cannot be opened, stops storing or cannot be read: once
    // for each.
    HistoryWarning warn = [](const std::string&) {};
    std::int32_t streakThreshold = SixDiceGame::StatisticsTally::DEFAULT_STREAK_THRESHOLD;
};

class SqliteGameJournal final : public SixDiceGame::GameJournal {
public:
    // Opens the history, keeping a bad file aside; when no history can be kept at all it warns, and the
    // game goes on with a journal that stores and remembers nothing.
    explicit SqliteGameJournal(JournalOptions options);
    SqliteGameJournal(const SqliteGameJournal&) = delete;
    SqliteGameJournal& operator=(const SqliteGameJournal&) = delete;
    // Stores what was told before it returns.
    ~SqliteGameJournal() override;

    void GameStarted(const SixDiceGame::GameState& start, std::optional<std::uint32_t> seed) override;
    void RollLanded(const SixDiceGame::DiceLocks& lockedBefore, const SixDiceGame::Hand& faces,
                    const SixDiceGame::GameState& after) override;
    void LocksChanged(const SixDiceGame::DiceLocks& locks) override;
    void Entered(SixDiceGame::ScoreCategory category, std::int32_t score, bool doubled,
                 const SixDiceGame::GameState& after) override;
    void BoosterGranted(SixDiceGame::BoosterKind kind, const SixDiceGame::GameState& after) override;
    void GameEnded(SixDiceGame::GameEnding ending, const SixDiceGame::GameState& last) override;

    std::optional<SixDiceGame::GameInProgress> InProgress() const override;
    std::vector<SixDiceGame::RankedGame> TopGames(std::int32_t count) const override;
    SixDiceGame::GameStatistics Statistics() const override;

    // For review and export: every game in the order they started, and one game's actions in order.
    std::vector<RecordedGame> Games() const;
    std::vector<RecordedAction> Actions(std::int64_t gameId) const;

    // Waits until everything told so far is stored, or failed to be.
    void Flush() const;
    // False when no history could be opened.
    bool IsKeeping() const { return reader_ != nullptr; }

private:
    using Write = std::function<void(HistoryWriter&)>;

    void Queue(Write write);
    void WriteInOrder();
    // Runs `read` on the reader after the writes told before it; `fallback` when there is no history or
    // the read fails.
    template <typename T> T Read(const std::function<T(HistoryReader&)>& read, T fallback) const;
    // Each kind of trouble (opening, storing, reading) is told once.
    void WarnOnce(std::once_flag& flag, const std::string& what) const;

    JournalOptions options_;
    std::unique_ptr<SqliteDatabase> writerDb_;
    std::unique_ptr<HistoryWriter> writer_;
    std::unique_ptr<SqliteDatabase> readerDb_;
    std::unique_ptr<HistoryReader> reader_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<Write> queue_;
    bool writing_ = false;
    bool stopping_ = false;
    std::optional<std::int64_t> lastEndedId_; // of this run
    mutable std::once_flag warnedOpening_;
    mutable std::once_flag warnedStoring_;
    mutable std::once_flag warnedReading_;
    mutable std::mutex readMutex_;
    std::thread thread_;
};

} // namespace SixDiceHistory
