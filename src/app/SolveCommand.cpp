// Runs the solve with a progress bar on a terminal, saves the table, and prints the start value and the
// time the solve took.
#include "app/SolveCommand.h"

#include "app/CommandError.h"
#include "solver/Solver.h"
#include "solver/TableFileWriter.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>

namespace SixDiceApp {
namespace {

// Registers a subcommand that runs the solver once with the parsed options. The solver passes its
// results to a file writer as it goes, and the writer is finished with the start value once the
// solve has returned. The progress bar goes to stderr and the two result lines to stdout, so
// redirected output holds the results alone. The options sit behind a shared pointer, because
// parsing fills them after the registering function has returned.
struct SolveOptions {
    int threads = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    std::string out;
};

void DrawProgress(double share) {
    constexpr int WIDTH = 40;
    // Cut down to whole cells: a share of 0.49 gives 19 of the 40. The share has to stay within 0
    // to 1, since fmt throws on a negative width.
    const int filled = static_cast<int>(share * WIDTH);
    fmt::print(stderr, "\r[{:#<{}}{: <{}}] {:5.1f} %", "", filled, "", WIDTH - filled, share * 100.0);
    std::fflush(stderr);
}

void RunSolve(const SolveOptions& options) {
    namespace Solver = SixDiceGame::Solver;
    const std::filesystem::path out =
        options.out.empty() ? Solver::SolvedTable::DefaultPath() : std::filesystem::path(options.out);
    // Checked before the solve starts, so a missing folder does not cost the whole computation
    // first.
    if (out.empty()) {
        throw CommandError("no cache folder (set HOME or XDG_CACHE_HOME), or give --out FILE");
    }
    Solver::SolveRequest request;
    request.threads = options.threads;
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    if (terminal) {
        request.progress = DrawProgress;
    }
    const auto start = std::chrono::steady_clock::now();
    // Written as the layers come, so the table itself is never all in memory.
    Solver::TableFileWriter writer(out);
    const std::optional<double> startValue = Solver::Solve(request, writer);
    // Taken before Finish, so the second figure covers only closing the table, while writes made
    // during the solve count as solving time.
    const auto solved = std::chrono::steady_clock::now();
    writer.Finish(*startValue);
    const std::chrono::duration<double> took = solved - start;
    const std::chrono::duration<double> saving = std::chrono::steady_clock::now() - solved;
    if (terminal) {
        fmt::print(stderr, "\n");
    }
    fmt::print("optimal expected final score from an empty sheet: {:.5f}\n", *startValue);
    fmt::print("solved in {:.2f} s on {} threads; table written to {} in {:.2f} s more\n", took.count(),
               options.threads, out.string(), saving.count());
}

} // namespace

void AddSolveCommand(CLI::App& app) {
    auto options = std::make_shared<SolveOptions>();
    CLI::App* solve = app.add_subcommand("solve", "Solve the game exactly and write the advisor's table");
    solve->add_option("--threads", options->threads, "threads to solve on (default: every core)")
        ->check(CLI::Range(1, 1024));
    solve->add_option("--out", options->out,
                      "the table file (default $XDG_CACHE_HOME/SixDice/, else ~/.cache/SixDice/)");
    solve->callback([options] { RunSolve(*options); });
}

} // namespace SixDiceApp
