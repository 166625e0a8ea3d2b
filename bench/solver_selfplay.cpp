// A measured run: seeded games played by the exact advisor's best move at every step, their mean final
// total against the table's start value (which it should match within three standard errors). Reads the
// table from the cache folder, solving it there first when it is missing.
#include "rules/DiceEvaluator.h"
#include "rules/GameState.h"
#include "solver/ExactAdvisor.h"
#include "solver/Solver.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

namespace {

using namespace SixDiceGame;

// Plays one whole game and returns its total; the seed alone decides the dice, so a game can be
// repeated. Each outer pass is one turn that fills one category, and each inner pass is one roll
// followed by the advisor's choice.
int PlayGame(const Solver::ExactAdvisor& advisor, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> die(1, 6);
    GameState state;
    while (!state.scoreSheet.IsComplete()) {
        state.rolls.Reset();
        state.lastDiceValues.assign(6, 0);
        // Nothing is kept at first, so the first roll replaces all six placeholder zeros.
        DiceKeep keep{};
        while (true) {
            for (std::size_t place = 0; place < 6; ++place) {
                state.lastDiceValues[place] = keep[place] ? state.lastDiceValues[place] : die(random);
            }
            // Spent before asking, so the advice counts the roll just made.
            state.rolls.Spend();
            const Advice advice = advisor.Advise(state);
            // The front of each list is taken as its best move. Rolling on needs a strictly higher
            // expected total, so a tie enters the score now, as does an empty list of keeps.
            if (!advice.keeps.empty() &&
                advice.keeps.front().expectedTotal > advice.entries.front().expectedTotal) {
                keep = advice.keeps.front().keep;
                continue;
            }
            const ScoreCategory category = advice.entries.front().category;
            state.scoreSheet.SetScore(category,
                                      DiceEvaluator::CalculateScore(category, state.lastDiceValues));
            // Settled after each entry, before the loop tests for a complete sheet and the total
            // is read.
            state.scoreSheet.SettleBonus();
            break;
        }
    }
    return state.scoreSheet.GetTotalScore();
}

} // namespace

// Exits with 0 when the mean lies within three standard errors of the start value, 1 when it does
// not, and 2 when there is no table.
int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 2000;
    Solver::SolveRequest request;
    request.threads = static_cast<int>(std::thread::hardware_concurrency());
    Solver::ReadyTable ready = Solver::LoadOrSolve(Solver::SolvedTable::DefaultPath(), request);
    if (!ready.table) {
        std::fprintf(stderr, "no table: %s\n", ready.problem.c_str());
        return 2;
    }
    // Read before the table is moved into the advisor on the next line.
    const double startValue = ready.table->StartValue();
    const Solver::ExactAdvisor advisor(std::move(*ready.table));
    double sum = 0.0;
    double squares = 0.0;
    for (int game = 0; game < games; ++game) {
        // Seeds run from 1 up to the number of games, so a repeated run plays the same dice.
        const double total = PlayGame(advisor, static_cast<std::uint32_t>(game + 1));
        sum += total;
        squares += total * total;
    }
    const double mean = sum / games;
    // The variance comes from the two running sums, so no totals are stored. Totals of 300, 340
    // and 380 have mean 340 and variance 1066.67; divided by 2 and rooted, that gives an error of
    // about 23.09.
    const double standardError = std::sqrt((squares / games - mean * mean) / (games - 1));
    std::printf("%d games: mean %.2f, standard error %.2f; table start value %.2f; difference %.2f SE\n",
                games, mean, standardError, startValue, (mean - startValue) / standardError);
    return std::abs(mean - startValue) <= 3 * standardError ? 0 : 1;
}
