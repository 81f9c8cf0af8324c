/*
 * Computes the scoreboard's layout and bookkeeping: how many slots are used, the grid, each slot's
 * pixel positions, the width a name may take, the scores carried over by name and the leaders.
 * PlaceSlot works top-down, each control's top derived from the one above it and that control's
 * font height.
 */
#include "core/scoreboard.h"

#include <algorithm>

namespace core {

namespace {
// The next control's top below one whose font has the given signed height:
// one and a half font heights, with a negative height counting as positive.
int TopBelow(int top, int fontHeight)
{
    // A name font set in points with height -20 gives -20 * 3 / 2 = -30, so the score's top lies
    // 30 pixels lower.
    return top - fontHeight * 3 / 2;
}

int NameTop(const SlotPlacementRequest& request, int row)
{
    const int height = request.clientHeight;
    const int rows = request.grid.rows;
    if (request.rule == NameTopRule::Opening)
        return height * 3 / 5 * (row + 1) / rows + request.bannerTop;
    // Height 600, row 0 of 2 give 450 * 1 / 2 = 225, - 100 = 125.
    return height * 3 / 4 * (row + 1) / rows - height / 6;
}
}  // namespace

int ParticipantsOnBoard(int participantCount)
{
    // A negative count gives 0, more than 40 gives 40.
    return std::clamp(participantCount, 0, ScoreboardCapacity);
}

GridShape ScoreboardGrid(int participants)
{
    if (participants <= 5)
        return {1, participants};
    if (participants <= 10)
        return {2, 5};
    if (participants <= 15)
        return {3, 5};
    if (participants <= 21)
        return {3, 7};
    if (participants <= 30)
        return {3, 10};
    return {4, 10};
}

SlotPlacement PlaceSlot(const SlotPlacementRequest& request)
{
    const int width = request.clientWidth;
    const int columns = request.grid.columns;
    const int row = request.participant / columns;
    const int column = request.participant % columns;

    SlotPlacement placement;
    // Width 1000, 5 columns, column 2 give 900 * 2 / 5 = 360, + 50 = 410.
    placement.left = width * 9 / 10 * column / columns + width / 20;
    placement.nameTop = NameTop(request, row);
    placement.scoreTop = TopBelow(placement.nameTop, request.nameFontHeight);
    placement.buttonTop = TopBelow(placement.scoreTop, request.scoreFontHeight);
    placement.buttonSide = width / 40;
    placement.minusLeft = placement.left + placement.buttonSide;
    // Width 1000 gives a 25-pixel square and 25 / 3 = 8 points.
    placement.buttonPointSize = placement.buttonSide / 3;
    return placement;
}

int NameWidthLimit(int clientWidth, const GridShape& grid)
{
    constexpr int gap = 8;
    // An empty grid counts as one column, so no division by zero.
    return clientWidth * 9 / 10 / std::max(grid.columns, 1) - gap;
}

std::vector<std::optional<int>> ScoresFollowingNames(std::span<const BoardEntry> board,
                                                     std::span<const std::u16string> names)
{
    // Board entries once matched are marked, so a repeated name pairs with the next same-named
    // entry rather than the first.
    std::vector<bool> taken(board.size(), false);
    std::vector<std::optional<int>> scores;
    scores.reserve(names.size());
    for (const std::u16string& name : names) {
        std::optional<int> score;
        for (std::size_t i = 0; i < board.size(); ++i) {
            if (!taken[i] && board[i].name == name) {
                taken[i] = true;
                score = board[i].score;
                break;
            }
        }
        scores.push_back(score);
    }
    return scores;
}

std::vector<bool> Leaders(std::span<const int> scores)
{
    // Starting at 0 lets every score of 0 lead while nobody has a point; if every score is
    // negative, none is marked.
    int highest = 0;
    for (int score : scores)
        highest = std::max(highest, score);
    std::vector<bool> leading;
    leading.reserve(scores.size());
    for (int score : scores)
        leading.push_back(score == highest);
    return leading;
}

}  // namespace core
