// The hint's texts: the best move in words, the estimate's note and an entry's cost.
#include "game/HintText.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace SixDiceGame {
namespace {

// When no face is kept, the text says that all six dice are rolled again, so the caller never gets
// an empty list of faces.
std::string KeepText(const DiceKeep& keep, const Hand& hand) {
    const std::vector<int> kept = KeptFaces(keep, hand);
    return kept.empty() ? "全部重投" : fmt::format("保留 {} 再投", fmt::join(kept, " "));
}

double BestTotal(const Advice& advice) {
    const std::optional<BestMove> best = ChooseBestMove(advice);
    return best ? best->expectedTotal : 0.0;
}

} // namespace

std::string MoveText(const Move& move, const Hand& hand) {
    if (const auto* keep = std::get_if<DiceKeep>(&move)) {
        return KeepText(*keep, hand);
    }
    // std::get throws when the move holds neither a keep nor a category, so a further kind of move
    // needs its own branch above this line.
    return "记入 " + CategoryToChinese(std::get<ScoreCategory>(move));
}

std::string EstimateNote(std::optional<double> solveProgress) {
    if (!solveProgress) {
        return "估算（只看本回合）";
    }
    // Rounding down keeps 100% back until the solve reports a full 1.0: a progress of 0.999 shows
    // as 99.
    const int percent = static_cast<int>(std::floor(std::clamp(*solveProgress, 0.0, 1.0) * 100.0));
    return fmt::format("估算（完整解算中 {}%）", percent);
}

std::string BestMoveText(const Advice& advice, const Hand& hand, std::optional<double> solveProgress) {
    const std::optional<BestMove> best = ChooseBestMove(advice);
    if (!best) {
        return ROLL_FIRST_TEXT;
    }
    const std::string line =
        fmt::format("最佳：{}\n期望总分 {:.1f}", MoveText(best->move, hand), best->expectedTotal);
    // The progress is used only for an estimate; exact advice ignores it.
    return advice.exact ? line : EstimateNote(solveProgress) + "\n" + line;
}

std::string EntryCostText(const Advice& advice, ScoreCategory category) {
    // The advice lists open categories only, so one that is not found is reported as already
    // filled.
    const auto entry = std::find_if(advice.entries.begin(), advice.entries.end(),
                                    [category](const EntryChoice& e) { return e.category == category; });
    const std::string name = CategoryToChinese(category);
    if (entry == advice.entries.end()) {
        return fmt::format("{}：已填写", name);
    }
    // With a best total of 210.4 and 207.1 for this entry, the cost shown is 3.3.
    const double cost = BestTotal(advice) - entry->expectedTotal;
    // The tolerance makes an entry that differs from the best only by rounding count as the best,
    // instead of showing a cost of 0.0.
    if (cost <= SAME_TOTAL) {
        return fmt::format("记入 {}：期望总分 {:.1f}\n正是最佳", name, entry->expectedTotal);
    }
    return fmt::format("记入 {}：期望总分 {:.1f}\n比最佳少 {:.1f} 分", name, entry->expectedTotal, cost);
}

} // namespace SixDiceGame
