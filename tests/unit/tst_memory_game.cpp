/*
 * Tests the memory game, where each digit 1 to 9 hides under two of 18 fields, by feeding it a
 * ScriptedRandom whose queued draws decide the deal, so every test knows the board in advance. A
 * game deals only on its first field click. Each click returns an Outcome and moves the uncovered,
 * marked, first, second and last-clicked state that the tests read back. The helpers script a
 * deal, draw the board as a string and sort its digits. Saved byte strings are restored into a
 * second game and must carry on identically, while damaged ones must leave an undealt game.
 */
#include "games/memory/memory_game.h"
#include "scripted_random.h"

#include <QtTest>
#include <algorithm>

using Outcome = MemoryGame::Outcome;
// Registers Outcome with the meta-type system so that QTest::addColumn and QFETCH can carry it in
// data tables.
Q_DECLARE_METATYPE(Outcome)

namespace {

// The sorted digits of any valid board. scriptDeal also places the digits in this order, so both
// copies of a digit are placed one after the other.
const QString pairs = QStringLiteral("112233445566778899");
// Field k and field k + 9 hold the same digit.
const QString testBoard = QStringLiteral("123456789123456789");

// Scripts the draws that deal `board`. With `retries`, every placement after the first
// first hits a field already taken, which the deal must draw again.
void scriptDeal(ScriptedRandom &random, const QString &board, bool retries = false)
{
    // Marks the fields already given a digit, so the second copy of a digit goes to its other
    // field and not to the first one again.
    QList<bool> used(board.size(), false);
    int lastPlaced = 0;
    for (QChar digit : pairs) {
        int field = 0;
        // On testBoard the first '1' stops at index 0. The second '1' skips that used field and
        // stops at index 9, so the draws queued are 1 and then 10.
        while (used[field] || board.at(field) != digit)
            ++field;
        used[field] = true;
        // A retry repeats the previous placement's field, which is taken by then. lastPlaced is 0
        // only before the first digit, so a full deal with retries queues 18 + 17 draws.
        if (retries && lastPlaced > 0)
            random.pushInt(lastPlaced, MemoryGame::fieldCount, 1);
        // Fields are numbered from 1, hence field + 1.
        random.pushInt(field + 1, MemoryGame::fieldCount, 1);
        lastPlaced = field + 1;
    }
}

// The board as the pupil sees it: '.' covered, 'u' uncovered, 'M' a marked pair.
QString view(const MemoryGame &game)
{
    QString text;
    // Character k - 1 stands for field k. isMarked is tested before caption because a marked field
    // still has a caption (after the win, field 18 shows "9 * 1"), and without this order it would
    // show as 'u'.
    for (int k = 1; k <= MemoryGame::fieldCount; ++k) {
        if (game.isMarked(k))
            text += QLatin1Char('M');
        else
            text += game.caption(k).isEmpty() ? QLatin1Char('.') : QLatin1Char('u');
    }
    return text;
}

// Takes the string by value and sorts that copy. A valid deal sorts to exactly pairs.
QString sorted(QString text)
{
    std::sort(text.begin(), text.end());
    return text;
}

} // namespace

class TestMemoryGame : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dealsEveryDigitTwice_data();
    void dealsEveryDigitTwice();
    void dealFollowsTheDraws();
    void pairText_data();
    void pairText();
    void clicks_data();
    void clicks();
    void winningPairWinsOnceAndResetResets();
    void savedGameGoesOn_data();
    void savedGameGoesOn();
    void damagedSaveGivesAFreshGame_data();
    void damagedSaveGivesAFreshGame();
};

void TestMemoryGame::dealsEveryDigitTwice_data()
{
    QTest::addColumn<int>("skippedDraws");
    // Each row uses up a different number of draws before the game exists. Whatever the deal then
    // reads, the board must still hold every digit twice.
    for (int skip : {0, 1, 7, 100})
        QTest::addRow("after %d draws", skip) << skip;
}

void TestMemoryGame::dealsEveryDigitTwice()
{
    QFETCH(int, skippedDraws);
    ScriptedRandom random;
    for (int i = 0; i < skippedDraws; ++i)
        random.uniform();
    MemoryGame game(random);
    QVERIFY(!game.isDealt());
    // The first click deals and also uncovers field 5, which view shows at index 4. An openState
    // of all '1' means no pair has been matched yet.
    game.HandleFieldClick(5);
    QVERIFY(game.isDealt());
    QCOMPARE(sorted(game.board()), pairs);
    QCOMPARE(game.openState(), QString(18, QLatin1Char('1')));
    QCOMPARE(view(game), QStringLiteral("....u............."));
}

void TestMemoryGame::dealFollowsTheDraws()
{
    ScriptedRandom random;
    const QString board = QStringLiteral("987654321198765432");
    scriptDeal(random, board, true);
    // Counted before the game takes any draw. remaining() being 0 after the deal shows that every
    // queued draw, retries included, was used.
    const int scripted = random.remaining();
    MemoryGame game(random);
    game.HandleFieldClick(1);
    QCOMPARE(game.board(), board);
    QCOMPARE(random.remaining(), 0);
    QCOMPARE(scripted, 18 + 17);
}

void TestMemoryGame::pairText_data()
{
    QTest::addColumn<int>("digit");
    QTest::addColumn<QString>("text");
    // The rows show the pattern: digit d reads "d * (10 - d)".
    QTest::newRow("1") << 1 << QStringLiteral("1 * 9");
    QTest::newRow("3") << 3 << QStringLiteral("3 * 7");
    QTest::newRow("5") << 5 << QStringLiteral("5 * 5");
    QTest::newRow("9") << 9 << QStringLiteral("9 * 1");
}

void TestMemoryGame::pairText()
{
    QFETCH(int, digit);
    QFETCH(QString, text);
    QCOMPARE(MemoryGame::pairText(digit), text);

    // A field shows the pair text of the digit it hides.
    ScriptedRandom random;
    scriptDeal(random, testBoard);
    MemoryGame game(random);
    // On testBoard, field k holds digit k for k from 1 to 9, so clicking field `digit` shows that
    // digit's text.
    game.HandleFieldClick(digit);
    QCOMPARE(game.caption(digit), text);
}

void TestMemoryGame::clicks_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<Outcome>("lastOutcome");
    QTest::addColumn<QString>("seen");
    QTest::addColumn<QString>("open");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");

    const QString allOpen(18, QLatin1Char('1'));
    QTest::newRow("one field") << QList<int>{4} << Outcome::Uncovered
                               << "...u.............." << allOpen << 4 << 0;
    // Fields 1 and 10 both hold 1. A match marks both, turns their openState characters to '0' and
    // clears first and second.
    QTest::newRow("match") << QList<int>{1, 10} << Outcome::Matched << "M........M........"
                           << "011111111011111111" << 0 << 0;
    QTest::newRow("mismatch stays uncovered")
        << QList<int>{1, 2} << Outcome::Uncovered << "uu................" << allOpen << 1 << 2;
    // The third click first covers the mismatched 1 and 2, then uncovers 3 as the new first.
    QTest::newRow("next click covers the mismatch first")
        << QList<int>{1, 2, 3} << Outcome::Uncovered << "..u..............." << allOpen << 3 << 0;
    QTest::newRow("next click on a mismatched field")
        << QList<int>{1, 2, 2} << Outcome::Uncovered << ".u................" << allOpen << 2 << 0;
    // Field 11 holds 2, so after the mismatch has been covered it becomes first and the click on
    // field 2 completes the pair.
    QTest::newRow("after a mismatch the pair can be found")
        << QList<int>{1, 2, 11, 2} << Outcome::Matched << ".M........M......."
        << "101111111101111111" << 0 << 0;
    // Clicking the open first field again is Ignored. It stays first, so its partner can still
    // match it, as the next row shows.
    QTest::newRow("same field twice") << QList<int>{1, 1} << Outcome::Ignored
                                      << "u................." << allOpen << 1 << 0;
    QTest::newRow("same field twice, then its partner")
        << QList<int>{1, 1, 10} << Outcome::Matched << "M........M........"
        << "011111111011111111" << 0 << 0;
    QTest::newRow("matched field is ignored")
        << QList<int>{1, 10, 1} << Outcome::Ignored << "M........M........"
        << "011111111011111111" << 0 << 0;
    // A marked field clicked while 2 and 3 are mismatched is Ignored. The mismatch stays showing,
    // yet lastClicked still becomes 10.
    QTest::newRow("matched field leaves a mismatch showing")
        << QList<int>{1, 10, 2, 3, 10} << Outcome::Ignored << "Muu......M........"
        << "011111111011111111" << 2 << 3;
    // Clicking marked field 10 as a second is Ignored, so 2 stays first and pairs with 11.
    QTest::newRow("matched field as second does not count")
        << QList<int>{1, 10, 2, 10, 11} << Outcome::Matched << "MM.......MM......."
        << "001111111001111111" << 0 << 0;
}

void TestMemoryGame::clicks()
{
    QFETCH(QList<int>, clicks);
    QFETCH(Outcome, lastOutcome);
    QFETCH(QString, seen);
    QFETCH(QString, open);
    QFETCH(int, first);
    QFETCH(int, second);

    ScriptedRandom random;
    scriptDeal(random, testBoard);
    MemoryGame game(random);
    // The start value only matters for an empty click list, and no row has one.
    Outcome outcome = Outcome::Ignored;
    for (int k : clicks)
        outcome = game.HandleFieldClick(k);

    QCOMPARE(game.board(), testBoard);
    QCOMPARE(view(game), seen);
    QCOMPARE(game.openState(), open);
    QCOMPARE(game.first(), first);
    QCOMPARE(game.second(), second);
    // lastClicked follows every click, including the Ignored ones.
    QCOMPARE(game.lastClicked(), clicks.last());
    QCOMPARE(outcome, lastOutcome);
}

void TestMemoryGame::winningPairWinsOnceAndResetResets()
{
    ScriptedRandom random;
    scriptDeal(random, testBoard);
    MemoryGame game(random);
    int wins = 0;
    // A mismatch on the way, then every pair.
    for (int k : {1, 2, 1, 10, 2, 11, 3, 12, 4, 13, 5, 14, 6, 15, 7, 16, 8, 17, 9, 18})
        wins += game.HandleFieldClick(k) == Outcome::Won ? 1 : 0;
    // Won must come exactly once, with the last pair. After it every field is marked and openState
    // is all '0'.
    QCOMPARE(wins, 1);
    QCOMPARE(game.openState(), QString(18, QLatin1Char('0')));
    QCOMPARE(view(game), QString(18, QLatin1Char('M')));
    QCOMPARE(game.caption(18), QStringLiteral("9 * 1"));
    // Clicks after the win change nothing until the board is reset.
    QCOMPARE(game.HandleFieldClick(3), Outcome::Ignored);

    // Resetting undeals the board. The next click draws a fresh deal from the same ScriptedRandom,
    // whose first script is used up, so a new one is queued below.
    game.ResetBoard();
    QVERIFY(!game.isDealt());
    QCOMPARE(view(game), QString(18, QLatin1Char('.')));

    // The next game deals a new board.
    const QString next = QStringLiteral("998877665544332211");
    scriptDeal(random, next);
    QCOMPARE(game.HandleFieldClick(18), Outcome::Uncovered);
    QCOMPARE(game.board(), next);
    QCOMPARE(game.openState(), QString(18, QLatin1Char('1')));
    QCOMPARE(view(game), QStringLiteral(".................u"));
}

void TestMemoryGame::savedGameGoesOn_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<int>("next");
    QTest::addColumn<QString>("seenAfterNext");

    // An undealt game saves an empty array. The rows show the layout: version 1, board, open
    // state, first, second and last clicked, separated by colons.
    QTest::newRow("not dealt") << QList<int>{} << QByteArray() << 4 << "...u..............";
    // Field 13 also holds 4, so the next click matches the uncovered field.
    QTest::newRow("one field uncovered") << QList<int>{4} << QByteArray("1:123456789123456789:111111111111111111:4:0:4")
                                         << 13 << "...M........M.....";
    QTest::newRow("a pair found") << QList<int>{1, 10} << QByteArray("1:123456789123456789:011111111011111111:0:0:10")
                                  << 2 << "Mu.......M........";
    // Field 11 covers the 1, 2 mismatch before it is uncovered itself.
    QTest::newRow("a mismatch showing") << QList<int>{1, 2} << QByteArray("1:123456789123456789:111111111111111111:1:2:2")
                                        << 11 << "..........u.......";
    QTest::newRow("a matched field clicked during a mismatch")
        << QList<int>{1, 10, 2, 3, 10} << QByteArray("1:123456789123456789:011111111011111111:2:3:10") << 12
        << "M........M.u......";
    QTest::newRow("two pairs, nothing open")
        << QList<int>{1, 10, 2, 10, 11} << QByteArray("1:123456789123456789:001111111001111111:0:0:11") << 9
        << "MM......uMM.......";
}

void TestMemoryGame::savedGameGoesOn()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QByteArray, saved);
    QFETCH(int, next);
    QFETCH(QString, seenAfterNext);

    ScriptedRandom random;
    scriptDeal(random, testBoard);
    MemoryGame played(random);
    for (int k : clicks)
        played.HandleFieldClick(k);
    QCOMPARE(played.saved(), saved);

    // Another run takes the game up: no draw, the same board, the same turn.
    ScriptedRandom other;
    // Only the undealt case needs draws. Restoring a dealt save takes the board from the save and
    // draws nothing.
    if (clicks.isEmpty())
        scriptDeal(other, testBoard);
    MemoryGame taken(other);
    // restore succeeds only for a dealt save. The empty save of an undealt game returns false.
    QCOMPARE(taken.restore(saved), !clicks.isEmpty());
    QCOMPARE(taken.isDealt(), played.isDealt());
    QCOMPARE(view(taken), view(played));
    QCOMPARE(taken.first(), played.first());
    QCOMPARE(taken.second(), played.second());
    QCOMPARE(taken.lastClicked(), played.lastClicked());
    QCOMPARE(taken.saved(), saved);

    // And it goes on as the game it was would have.
    QCOMPARE(taken.HandleFieldClick(next), played.HandleFieldClick(next));
    QCOMPARE(view(taken), seenAfterNext);
    QCOMPARE(view(played), seenAfterNext);
    QCOMPARE(taken.board(), testBoard);
}

void TestMemoryGame::damagedSaveGivesAFreshGame_data()
{
    QTest::addColumn<QByteArray>("saved");

    // Each row breaks one thing a dealt save has to satisfy. These cover the version, the count of
    // six fields, a board of 18 characters with each digit twice, and a binary open state of 18
    // characters whose two fields of a pair agree. They also cover field numbers from 0 to 18, an
    // uncovered field that is not matched, a second only with a first, and two different fields
    // whose digits differ.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a later version") << QByteArray("2:123456789123456789:111111111111111111:4:0:4");
    QTest::newRow("no version") << QByteArray("123456789123456789:111111111111111111:4:0:4");
    QTest::newRow("a field missing") << QByteArray("1:123456789123456789:111111111111111111:4:0");
    QTest::newRow("a field more") << QByteArray("1:123456789123456789:111111111111111111:4:0:4:0");
    QTest::newRow("a digit three times") << QByteArray("1:123456789123456788:111111111111111111:0:0:0");
    QTest::newRow("a board too short") << QByteArray("1:12345678912345678:111111111111111111:0:0:0");
    QTest::newRow("open state too long") << QByteArray("1:123456789123456789:1111111111111111111:0:0:0");
    QTest::newRow("open state not binary") << QByteArray("1:123456789123456789:211111111211111111:0:0:0");
    QTest::newRow("half a pair matched") << QByteArray("1:123456789123456789:011111111111111111:0:0:0");
    // A save in which every pair is matched is rejected as well.
    QTest::newRow("every pair matched") << QByteArray("1:123456789123456789:000000000000000000:0:0:18");
    QTest::newRow("a field beyond the board") << QByteArray("1:123456789123456789:111111111111111111:19:0:19");
    QTest::newRow("a negative field") << QByteArray("1:123456789123456789:111111111111111111:-1:0:1");
    QTest::newRow("a word for a field") << QByteArray("1:123456789123456789:111111111111111111:vier:0:4");
    QTest::newRow("a matched field uncovered") << QByteArray("1:123456789123456789:011111111011111111:1:0:1");
    QTest::newRow("a second field without a first") << QByteArray("1:123456789123456789:111111111111111111:0:4:4");
    QTest::newRow("one field twice") << QByteArray("1:123456789123456789:111111111111111111:4:4:4");
    // Fields 1 and 10 hold the same digit, so two such open fields would already have been
    // matched.
    QTest::newRow("an equal pair still open") << QByteArray("1:123456789123456789:111111111111111111:1:10:10");
    // The explicit length of 9 keeps the embedded zero byte that a C string would end at.
    QTest::newRow("bytes of something else") << QByteArray("\x00\xff:\x01::\n::", 9);
}

void TestMemoryGame::damagedSaveGivesAFreshGame()
{
    QFETCH(QByteArray, saved);
    ScriptedRandom random;
    scriptDeal(random, testBoard);
    MemoryGame game(random);
    // Leaves a dealt game with one pair marked and field 2 open, so the test can see a failed
    // restore throw all of it away.
    for (int k : {1, 10, 2})
        game.HandleFieldClick(k);

    QVERIFY(!game.restore(saved));
    QVERIFY(!game.isDealt());
    QCOMPARE(view(game), QString(18, QLatin1Char('.')));
    // After a failed restore the game is undealt, every field is covered and its save is empty.
    QVERIFY(game.saved().isEmpty());
    // The next click deals a board of its own.
    const QString next = QStringLiteral("998877665544332211");
    // The first deal used up the script, so the fresh game needs new draws.
    scriptDeal(random, next);
    QCOMPARE(game.HandleFieldClick(5), Outcome::Uncovered);
    QCOMPARE(game.board(), next);
    QCOMPARE(game.openState(), QString(18, QLatin1Char('1')));
    QCOMPARE(view(game), QStringLiteral("....u............."));
}

// Runs the tests on a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestMemoryGame)
#include "tst_memory_game.moc"
