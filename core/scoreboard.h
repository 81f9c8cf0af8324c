#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

// The scoreboard's arithmetic: which participants have a slot, the grid they
// fill, where each slot's controls go, and who leads.
namespace core {

// There are this many participant slots; participants further down the list
// have none, so every pass over the slots stops at the first 40 participants.
inline constexpr int ScoreboardCapacity = 40;
int ParticipantsOnBoard(int participantCount);

// A score click locks its "+" for this long, so a double click counts once.
inline constexpr int ScoreClickLockMs = 300;

struct GridShape {
    int rows = 0;
    int columns = 0;
    bool operator==(const GridShape&) const = default;
};

// Rows and columns for n participants: a single row up to 5, then 2 × 5,
// 3 × 5, 3 × 7, 3 × 10 and 4 × 10.
GridShape ScoreboardGrid(int participants);

// How a layout puts the names' tops: opening the scoreboard places the grid
// below the banner copy, adding a participant spreads it over three quarters
// of the height.
enum class NameTopRule { Opening, Adding };

struct SlotPlacementRequest {
    int participant = 0;  // counted from 0; fills the grid row by row
    GridShape grid;
    int clientWidth = 0;
    int clientHeight = 0;
    NameTopRule rule = NameTopRule::Opening;
    int bannerTop = 0;  // used by the opening rule only
    // Signed font heights in pixels, negative for fonts set in points.
    int nameFontHeight = 0;
    int scoreFontHeight = 0;
};

struct SlotPlacement {
    int left = 0;  // name, score and "+" share it
    int nameTop = 0;
    int scoreTop = 0;
    int buttonTop = 0;
    int buttonSide = 0;  // "+" and "-" are square
    int minusLeft = 0;
    int buttonPointSize = 0;
    bool operator==(const SlotPlacement&) const = default;
};

// Every division truncates toward zero, in the order written out in the
// implementation; the results must match the board pixel for pixel.
SlotPlacement PlaceSlot(const SlotPlacementRequest& request);

// Names wider than this are cut short, so that they end a small gap before
// the next column's names.
int NameWidthLimit(int clientWidth, const GridShape& grid);

// A slot as the board shows it: the participant's name, and the score, which
// a participant who joined the list since the last layout does not have yet.
struct BoardEntry {
    std::u16string name;
    std::optional<int> score;
};

// The scores the participants keep when a layout writes `names` into the
// slots: each keeps the score the same name has on the board (a name met
// more than once is matched in order, first to first), so that removing or
// adding a participant moves nobody's points to a neighbour. A name the
// board does not show, or shows without a score, has none.
std::vector<std::optional<int>> ScoresFollowingNames(std::span<const BoardEntry> board,
                                                     std::span<const std::u16string> names);

// Which scores are marked as leading: every score equal to the highest, and
// all of them when nobody has a point yet.
std::vector<bool> Leaders(std::span<const int> scores);

}  // namespace core
