// The names and the digit strings of the history's records.
#include "history/HistoryRecords.h"

namespace SixDiceHistory {

// Turns the values of history records into text and parses locks and faces back from it. LocksText
// and ParseLocks are a pair, as are FacesText and ParseFaces: a change to one side must be matched
// in the other, or stored rows stop being readable. The parsers return an empty optional for text
// of the wrong form and leave the response to the caller.
std::string LocalTimeText(std::time_t at, const char* format) {
    std::tm local{};
    localtime_r(&at, &local);
    char text[64];
    // strftime returns 0 when the result and its terminator do not fit in the buffer, which gives
    // an empty string here.
    return std::string(text, std::strftime(text, sizeof text, format, &local));
}

std::string_view EndingName(RecordedEnding ending) {
    switch (ending) {
    case RecordedEnding::InProgress:
        return "in progress";
    case RecordedEnding::Finished:
        return "finished";
    case RecordedEnding::Abandoned:
        return "abandoned";
    }
    // Reached by a number cast from the database that matches no enumerator.
    return "unknown";
}

std::string_view ActionKindName(ActionKind kind) {
    switch (kind) {
    case ActionKind::Start:
        return "start";
    case ActionKind::Roll:
        return "roll";
    case ActionKind::Locks:
        return "locks";
    case ActionKind::Entry:
        return "entry";
    case ActionKind::Booster:
        return "booster";
    }
    return "unknown";
}

std::string_view BoosterName(SixDiceGame::BoosterKind kind) {
    return kind == SixDiceGame::BoosterKind::ExtraRoll ? "extra roll" : "double";
}

std::string LocksText(const SixDiceGame::DiceLocks& locks) {
    std::string text;
    for (const bool locked : locks) {
        text += locked ? '1' : '0';
    }
    return text;
}

std::optional<SixDiceGame::DiceLocks> ParseLocks(std::string_view text) {
    SixDiceGame::DiceLocks locks{};
    // The length is checked first, so the loop stays inside the text. "010011" locks the second,
    // fifth and sixth dice.
    if (text.size() != locks.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < locks.size(); ++i) {
        if (text[i] != '0' && text[i] != '1') {
            return std::nullopt;
        }
        locks[i] = text[i] == '1';
    }
    return locks;
}

std::string FacesText(const SixDiceGame::Hand& faces) {
    std::string text;
    for (const int face : faces) {
        // One character for each die, so a face must be a single digit: 4 becomes '4'.
        text += static_cast<char>('0' + face);
    }
    return text;
}

std::optional<SixDiceGame::Hand> ParseFaces(std::string_view text) {
    SixDiceGame::Hand faces;
    // Empty text gives an empty hand; "36" gives 3 and 6, and "307" is refused at its 0.
    for (const char digit : text) {
        if (digit < '1' || digit > '6') {
            return std::nullopt;
        }
        faces.push_back(digit - '0');
    }
    return faces;
}

} // namespace SixDiceHistory
