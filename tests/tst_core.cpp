// The program's arithmetic and letter pool, without any window.
#include "core/draw.h"
#include "core/layout.h"
#include "core/letter_pool.h"
#include "core/participant_list.h"

#include <QTest>

#include <random>

namespace {
// Walks the pool's 1-based indices from 1 through PoolSize and appends each entry that is not
// EmptyMarker, so the string keeps index order and leaves out emptied slots; tests compare it with
// the ticked letters, which must therefore be written in alphabet order.
QString Letters(const core::LetterPool& pool)
{
    QString letters;
    for (int index = 1; index <= core::PoolSize; ++index) {
        if (pool.entry(index) != core::EmptyMarker)
            letters.append(QChar(pool.entry(index)));
    }
    return letters;
}

// Position i of the selection is ticked exactly when the string holds Alphabet[i]; order,
// duplicates and characters outside the alphabet make no difference, so "BZ" ticks positions 1 and
// 24, which are pool indices 2 and 25.
core::LetterSelection SelectionOf(const QString& letters)
{
    core::LetterSelection selection{};
    for (int i = 0; i < core::PoolSize; ++i)
        selection[i] = letters.contains(QChar(core::Alphabet[i]));
    return selection;
}
}  // namespace

class TestCore : public QObject {
    Q_OBJECT
private slots:
    // With W left out, A to Z take positions 0 to 24, so the Swedish letters follow at 25, 26 and
    // 27 and the alphabet has 28 letters.
    void alphabetHasNoWAndEndsWithSwedishLetters()
    {
        QCOMPARE(core::Alphabet.size(), std::size_t(28));
        QVERIFY(std::find(core::Alphabet.begin(), core::Alphabet.end(), u'W') == core::Alphabet.end());
        QCOMPARE(core::Alphabet[25], u'\u00C5');
        QCOMPARE(core::Alphabet[26], u'\u00C4');
        QCOMPARE(core::Alphabet[27], u'\u00D6');
    }

    // A pool that has not been filled reports NUL for every index; nothing here relies on
    // EmptyMarker having that value.
    void poolHoldsZerosUntilFilled()
    {
        const core::LetterPool pool;
        for (int index = 1; index <= core::PoolSize; ++index)
            QCOMPARE(pool.entry(index), u'\0');
    }

    void defaultContentIsAToPAndRToV()
    {
        core::LetterPool pool;
        pool.FillDefault();
        QCOMPARE(Letters(pool), QStringLiteral("ABCDEFGHIJKLMNOPRSTUV"));
        QCOMPARE(pool.CountPoolLetters(), 21);
        // Index 17 is the slot of Q, the one letter the default leaves out between P and R.
        QCOMPARE(pool.entry(17), core::EmptyMarker);
        // The designed ticks give exactly the default content.
        core::LetterPool refilled;
        // RefillPool returns how many letters it placed, and the default selection must place the
        // same 21 letters that FillDefault does.
        QCOMPARE(refilled.RefillPool(core::DefaultSelection()), 21);
        QCOMPARE(Letters(refilled), Letters(pool));
    }

    // Each row lists the ticked letters in alphabet order, so the string that Letters reads back
    // can be compared with it directly, along with the count RefillPool should report; an empty
    // string ticks nothing and places 0.
    void refillRewritesEveryEntry_data()
    {
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<int>("placed");
        QTest::newRow("all") << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVXYZÅÄÖ") << 28;
        QTest::newRow("none") << QString() << 0;
        QTest::newRow("some, Swedish letters included") << QStringLiteral("AQÅÖ") << 4;
    }
    void refillRewritesEveryEntry()
    {
        QFETCH(QString, ticked);
        QFETCH(int, placed);
        core::LetterPool pool;
        pool.FillDefault();
        pool.EmptyPoolEntry(1);  // a drawn A comes back when ticked, and only then
        QCOMPARE(pool.RefillPool(SelectionOf(ticked)), placed);
        QCOMPARE(Letters(pool), ticked);
        QCOMPARE(pool.CountPoolLetters(), placed);
        // Whatever the pool held before, every slot ends either empty or holding its own letter,
        // Alphabet[index - 1], since the pool counts from 1 and the alphabet from 0.
        for (int index = 1; index <= core::PoolSize; ++index) {
            const char16_t entry = pool.entry(index);
            QVERIFY(entry == core::EmptyMarker || entry == core::Alphabet[index - 1]);
        }
    }

    // Ä is the only ticked letter and sits at pool index 27, so every one of 200 picks must return
    // 27 whatever the generator yields.
    void pickFindsTheOnlyLetter()
    {
        core::LetterPool pool;
        pool.RefillPool(SelectionOf(QStringLiteral("Ä")));
        std::mt19937 engine(7);
        // The generator must return a value from 0 to n - 1; seeding it with a fixed value makes
        // the run repeat exactly.
        const core::UniformBelow uniform = [&engine](int n) {
            return std::uniform_int_distribution<int>(0, n - 1)(engine);
        };
        for (int i = 0; i < 200; ++i)
            QCOMPARE(pool.PickPoolIndex(uniform), 27);
    }

    void pickSkipsEmptyEntries()
    {
        core::LetterPool pool;
        pool.RefillPool(SelectionOf(QStringLiteral("BZ")));
        // A generator that walks over every entry in turn.
        int next = 0;
        const core::UniformBelow walking = [&next](int n) { return next++ % n; };
        // With only B at 2 and Z at 25 filled, the walk must land on those two slots in index
        // order and then wrap back to B.
        QCOMPARE(pool.PickPoolIndex(walking), 2);
        QCOMPARE(pool.PickPoolIndex(walking), 25);
        QCOMPARE(pool.PickPoolIndex(walking), 2);
    }

    void emptyingCountsDown()
    {
        core::LetterPool pool;
        pool.FillDefault();
        // Emptying E at index 5 leaves 20 of the default 21 letters.
        pool.EmptyPoolEntry(5);
        QCOMPARE(pool.entry(5), core::EmptyMarker);
        QCOMPARE(pool.CountPoolLetters(), 20);
    }

    // Choices 1 to 8 give durations from 30 s to 5 min, and choices 0, 9 and -1 all fall back to
    // 150000 ms; in every row the tick interval is one hundredth of the duration, e.g. 30000 / 100
    // = 300.
    void durationAndTickInterval_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("duration");
        QTest::addColumn<int>("interval");
        QTest::newRow("never confirmed") << 0 << 150000 << 1500;
        QTest::newRow("30 s") << 1 << 30000 << 300;
        QTest::newRow("1 min") << 2 << 60000 << 600;
        QTest::newRow("1 min 30 s") << 3 << 90000 << 900;
        QTest::newRow("2 min") << 4 << 120000 << 1200;
        QTest::newRow("2 min 30 s") << 5 << 150000 << 1500;
        QTest::newRow("3 min") << 6 << 180000 << 1800;
        QTest::newRow("4 min") << 7 << 240000 << 2400;
        QTest::newRow("5 min") << 8 << 300000 << 3000;
        QTest::newRow("out of range") << 9 << 150000 << 1500;
        QTest::newRow("negative") << -1 << 150000 << 1500;
    }
    void durationAndTickInterval()
    {
        QFETCH(int, choice);
        QFETCH(int, duration);
        QFETCH(int, interval);
        QCOMPARE(core::DurationForChoice(choice), duration);
        QCOMPARE(core::TickIntervalForChoice(choice), interval);
    }

    void drawStepsRunFrom30To49()
    {
        QCOMPARE(core::DrawStepCount(0), 30);
        QCOMPARE(core::DrawStepCount(core::DrawStepChoices - 1), 49);
    }

    // The test passes 17 as the block height, so the bar gets column - 17 pixels and each step is
    // that room divided by the step count, truncated: (311 - 17) / 30 = 9.8 gives 9, 294 / 49 = 6,
    // 883 / 37 gives 23, and a column shorter than the block gives 0.
    void drawBarStaysInsideTheColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("step");
        QTest::newRow("designed column, 30 steps") << 311 << 30 << 9;
        QTest::newRow("designed column, 49 steps") << 311 << 49 << 6;
        QTest::newRow("maximised column, 37 steps") << 900 << 37 << 23;
        QTest::newRow("column shorter than the block") << 10 << 30 << 0;
    }
    void drawBarStaysInsideTheColumn()
    {
        QFETCH(int, column);
        QFETCH(int, steps);
        QFETCH(int, step);
        QCOMPARE(core::DrawBarStep(column, 17, steps), step);
        // Whatever the sizes, all steps together must fit in the room left below the block, and
        // that room is never taken as negative.
        QVERIFY(steps * step <= std::max(0, column - 17));
    }

    // With a 300-pixel column, tick 99 fills the column exactly and later ticks run past it; the
    // expected heights fit 300 × ticks / 99 truncated, e.g. 300 × 50 / 99 = 151.5 gives 151, and
    // tick 101, reached after a cut, gives 306.
    void countdownBarHeight_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("height");
        QTest::newRow("tick 1") << 1 << 3;
        QTest::newRow("tick 50") << 50 << 151;
        QTest::newRow("tick 99") << 99 << 300;
        QTest::newRow("tick 100") << 100 << 303;
        QTest::newRow("after cutting short") << 101 << 306;
    }
    void countdownBarHeight()
    {
        QFETCH(int, ticks);
        QFETCH(int, height);
        QCOMPARE(core::CountdownBarHeight(300, ticks), height);
    }

    // Both point sizes come from the window's outer height and are truncated, so a height of 480
    // gives 229 for the letter and a height of 1048 gives 502.
    void scaledPointSizes_data()
    {
        QTest::addColumn<int>("outerHeight");
        QTest::addColumn<int>("letter");
        QTest::addColumn<int>("warning");
        QTest::newRow("smallest window") << 480 << 229 << 26;
        QTest::newRow("full HD, maximised") << 1048 << 502 << 56;
        // The stored divisor lies just above 2.087, so the quotient lies just below 1000.
        QTest::newRow("divisor's own multiple") << 2087 << 999 << 113;
    }
    void scaledPointSizes()
    {
        QFETCH(int, outerHeight);
        QFETCH(int, letter);
        QFETCH(int, warning);
        QCOMPARE(core::LetterPointSize(outerHeight), letter);
        QCOMPARE(core::WarningPointSize(outerHeight), warning);
    }

    // The expected offsets fit container / 2 - item / 2 with each half truncated: 537 and 136 give
    // 268 - 68 = 200, an item of 137 gives the same, and an item of 301 in a container of 100
    // gives 50 - 150 = -100.
    void centringTruncatesEachHalf_data()
    {
        QTest::addColumn<int>("container");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("offset");
        QTest::newRow("designed letter") << 537 << 136 << 200;
        QTest::newRow("both odd") << 537 << 137 << 200;
        QTest::newRow("item wider than container") << 100 << 301 << -100;
    }
    void centringTruncatesEachHalf()
    {
        QFETCH(int, container);
        QFETCH(int, item);
        QFETCH(int, offset);
        QCOMPARE(core::CentredOffset(container, item), offset);
    }

    // Lists without a mark are in the locale's code set, but ASCII, which
    // holds no Swedish name, counts as UTF-8.
    void listCodePageOfTheLocale_data()
    {
        // Any spelling of ASCII, including glibc's name for the C locale and lower case, becomes
        // UTF-8, and every other code set comes back unchanged.
        QTest::addColumn<QString>("codeSet");
        QTest::addColumn<QString>("codePage");
        QTest::newRow("C locale, as glibc names it") << "ANSI_X3.4-1968"
                                                     << "UTF-8";
        QTest::newRow("ASCII, any case") << "ascii"
                                         << "UTF-8";
        QTest::newRow("US-ASCII") << "US-ASCII"
                                  << "UTF-8";
        QTest::newRow("UTF-8") << "UTF-8"
                               << "UTF-8";
        QTest::newRow("Latin-1 stays") << "ISO-8859-1"
                                       << "ISO-8859-1";
        QTest::newRow("Windows-1252 stays") << "CP1252"
                                            << "CP1252";
    }
    void listCodePageOfTheLocale()
    {
        QFETCH(QString, codeSet);
        QFETCH(QString, codePage);
        // ListCodePage works on std::string, so the names are converted on the way in and on the
        // way out.
        QCOMPARE(QString::fromStdString(core::ListCodePage(codeSet.toStdString())), codePage);
    }

    // UTF-16 without a mark is told by its NUL bytes, and nothing else is
    // taken for it: a stray NUL in other text leaves that text as it is.
    void unmarkedUtf16IsToldByItsNulBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");  // -1: not taken for UTF-16
        // Encodings are stored as ints so that a row can also hold -1.
        const int none = -1;
        const int littleEndian = int(core::ListEncoding::Utf16LittleEndian);
        const int bigEndian = int(core::ListEncoding::Utf16BigEndian);
        // The length is given because the literal holds NUL bytes, and without it QByteArray would
        // stop at the first one.
        QTest::newRow("Latin letters, LE") << QByteArray("A\0l\0i\0\r\0\n\0", 10) << littleEndian;
        QTest::newRow("Latin letters, BE") << QByteArray("\0A\0l\0i\0\r\0\n", 10) << bigEndian;
        QTest::newRow("one letter, LE") << QByteArray("A\0", 2) << littleEndian;
        // 中 and 文, then CR LF: half of the units have a NUL high byte.
        QTest::newRow("Chinese name and a line break, LE") << QByteArray("\x2D\x4E\x87\x65\r\0\n\0", 8) << littleEndian;
        // Without the line break, no byte of the two units is NUL, so nothing marks the text as
        // UTF-16.
        QTest::newRow("Chinese name without a line break, LE") << QByteArray("\x2D\x4E\x87\x65", 4) << none;
        QTest::newRow("no NUL byte") << QByteArray("Ali\r\nBea\r\n") << none;
        // A single NUL in text of even length is not enough for it to be taken as UTF-16.
        QTest::newRow("one NUL in ASCII text of even length") << QByteArray("Ali\r\nBe\0a\r\n", 12) << none;
        // Five bytes cannot form whole 16-bit units.
        QTest::newRow("odd length") << QByteArray("A\0l\0i", 5) << none;
        // One unit has both of its bytes NUL, and that rules out UTF-16.
        QTest::newRow("a unit that is NUL") << QByteArray("A\0\0\0l\0i\0", 8) << none;
        // One NUL falls at an odd offset and one at an even offset, so neither byte order is
        // indicated.
        QTest::newRow("as many NUL bytes in each place") << QByteArray("A\0\0B", 4) << none;
        QTest::newRow("empty") << QByteArray() << none;
    }
    void unmarkedUtf16IsToldByItsNulBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        // The view takes its size from the array so that embedded NUL bytes stay inside it.
        const std::string_view view(bytes.constData(), std::size_t(bytes.size()));
        const std::optional<core::ListEncoding> found = core::UnmarkedUtf16(view);
        QCOMPARE(found ? int(*found) : -1, encoding);
        // DetectEncoding must agree with UnmarkedUtf16 and fall back to SystemCodePage when
        // UnmarkedUtf16 finds nothing.
        const core::MarkedText detected = core::DetectEncoding(view);
        QCOMPARE(int(detected.encoding), encoding < 0 ? int(core::ListEncoding::SystemCodePage) : encoding);
        // None of these inputs starts with a byte-order mark, so the body keeps every byte.
        QCOMPARE(detected.body.size(), view.size());
    }
};

// No application object is created, since these tests use no widget or event loop.
QTEST_APPLESS_MAIN(TestCore)
#include "tst_core.moc"
