// The layer loop: each layer's states in chunks of LANES lower codes sharing an upper class, handed out
// to the threads; only this layer's and the next one's float values are held.
#include "solver/Solver.h"

#include "solver/StateSpace.h"
#include "solver/TableFileWriter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace SixDiceGame::Solver {
namespace {

// Solves backwards from the full sheet, because a state's value depends only on states with one
// more category filled. Solve starts from a zeroed layer 21 and, for each layer below it, cuts the
// states into chunks that the threads draw from a shared atomic counter. LayerSolver looks up what
// each entry would lead to in the next layer, has TurnStartValues value the turn, and writes
// floats and encoded entries to places no other chunk touches. Once the threads have joined, the
// layer goes to the sink and becomes the next one. LoadOrSolve and SolveInMemory wrap that loop
// with a file or a table in memory.
struct FreeMemory {
    void operator()(float* memory) const { std::free(memory); }
};
using Layer = std::unique_ptr<float[], FreeMemory>;

// The zero fill matters: layer 21 is used just as it comes from here, so a full sheet is worth 0.
// Asking for at least one float keeps a null result meaning failure, since calloc may return null
// for size 0. Memory from calloc must go back through free, hence the deleter.
Layer AllocateLayer(std::int64_t size) {
    auto* memory = static_cast<float*>(
        std::calloc(static_cast<std::size_t>(std::max<std::int64_t>(size, 1)), sizeof(float)));
    if (memory == nullptr) {
        throw std::runtime_error("no memory for a layer of the solve");
    }
    return Layer(memory);
}

// At most LANES states of one upper class. Since they share the class, each upper entry leads all
// of them to the same group of the next layer, and only the rank within it differs by lane.
struct Chunk {
    int upperClass;
    int lowerFilled;
    int first; // rank of its first lower code
};

// Marks an entry whose row is already filled. It is below every finite value, and adding points to
// it leaves it unchanged.
constexpr float CLOSED = -std::numeric_limits<float>::infinity();

// One instance serves all threads of a layer: Solve is const and writes only the range of its own
// chunk, so no lock is needed. The three pointers are borrowed and must outlive the threads.
class LayerSolver {
public:
    // Writes the layer's floats to `values` and their 16-bit entries to `entries`, both in layer order.
    LayerSolver(KernelIdeas ideas, int filled, const float* next, float* values, std::uint16_t* entries)
        : ideas_(ideas), filled_(filled), next_(next), values_(values), entries_(entries) {}

    void Solve(const Chunk& chunk) const {
        const auto codes = space_.LowerCodesFilled(chunk.lowerFilled);
        // The last chunk of a group can be short. With no lower row filled there is only code 0,
        // so count is 1 and all lanes carry that code.
        const int count = std::min(LANES, static_cast<int>(codes.size()) - chunk.first);
        std::array<int, LANES> laneCodes{};
        for (int lane = 0; lane < LANES; ++lane) {
            // Spare lanes repeat the last state: no lane ever works on garbage.
            laneCodes[static_cast<std::size_t>(lane)] =
                codes[static_cast<std::size_t>(chunk.first + std::min(lane, count - 1))];
        }
        // Has no initialiser: the two fills between them must write every option in every lane,
        // with CLOSED for filled rows. A new option needs a write in one of them.
        alignas(64) std::array<LaneValues, OPTION_COUNT> successor;
        FillLowerSuccessors(chunk.upperClass, laneCodes, successor);
        FillUpperSuccessors(chunk.upperClass, laneCodes, successor);
        LaneValues out;
        TurnStartValues(successor, out, ideas_);
        const std::int64_t offset = space_.LayerOffset(filled_, chunk.upperClass) + chunk.first;
        // Copies only the real states. The repeated lanes would run past the group into one that
        // another thread may be writing.
        std::copy_n(out.lane.begin(), count, values_ + offset);
        std::transform(out.lane.begin(), out.lane.begin() + count, entries_ + offset,
                       [](float value) { return SolvedTable::Encode(value); });
    }

private:
    using Successors = std::array<LaneValues, OPTION_COUNT>;

    // Filling a lower row keeps the upper class: the next layer's group of this class.
    void FillLowerSuccessors(int upperClass, const std::array<int, LANES>& codes,
                             Successors& successor) const {
        const float* group = next_ + space_.LayerOffset(filled_ + 1, upperClass);
        for (int lane = 0; lane < LANES; ++lane) {
            const int code = codes[static_cast<std::size_t>(lane)];
            for (int fixed = 0; fixed < FIXED_OPTIONS; ++fixed) {
                // Code / 3 holds the 13 fixed rows as bits and code % 3 the sum rows filled. Code
                // 7 is bits 2 with remainder 1: row 1 filled and one sum row. Filling row 0 adds 3
                // and gives 10, which is bits 3 with the same remainder.
                const bool open = (code / 3 >> fixed & 1) == 0;
                successor[static_cast<std::size_t>(UPPER_OPTIONS + fixed)]
                    .lane[static_cast<std::size_t>(lane)] =
                    open ? group[space_.LowerRank(code + 3 * (1 << fixed))] : CLOSED;
            }
            // The test for 2 keeps the addition from carrying into the row bits: code 2 plus 1
            // would be 3, which means row 0 filled and no sum row.
            successor[SUM_OPTION].lane[static_cast<std::size_t>(lane)] =
                code % 3 < 2 ? group[space_.LowerRank(code + 1)] : CLOSED;
        }
    }

    // Filling an upper row keeps the lower code: the same rank in another class's group.
    void FillUpperSuccessors(int upperClass, const std::array<int, LANES>& codes,
                             Successors& successor) const {
        // The lower code stays the same, so its rank holds in whichever group an upper entry leads
        // to and is looked up once per lane.
        std::array<int, LANES> ranks{};
        for (int lane = 0; lane < LANES; ++lane) {
            ranks[static_cast<std::size_t>(lane)] = space_.LowerRank(codes[static_cast<std::size_t>(lane)]);
        }
        for (int face = 0; face < FACES; ++face) {
            for (int count = 0; count <= 6; ++count) {
                const UpperStep& step = space_.Step(upperClass, face, count);
                auto& lanes = successor[static_cast<std::size_t>(UpperOption(face, count))].lane;
                if (step.nextClass < 0) {
                    lanes.fill(CLOSED);
                    continue;
                }
                const float* group = next_ + space_.LayerOffset(filled_ + 1, step.nextClass);
                for (std::size_t lane = 0; lane < LANES; ++lane) {
                    // Only the bonus settled by this step is added; the points of the entry itself
                    // are not part of a successor's value.
                    lanes[lane] = group[ranks[lane]] + static_cast<float>(step.bonus);
                }
            }
        }
    }

    const StateSpace& space_ = StateSpace::Get();
    KernelIdeas ideas_;
    int filled_;
    const float* next_;
    float* values_;
    std::uint16_t* entries_;
};

// Pairs each upper class with the lower count that completes the layer. At 20 filled, a class with
// 6 upper rows needs 14 lower ones and a class with 5 needs 15, while a class with 4 would need 16
// and is skipped. The limits must match those in StateSpace, which gives skipped classes the
// offset -1.
std::vector<Chunk> ChunksOfLayer(int filled) {
    const StateSpace& space = StateSpace::Get();
    std::vector<Chunk> chunks;
    for (int upperClass = 0; upperClass < space.UpperClassCount(); ++upperClass) {
        const int lowerFilled = filled - space.Class(upperClass).filledRows;
        if (lowerFilled < 0 || lowerFilled > 15) {
            continue;
        }
        const auto size = static_cast<int>(space.LowerCodesFilled(lowerFilled).size());
        for (int first = 0; first < size; first += LANES) {
            chunks.push_back({upperClass, lowerFilled, first});
        }
    }
    return chunks;
}

// The layer's entries to the sink, and its floats where asked for.
void HandOver(const SolveRequest& request, int filled, const float* values,
              std::span<const std::uint16_t> entries, TableSink& sink) {
    const StateSpace& space = StateSpace::Get();
    const auto size = static_cast<std::size_t>(space.LayerSize(filled));
    sink.WriteLayer(space.LayerStart(filled), entries);
    if (!request.floatValues.empty()) {
        // Layers land at their absolute table positions even when the solve stops above layer 0,
        // so the span needs room for the whole table.
        std::copy_n(values, size, request.floatValues.begin() + space.LayerStart(filled));
    }
}

} // namespace

std::optional<double> Solve(const SolveRequest& request, TableSink& sink) {
    const StateSpace& space = StateSpace::Get();
    DiceMultisets::Get(); // built before the threads start
    std::int64_t total = 0;
    for (int filled = request.lowestLayer; filled < 21; ++filled) {
        total += space.LayerSize(filled);
    }
    std::atomic<std::int64_t> done{0};
    // Touched by the calling thread alone, so unlike the two counters it need not be atomic.
    double reported = -1.0;
    Layer next = AllocateLayer(space.LayerSize(21)); // the full sheet: nothing more to come
    for (int filled = 20; filled >= request.lowestLayer; --filled) {
        Layer values = AllocateLayer(space.LayerSize(filled));
        const std::vector<Chunk> chunks = ChunksOfLayer(filled);
        std::vector<std::uint16_t> entries(static_cast<std::size_t>(space.LayerSize(filled)));
        const LayerSolver solver(request.ideas, filled, next.get(), values.get(), entries.data());
        std::atomic<std::size_t> nextChunk{0};
        const auto work = [&](bool reporting) {
            // The atomic increment gives each index to exactly one thread, and threads with quick
            // chunks simply take more.
            for (std::size_t index = nextChunk++; index < chunks.size(); index = nextChunk++) {
                if (request.stop.stop_requested()) {
                    return;
                }
                solver.Solve(chunks[index]);
                const int lower = chunks[index].lowerFilled;
                // Counts real states, not lanes, so that done ends exactly at total.
                done += std::min<std::int64_t>(
                    LANES,
                    static_cast<std::int64_t>(space.LowerCodesFilled(lower).size()) - chunks[index].first);
                const double share = static_cast<double>(done) / static_cast<double>(total);
                if (reporting && request.progress && share - reported >= 0.001) {
                    reported = share;
                    request.progress(share);
                }
            }
        };
        {
            // The jthreads join when this block ends. Everything after it relies on that: the
            // layer is complete and nobody reads `next` any more. The calling thread works too, so
            // with `threads` at 1 or less it works alone.
            std::vector<std::jthread> helpers;
            for (int thread = 1; thread < request.threads; ++thread) {
                helpers.emplace_back(work, false);
            }
            work(true);
        }
        // Checked after the join, as a stopped layer may have gaps. Layers handed over earlier
        // stay with the sink.
        if (request.stop.stop_requested()) {
            return std::nullopt;
        }
        HandOver(request, filled, values.get(), entries, sink);
        // Frees the layer above, which no lower layer needs.
        next = std::move(values);
    }
    if (request.progress) {
        request.progress(1.0);
    }
    // The empty sheet is the one state of layer 0.
    return request.lowestLayer == 0 ? next[0] : 0.0;
}

std::optional<SolvedTable> SolveInMemory(const SolveRequest& request) {
    MemoryTable table;
    const std::optional<double> start = Solve(request, table);
    if (!start) {
        return std::nullopt;
    }
    return table.Finish(*start);
}

} // namespace SixDiceGame::Solver

namespace SixDiceGame::Solver {

// A stopped solve returns without a table but with `solved` set; a failed one also has its reason
// appended to `problem`. In both cases Finish has not completed.
ReadyTable LoadOrSolve(const std::filesystem::path& path, const SolveRequest& request) {
    SolvedTable::Loaded loaded = SolvedTable::Load(path);
    if (loaded.table) {
        return {std::move(loaded.table), false, {}};
    }
    ReadyTable ready{std::nullopt, true, loaded.problem};
    try {
        TableFileWriter writer(path);
        const std::optional<double> start = Solve(request, writer);
        // Leaving here destroys the writer before Finish, which removes the temporary file and
        // leaves `path` as it was.
        if (!start) {
            return ready;
        }
        writer.Finish(*start);
    } catch (const std::exception& error) {
        ready.problem += std::string("; the new table was not saved: ") + error.what();
        return ready;
    }
    // Reads the new file back through the same loader, so the caller gets a table from disk either
    // way.
    loaded = SolvedTable::Load(path);
    ready.table = std::move(loaded.table);
    return ready;
}

} // namespace SixDiceGame::Solver
