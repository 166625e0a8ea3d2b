// The journal's writer thread and its reads.
#include "history/SqliteGameJournal.h"

#include "history/HistoryReader.h"
#include "history/HistoryWriter.h"

#include <ctime>
#include <exception>

namespace SixDiceHistory {

using namespace SixDiceGame;

// The thread starts last, when the writer has taken up any unfinished game, so it never sees a
// half-built journal. On failure no thread is started, and the null writer_ and reader_ turn later
// calls into no-ops and fallbacks.
SqliteGameJournal::SqliteGameJournal(JournalOptions options) : options_(std::move(options)) {
    const std::filesystem::path file = options_.dataFolder / HISTORY_FILE_NAME;
    try {
        writerDb_ =
            OpenHistoryFile(file, [this](const std::string& what) { WarnOnce(warnedOpening_, what); });
        writer_ = std::make_unique<HistoryWriter>(*writerDb_);
        // Reads get a connection of their own, apart from the one the writer thread uses. The file
        // must exist by now, so a missing one is an error and not created anew.
        readerDb_ = std::make_unique<SqliteDatabase>(file, SqliteDatabase::Missing::Fail);
        auto reader = std::make_unique<HistoryReader>(*readerDb_);
        if (const auto left = reader->InProgress()) {
            writer_->Adopt(left->id);
        }
        // Handed over only once everything before it has worked, so IsKeeping is true only for a
        // complete journal.
        reader_ = std::move(reader);
    } catch (const std::exception& error) {
        WarnOnce(warnedOpening_, "the game history " + file.string() + " cannot be kept (" + error.what() +
                                     "); the game goes on without it");
        // The writer goes before its connection, because it holds a reference to it.
        writer_.reset();
        readerDb_.reset();
        writerDb_.reset();
        return;
    }
    thread_ = std::thread([this] { WriteInOrder(); });
}

// The flag is set under the mutex so the writer thread cannot miss it between its check and its
// wait. The join then lasts until the queue is empty, while the members the thread uses still
// exist.
SqliteGameJournal::~SqliteGameJournal() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

// writer_ does not change once the constructor is done, so it is read without the lock.
void SqliteGameJournal::Queue(Write write) {
    if (!writer_) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(write));
    }
    // Wakes all waiters, as the writer thread and Flush share this condition variable and waking
    // only one might pick the wrong one.
    changed_.notify_all();
}

void SqliteGameJournal::WriteInOrder() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) {
            return; // stopping, with everything stored
        }
        const Write write = std::move(queue_.front());
        queue_.pop_front();
        // Set before the lock is released: the queue may now be empty while its last write still
        // runs, and Flush must wait for that too.
        writing_ = true;
        // The write runs unlocked, so the game can queue more meanwhile. GameEnded's write also
        // takes this mutex itself and would deadlock if it were held.
        lock.unlock();
        try {
            write(*writer_);
        } catch (const std::exception& error) {
            // The rest of this game would have a hole in it: it stays as its last stored action left it.
            writer_->DropGame();
            WarnOnce(warnedStoring_, std::string("the game history stopped storing this game (") +
                                         error.what() +
                                         "); the game goes on, and what was stored before stays");
        }
        lock.lock();
        writing_ = false;
        changed_.notify_all();
    }
}

// Also waits for writes queued while it is waiting. It must not be called from inside a queued
// write, where writing_ stays true and the wait would never end.
void SqliteGameJournal::Flush() const {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

void SqliteGameJournal::WarnOnce(std::once_flag& flag, const std::string& what) const {
    std::call_once(flag, [&] { options_.warn(what); });
}

// The time is taken when the game tells of the start, not when the thread gets to it. Like the
// other writes, it captures copies, since it runs later on another thread.
void SqliteGameJournal::GameStarted(const GameState& start, std::optional<std::uint32_t> seed) {
    Queue(
        [start, seed, at = std::time(nullptr)](HistoryWriter& writer) { writer.StartGame(at, start, seed); });
}

void SqliteGameJournal::RollLanded(const DiceLocks& lockedBefore, const Hand& faces, const GameState& after) {
    Queue([lockedBefore, faces, after](HistoryWriter& writer) { writer.Roll(lockedBefore, faces, after); });
}

void SqliteGameJournal::LocksChanged(const DiceLocks& locks) {
    Queue([locks](HistoryWriter& writer) { writer.ChangeLocks(locks); });
}

void SqliteGameJournal::Entered(ScoreCategory category, std::int32_t score, bool doubled,
                                const GameState& after) {
    Queue([=](HistoryWriter& writer) { writer.Enter(category, score, doubled, after); });
}

void SqliteGameJournal::BoosterGranted(BoosterKind kind, const GameState& after) {
    Queue([kind, after](HistoryWriter& writer) { writer.GrantBooster(kind, after); });
}

void SqliteGameJournal::GameEnded(GameEnding ending, const GameState& last) {
    Queue([this, ending, last, at = std::time(nullptr)](HistoryWriter& writer) {
        // Read before EndGame, which clears the game in play. If EndGame throws, lastEndedId_
        // keeps its earlier value.
        const std::optional<std::int64_t> id = writer.GameId();
        writer.EndGame(at, ending, last);
        const std::lock_guard lock(mutex_);
        lastEndedId_ = id;
    });
}

template <typename T>
T SqliteGameJournal::Read(const std::function<T(HistoryReader&)>& read, T fallback) const {
    if (!reader_) {
        return fallback;
    }
    // Done before readMutex_ is taken, so a reader waiting for the queue does not hold up another.
    // The mutex then lets one thread at a time use the reader's connection.
    Flush();
    const std::lock_guard lock(readMutex_);
    try {
        return read(*reader_);
    } catch (const std::exception& error) {
        WarnOnce(warnedReading_, std::string("the game history cannot be read (") + error.what() + ")");
        return fallback;
    }
}

std::optional<GameInProgress> SqliteGameJournal::InProgress() const {
    return Read<std::optional<GameInProgress>>([](HistoryReader& reader) { return reader.InProgress(); },
                                               std::nullopt);
}

std::vector<RankedGame> SqliteGameJournal::TopGames(std::int32_t count) const {
    std::optional<std::int64_t> latest;
    {
        // Flushing first lets a GameEnded still in the queue set lastEndedId_ before it is read.
        Flush();
        const std::lock_guard lock(mutex_);
        latest = lastEndedId_;
    }
    std::vector<RankedGame> ranked =
        Read<std::vector<RankedGame>>([count](HistoryReader& reader) { return reader.TopGames(count); }, {});
    for (RankedGame& game : ranked) {
        // With 12 as the last ended id, only the game of id 12 is marked; before any game has
        // ended in this run, none is.
        game.isLatest = latest && game.id == *latest;
    }
    return ranked;
}

GameStatistics SqliteGameJournal::Statistics() const {
    const std::int32_t threshold = options_.streakThreshold;
    // A tally with no games added supplies the fallback, so figures without a history are built
    // with the same streak threshold.
    StatisticsTally none(threshold);
    return Read<GameStatistics>([threshold](HistoryReader& reader) { return reader.Statistics(threshold); },
                                none.Figures());
}

std::vector<RecordedGame> SqliteGameJournal::Games() const {
    return Read<std::vector<RecordedGame>>([](HistoryReader& reader) { return reader.Games(); }, {});
}

// An empty list can mean a failed read as well as no actions; the warning, given once, is the only
// difference.
std::vector<RecordedAction> SqliteGameJournal::Actions(std::int64_t gameId) const {
    return Read<std::vector<RecordedAction>>(
        [gameId](HistoryReader& reader) { return reader.Actions(gameId); }, {});
}

} // namespace SixDiceHistory
