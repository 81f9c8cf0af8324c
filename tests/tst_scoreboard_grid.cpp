// The scoreboard's arithmetic without any window: the grid, the placement of
// a slot under both rules, and who leads.
#include "core/scoreboard.h"

#include <QTest>

// QTest::addColumn and QFETCH can only carry these enum and struct types once they are registered
// as metatypes.
Q_DECLARE_METATYPE(core::NameTopRule)
Q_DECLARE_METATYPE(core::SlotPlacement)

namespace {
// Every slotPlacement row is computed with these two heights, so the expected tops in its table
// hold only for them.
constexpr int NameHeight14pt = -19;   // 14 points at 96 pixels per inch
constexpr int ScoreHeight24pt = -32;  // 24 points at 96 pixels per inch
}  // namespace

class TestScoreboardGrid : public QObject {
    Q_OBJECT
private slots:
    // Each triple is participants, rows, columns. Each band of counts is pinned at both ends, and
    // the top of a band fills its grid exactly: 10 gives 2 × 5, 21 gives 3 × 7 and 40 gives 4 ×
    // 10, while 11, 16, 22 and 31 each step up to the next shape.
    void gridByParticipantCount_data()
    {
        QTest::addColumn<int>("participants");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        const int table[][3] = {{1, 1, 1},  {5, 1, 5},  {6, 2, 5},   {10, 2, 5},  {11, 3, 5},  {15, 3, 5},
                                {16, 3, 7}, {21, 3, 7}, {22, 3, 10}, {30, 3, 10}, {31, 4, 10}, {40, 4, 10}};
        // The structured binding unpacks each inner three-int array, and each row is named by its
        // participant count.
        for (const auto& [participants, rows, columns] : table)
            QTest::addRow("%d", participants) << participants << rows << columns;
    }
    void gridByParticipantCount()
    {
        QFETCH(int, participants);
        QFETCH(int, rows);
        QFETCH(int, columns);
        // The extra parentheses keep GridShape's brace comma out of the macro's argument list; its
        // fields are given rows first.
        QCOMPARE(core::ScoreboardGrid(participants), (core::GridShape{rows, columns}));
    }

    // With 7 participants the grid is 2 × 5, so participant 6 sits in row 1, column 1, one column
    // step of 144 right of participant 0's left of 40. In every row the score top is the name top
    // plus 28, the button top is the score top plus 48, and the "-" left is the slot's left plus
    // the 20-pixel button side.
    void slotPlacement_data()
    {
        QTest::addColumn<int>("clientWidth");
        QTest::addColumn<int>("clientHeight");
        QTest::addColumn<int>("participants");
        QTest::addColumn<int>("participant");
        QTest::addColumn<core::NameTopRule>("rule");
        QTest::addColumn<int>("bannerTop");
        QTest::addColumn<core::SlotPlacement>("expected");
        const auto opening = core::NameTopRule::Opening;
        const auto adding = core::NameTopRule::Adding;
        // Fields: left, name top, score top, button top, button side, "-" left, button points.
        QTest::newRow("first opening, participant 0")
            << 800 << 600 << 7 << 0 << opening << 32 << core::SlotPlacement{40, 212, 240, 288, 20, 60, 6};
        // This row is the reference for the later-opening row: with the banner's top at 8 instead
        // of 32, all three tops move up by the same 24 pixels, 392 to 368.
        QTest::newRow("first opening, participant 6")
            << 800 << 600 << 7 << 6 << opening << 32 << core::SlotPlacement{184, 392, 420, 468, 20, 204, 6};
        // Under the adding rule the lefts are unchanged, but row 0's name top is 125 instead of
        // 212 and the rows are 225 apart instead of 180.
        QTest::newRow("adding, participant 0")
            << 800 << 600 << 7 << 0 << adding << 32 << core::SlotPlacement{40, 125, 153, 201, 20, 60, 6};
        QTest::newRow("adding, participant 6")
            << 800 << 600 << 7 << 6 << adding << 32 << core::SlotPlacement{184, 350, 378, 426, 20, 204, 6};
        // The banner's top copied at an earlier opening moves the whole grid.
        QTest::newRow("later opening under a banner at 8")
            << 800 << 600 << 7 << 6 << opening << 8 << core::SlotPlacement{184, 368, 396, 444, 20, 204, 6};
        // Sizes where dividing in another order would be a pixel off:
        // 805 × 9 div 10 × 9 div 10 is 651, not 652, and for 649 the tops of
        // row 2 are 291 + 32 and 364 − 108, not 292 + 32 and 365 − 108.
        QTest::newRow("odd size, opening")
            << 805 << 649 << 40 << 29 << opening << 32 << core::SlotPlacement{691, 323, 351, 399, 20, 711, 6};
        // Participant 29 of 40 is row 2, column 9 of a 4 × 10 grid; both rules give it the left
        // 691 and differ only in the tops.
        QTest::newRow("odd size, adding")
            << 805 << 649 << 40 << 29 << adding << 32 << core::SlotPlacement{691, 256, 284, 332, 20, 711, 6};
        // Five participants spread over the full width; a sixth starts a second row.
        QTest::newRow("five, the last") << 800 << 600 << 5 << 4 << opening << 32
                                        << core::SlotPlacement{616, 392, 420, 468, 20, 636, 6};
        // Six participants make a 2 × 5 grid, so the last one wraps to column 0 of row 1 and
        // shares participant 0's left of 40.
        QTest::newRow("six, the last") << 800 << 600 << 6 << 5 << opening << 32
                                       << core::SlotPlacement{40, 392, 420, 468, 20, 60, 6};
    }
    void slotPlacement()
    {
        QFETCH(int, clientWidth);
        QFETCH(int, clientHeight);
        QFETCH(int, participants);
        QFETCH(int, participant);
        QFETCH(core::NameTopRule, rule);
        QFETCH(int, bannerTop);
        QFETCH(core::SlotPlacement, expected);
        // The designated initialisers must follow the field order of PlaceSlot's argument struct.
        // The grid is computed from the count rather than given, so a change to ScoreboardGrid
        // also moves these expectations.
        const core::SlotPlacement placement = core::PlaceSlot({
            .participant = participant,
            .grid = core::ScoreboardGrid(participants),
            .clientWidth = clientWidth,
            .clientHeight = clientHeight,
            .rule = rule,
            .bannerTop = bannerTop,
            .nameFontHeight = NameHeight14pt,
            .scoreFontHeight = ScoreHeight24pt,
        });
        // Comparing field by field makes a failure name the exact field that is off.
        QCOMPARE(placement.left, expected.left);
        QCOMPARE(placement.nameTop, expected.nameTop);
        QCOMPARE(placement.scoreTop, expected.scoreTop);
        QCOMPARE(placement.buttonTop, expected.buttonTop);
        QCOMPARE(placement.buttonSide, expected.buttonSide);
        QCOMPARE(placement.minusLeft, expected.minusLeft);
        QCOMPARE(placement.buttonPointSize, expected.buttonPointSize);
    }

    // A participant leads when no score is higher, so ties share the lead, an all-zero board marks
    // everyone and an empty board gives an empty result.
    void leaders_data()
    {
        QTest::addColumn<std::vector<int>>("scores");
        QTest::addColumn<std::vector<bool>>("leading");
        QTest::newRow("ties") << std::vector<int>{3, 5, 5} << std::vector<bool>{false, true, true};
        QTest::newRow("one ahead") << std::vector<int>{2, 0} << std::vector<bool>{true, false};
        QTest::newRow("nobody has a point") << std::vector<int>{0, 0, 0} << std::vector<bool>{true, true, true};
        QTest::newRow("nobody on the board") << std::vector<int>{} << std::vector<bool>{};
    }
    void leaders()
    {
        QFETCH(std::vector<int>, scores);
        QFETCH(std::vector<bool>, leading);
        QCOMPARE(core::Leaders(scores), leading);
    }

    // The board as "name:score" (no score after a bare name), the list the
    // layout writes, and the scores the participants keep ("-" for none).
    void scoresFollowTheirNames_data()
    {
        QTest::addColumn<QStringList>("board");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("one added at the end")
            << QStringList{"Anna:4", "Bo:1"} << QStringList{"Anna", "Bo", "Cem"} << QStringList{"4", "1", "-"};
        // Removed names drop out with their scores, and the remaining names keep their scores in
        // their new positions.
        QTest::newRow("one removed from the middle, one added")
            << QStringList{"Anna-Karin:4", "Maximilian:1", "Sven-Erik:0"}
            << QStringList{"Maximilian", "Sven-Erik", "Nyelev"} << QStringList{"1", "0", "-"};
        // With repeated names the board's entries are used in order: the first "Ali" in the list
        // gets 3, the second gets 1, and the third finds none left.
        QTest::newRow("the same name twice, first to first")
            << QStringList{"Ali:3", "Ali:1", "Bea:2"} << QStringList{"Bea", "Ali", "Ali", "Ali"}
            << QStringList{"2", "3", "1", "-"};
        // A board entry written without a score gives no score, even though its name matches.
        QTest::newRow("joined in the settings since the last layout")
            << QStringList{"Ali:2", "Bea"} << QStringList{"Ali", "Bea", "Cem"} << QStringList{"2", "-", "-"};
        // Matching is case-sensitive: "åsa" on the board does not pass its 5 to "Åsa".
        QTest::newRow("names differ in case only") << QStringList{"åsa:5"} << QStringList{"Åsa"} << QStringList{"-"};
        QTest::newRow("an empty board") << QStringList{} << QStringList{"Ali"} << QStringList{"-"};
    }
    void scoresFollowTheirNames()
    {
        QFETCH(QStringList, board);
        QFETCH(QStringList, names);
        QFETCH(QStringList, kept);
        std::vector<core::BoardEntry> entries;
        // An entry without a colon becomes a name with no score. With a colon, the text after it
        // is read as an integer.
        for (const QString& entry : board) {
            const QStringList parts = entry.split(u':');
            entries.push_back(
                {parts[0].toStdU16String(), parts.size() > 1 ? std::optional(parts[1].toInt()) : std::nullopt});
        }
        std::vector<std::u16string> list;
        for (const QString& name : names)
            list.push_back(name.toStdU16String());
        QStringList scores;
        // The result holds one optional score per name in the list, in list order, and the
        // comparison against kept relies on that.
        for (const std::optional<int>& score : core::ScoresFollowingNames(entries, list))
            scores.append(score ? QString::number(*score) : QStringLiteral("-"));
        QCOMPARE(scores, kept);
    }
};

// QTEST_APPLESS_MAIN builds no QApplication, which suits these tests because they create no
// widgets.
QTEST_APPLESS_MAIN(TestScoreboardGrid)
#include "tst_scoreboard_grid.moc"
