// Choosing the best move of an advice, and a keep's faces.
#include "game/BestMove.h"

#include <algorithm>

namespace SixDiceGame {
namespace {

// Weighs the front entry of an advice against its front keep, which relies on both lists being
// ranked best first, and reduces a keep to its sorted faces.
bool KeepsEveryDie(const DiceKeep& keep) {
    return std::all_of(keep.begin(), keep.end(), [](bool kept) { return kept; });
}

} // namespace

std::optional<BestMove> ChooseBestMove(const Advice& advice) {
    std::optional<BestMove> best;
    if (!advice.entries.empty()) {
        best = BestMove{advice.entries.front().category, advice.entries.front().expectedTotal};
    }
    if (!advice.keeps.empty()) {
        const KeepChoice& keep = advice.keeps.front();
        // The margin lets the entry win near-ties: against an entry of 200, a keep of 200.0000005
        // loses.
        if (!KeepsEveryDie(keep.keep) && (!best || keep.expectedTotal > best->expectedTotal + SAME_TOTAL)) {
            best = BestMove{keep.keep, keep.expectedTotal};
        }
    }
    return best;
}

std::vector<int> KeptFaces(const DiceKeep& keep, const Hand& hand) {
    std::vector<int> faces;
    for (std::size_t die = 0; die < keep.size() && die < hand.size(); ++die) {
        if (keep[die]) {
            faces.push_back(hand[die]);
        }
    }
    // Repeated faces stay: keeping 5, 2 and 5 gives 2, 5, 5.
    std::sort(faces.begin(), faces.end());
    return faces;
}

} // namespace SixDiceGame
