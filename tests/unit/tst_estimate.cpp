// The Überschlag: rounding to the highest place, the estimate, its digits as a line of the
// problem that must be written before the problem counts, and its hints.
#include "named_exercise.h"
#include "trainers/one_row/one_row_table.h"
#include "trainers/three_row/three_row_table.h"
#include "trainers/two_row/two_row_table.h"
#include "training/hint_text.h"
#include "written_fixture.h"

#include <QTest>

// Registers Cell with Qt's meta-type system so that hints_data can declare a Cell column and hints
// can QFETCH it.
Q_DECLARE_METATYPE(Cell)

namespace {

// A single problem of the trainer that writes `problem` ("6722 · 3", "6722 · 26"), with
// the Überschlag or without.
Exercise single(const QString &problem, bool estimate)
{
    const WrittenMultiplication w = *parseProblem(problem);
    // Picks the trainer by the multiplier's row count. A one-row problem such as "6722 · 3" gets
    // the one-row exercise. Two or three rows go through rowsExercise with the matching tables, so
    // "6722 · 26" uses the two-row tables.
    const Exercise plain = w.rowCount() == 1    ? oneRowSingle(w)
                           : w.rowCount() == 2 ? rowsExercise(twoRowTables(), w, false, WrittenDisplay::Flush)
                                               : rowsExercise(threeRowTables(), w, false, WrittenDisplay::Flush);
    // The Überschlag is added to the finished plain exercise, so both variants of a test row share
    // the same written computation.
    return estimate ? plain.withEstimate() : plain;
}

// The digits a line of cells stands for, "_" for an empty field.
QString shown(const Exercise &ex, const QList<Cell> &cells)
{
    QString text;
    for (const Cell &cell : cells) {
        // A cell with no digit yet appears as "_". A two-cell line that is still empty therefore
        // reads "__", which lets completion compare against a string of underscores.
        const std::optional<int> digit = ex.shownDigit(cell);
        text += digit ? QString::number(*digit) : QStringLiteral("_");
    }
    return text;
}

// Turns cells into their text form, such as "Multiplicand 0 @ 3", so a hint's cells can be
// compared with a plain string list.
QStringList cellTexts(const QList<Cell> &cells)
{
    QStringList texts;
    for (const Cell &cell : cells)
        texts << cellText(cell);
    return texts;
}

} // namespace

// Each test slot has a matching _data slot that QTest runs first to fill the rows it fetches from.
class TestEstimate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rounding_data();
    void rounding();
    void estimateLine_data();
    void estimateLine();
    void completion_data();
    void completion();
    void hints_data();
    void hints();
};

// The highest place is rounded by the digit just below it. For 6722 that digit is 7, which is at
// least 5, so the result is 7000. For 9500 rounding up carries into a new place and gives 10000. A
// one-digit value has no lower digit and stays as it is.
void TestEstimate::rounding_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<qint64>("rounded");
    QTest::newRow("up") << qint64(6722) << qint64(7000);
    QTest::newRow("down") << qint64(6499) << qint64(6000);
    QTest::newRow("5 rounds up") << qint64(6500) << qint64(7000);
    QTest::newRow("up into a new place") << qint64(9500) << qint64(10000);
    QTest::newRow("just below") << qint64(9499) << qint64(9000);
    QTest::newRow("already round") << qint64(5000) << qint64(5000);
    QTest::newRow("tens: 26") << qint64(26) << qint64(30);
    QTest::newRow("tens: 25") << qint64(25) << qint64(30);
    QTest::newRow("tens: 24") << qint64(24) << qint64(20);
    QTest::newRow("tens: 95") << qint64(95) << qint64(100);
    QTest::newRow("hundreds: 327") << qint64(327) << qint64(300);
    QTest::newRow("hundreds: 950") << qint64(950) << qint64(1000);
    QTest::newRow("a tens number stays") << qint64(30) << qint64(30);
    QTest::newRow("one digit stays") << qint64(7) << qint64(7);
}

void TestEstimate::rounding()
{
    QFETCH(qint64, value);
    QFETCH(qint64, rounded);
    QCOMPARE(roundToHighestPlace(value), rounded);
}

void TestEstimate::estimateLine_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("estimate"); // the line as written, "·" and "=" between its numbers
    QTest::addColumn<QString>("line");     // the digits the pupil writes, from the left

    // The one-row multiplier is written as it stands.
    QTest::newRow("one digit") << "6722 · 3" << "7000 · 3 = 21000" << "700021000";
    // The line is the rounded multiplicand, the rounded multiplier and the estimate, with their
    // digits run together. For "6722 · 30" that is 7000, 30 and 210000, giving "7000210000".
    QTest::newRow("tens number") << "6722 · 30" << "7000 · 30 = 210000" << "7000210000";
    QTest::newRow("hundreds number, rounded up into a new place")
        << "9500 · 400" << "10000 · 400 = 4000000" << "100004000000";
    // Here the multiplier is rounded as well, 26 to 30, so the line reads 7000, 30 and 210000.
    QTest::newRow("two digits") << "6722 · 26" << "7000 · 30 = 210000" << "700030210000";
    QTest::newRow("two digits, both up into a new place")
        << "9994 · 95" << "10000 · 100 = 1000000" << "100001001000000";
    QTest::newRow("three digits") << "5984 · 224" << "6000 · 200 = 1200000" << "60002001200000";
    QTest::newRow("three digits, the longest line")
        << "9994 · 999" << "10000 · 1000 = 10000000" << "10000100010000000";
}

void TestEstimate::estimateLine()
{
    QFETCH(QString, problem);
    QFETCH(QString, estimate);
    QFETCH(QString, line);

    const WrittenMultiplication w = *parseProblem(problem);
    // Checks the three numbers of the Überschlag before its cells are looked at.
    QCOMPARE(QStringLiteral("%1 · %2 = %3").arg(w.roundedMultiplicand()).arg(w.roundedMultiplier()).arg(w.estimate()),
             estimate);
    QString digits;
    for (const Cell &cell : w.estimateLine()) {
        // Every cell of the line must be an Überschlag cell that the problem really contains. The
        // digits are read in the order estimateLine gives, which is the pupil's writing order from
        // the left.
        QVERIFY(isEstimate(cell) && w.contains(cell));
        digits += QString::number(w.digit(cell));
    }
    QCOMPARE(digits, line);
    // The written multiplication itself, as the sheets draw it, has no Überschlag.
    for (const Cell &cell : w.cells())
        QVERIFY(!isEstimate(cell));
}

void TestEstimate::completion_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<bool>("estimate");
    QTest::newRow("one-row without") << "6722 · 3" << false;
    QTest::newRow("one-row with") << "6722 · 3" << true;
    QTest::newRow("two-row without") << "6722 · 26" << false;
    QTest::newRow("two-row with") << "6722 · 26" << true;
    QTest::newRow("three-row with") << "5984 · 224" << true;
}

// With the switch on a problem is solved once the Überschlag and the written computation
// both stand, in whichever order; without it, as ever. The Überschlag comes first in
// written order; a one-row multiplier stands in it as given.
void TestEstimate::completion()
{
    QFETCH(QString, problem);
    QFETCH(bool, estimate);

    Exercise ex = single(problem, estimate);
    const WrittenMultiplication &w = ex.written();
    QCOMPARE(ex.hasEstimate(), estimate);
    // With the switch on, the first fields of the exercise are exactly the Überschlag line.
    // Without it, the empty prefix is compared with an empty list.
    QCOMPARE(ex.fields().mid(0, estimate ? w.estimateLine().size() : 0), estimate ? w.estimateLine() : QList<Cell>());
    for (const Cell &cell : w.cells(Part::Estimate))
        QCOMPARE(ex.isShown(cell), estimate);
    // Only a one-row multiplier is given in the rounded line. "6722 · 3" shows "3", while "6722 ·
    // 26" leaves both cells blank as "__".
    QCOMPARE(shown(ex, w.cells(Part::RoundedMultiplier)),
             estimate && w.rowCount() == 1 ? QString::number(w.multiplier()) : QString(w.cells(Part::RoundedMultiplier).size(), u'_'));

    // The written computation first, its carries left out.
    for (const Cell &field : ex.fields()) {
        // Only fields the pupil must fill are dropped here. Given fields, carries and Überschlag
        // cells are skipped, so the Überschlag is still open afterwards.
        if (!isEstimate(field) && !isCarry(field) && ex.isShown(field))
            QCOMPARE(ex.drop(field, w.digit(field)), Exercise::Verdict::Right);
    }
    // The written computation alone solves the problem only when there is no Überschlag.
    QCOMPARE(ex.isSolved(), !estimate);
    if (!estimate)
        return;
    QVERIFY(!ex.isEstimateWritten());
    const QList<Cell> line = w.estimateLine();
    for (int i = 0; i < line.size(); ++i) {
        QVERIFY(!ex.isSolved());
        // A wrong digit is refused like any other.
        QCOMPARE(ex.drop(line.at(i), (w.digit(line.at(i)) + 1) % 10), Exercise::Verdict::Wrong);
        QCOMPARE(ex.drop(line.at(i), w.digit(line.at(i))), Exercise::Verdict::Right);
    }
    // The problem counts as solved only after the last digit of the line stands, even though the
    // written computation was finished first.
    QVERIFY(ex.isEstimateWritten());
    QVERIFY(ex.isSolved());
}

void TestEstimate::hints_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<Cell>("cell");
    // hints matches this text against each cell's text by substring. An empty string therefore
    // leaves no cell empty, and every cell but the hinted one gets filled.
    QTest::addColumn<QString>("empty"); // the other digits of the line left empty
    QTest::addColumn<bool>("worked");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("cells");

    // The third member counts places from the units, so 3 is the thousands digit of 7000. The
    // rounding hint points at the thousands and hundreds of the original multiplicand, because the
    // hundreds digit decides the direction.
    const Cell multiplicand{Part::RoundedMultiplicand, 0, 3};
    const QStringList thousandsAndHundreds{"Multiplicand 0 @ 3", "Multiplicand 0 @ 2"};
    QTest::newRow("rounding: how") << "6722 · 26" << multiplicand << "" << false
                                   << "Überschlag: Runde 6 722 auf volle Tausender. Schau auf die Hunderter:"
                                      " ab 5 rundest du auf."
                                   << thousandsAndHundreds;
    QTest::newRow("rounding up, worked") << "6722 · 26" << Cell{Part::RoundedMultiplicand, 0, 1} << "" << true
                                         << "An der Hunderterstelle von 6 722 steht 7, also rundest du auf: 7 000."
                                         << thousandsAndHundreds;
    QTest::newRow("rounding down, worked") << "6422 · 26" << multiplicand << "" << true
                                           << "An der Hunderterstelle von 6 422 steht 4, also rundest du ab: 6 000."
                                           << thousandsAndHundreds;
    // The hinted cell is at place 4 because 9500 rounds to the five-digit 10000.
    QTest::newRow("rounding into a new place, worked")
        << "9500 · 26" << Cell{Part::RoundedMultiplicand, 0, 4} << "" << true
        << "An der Hunderterstelle von 9 500 steht 5, also rundest du auf: 10 000." << thousandsAndHundreds;
    QTest::newRow("rounding the multiplier") << "6722 · 26" << Cell{Part::RoundedMultiplier, 0, 1} << "" << false
                                             << "Überschlag: Runde 26 auf volle Zehner. Schau auf die Einer:"
                                                " ab 5 rundest du auf."
                                             << QStringList{"Multiplier 0 @ 1", "Multiplier 0 @ 0"};
    const QStringList rounded{"RoundedMultiplicand 0 @ 3", "RoundedMultiplicand 0 @ 2", "RoundedMultiplicand 0 @ 1",
                              "RoundedMultiplicand 0 @ 0", "RoundedMultiplier 0 @ 1", "RoundedMultiplier 0 @ 0"};
    // Place 5 is the leading digit of the six-digit estimate 210000. The hint points at all six
    // rounded cells, the four multiplicand digits and the two multiplier digits.
    QTest::newRow("estimate: how") << "6722 · 26" << Cell{Part::Estimate, 0, 5} << "" << false
                                   << "Überschlag: Rechne 7 · 3 und hänge die Nullen beider Zahlen an." << rounded;
    QTest::newRow("estimate, worked") << "6722 · 26" << Cell{Part::Estimate, 0, 0} << "" << true
                                      << "7 · 3 = 21, dann die Nullen: 210 000." << rounded;
    QTest::newRow("estimate of a one-row problem, worked")
        << "6722 · 30" << Cell{Part::Estimate, 0, 4} << "" << true << "7 · 3 = 21, dann die Nullen: 210 000."
        << QStringList{"RoundedMultiplicand 0 @ 3", "RoundedMultiplicand 0 @ 2", "RoundedMultiplicand 0 @ 1",
                       "RoundedMultiplicand 0 @ 0", "RoundedMultiplier 0 @ 1", "RoundedMultiplier 0 @ 0"};
    // 10000 · 1000 reduces to 1 · 1 with seven zeros appended. The hint lists the five
    // multiplicand cells and the four multiplier cells.
    QTest::newRow("estimate of 10 000 · 1 000, worked")
        << "9994 · 999" << Cell{Part::Estimate, 0, 7} << "" << true << "1 · 1 = 1, dann die Nullen: 10 000 000."
        << QStringList{"RoundedMultiplicand 0 @ 4", "RoundedMultiplicand 0 @ 3", "RoundedMultiplicand 0 @ 2",
                       "RoundedMultiplicand 0 @ 1", "RoundedMultiplicand 0 @ 0", "RoundedMultiplier 0 @ 3",
                       "RoundedMultiplier 0 @ 2", "RoundedMultiplier 0 @ 1", "RoundedMultiplier 0 @ 0"};
    // The product needs the rounded numbers on screen: an empty one is rounded first.
    QTest::newRow("estimate before the rounded multiplier")
        << "6722 · 26" << Cell{Part::Estimate, 0, 5} << "RoundedMultiplier 0 @ 0" << true
        << "Überschlag: Runde 26 auf volle Zehner zuerst." << QStringList{"RoundedMultiplier 0 @ 0"};
}

void TestEstimate::hints()
{
    QFETCH(QString, problem);
    QFETCH(Cell, cell);
    QFETCH(QString, empty);
    QFETCH(bool, worked);
    QFETCH(QString, text);
    QFETCH(QStringList, cells);

    // Hints are only asked for with the Überschlag switched on.
    Exercise ex = single(problem, true);
    for (const Cell &field : ex.written().estimateLine()) {
        if (field != cell && !empty.contains(cellText(field)))
            QCOMPARE(ex.drop(field, ex.written().digit(field)), Exercise::Verdict::Right);
    }
    // The wrong drop has to be refused first, so the hint is asked for a cell that still stands
    // empty.
    QCOMPARE(ex.drop(cell, (ex.written().digit(cell) + 1) % 10), Exercise::Verdict::Wrong);
    // No error kind belongs to the Überschlag.
    QCOMPARE(diagnose(ex, cell, (ex.written().digit(cell) + 1) % 10), std::nullopt);
    // Worked rows expect the solved step, while the others expect the instruction at Step level.
    const Hint hint = hintFor(ex, cell, worked ? HintLevel::Worked : HintLevel::Step);
    QCOMPARE(hint.text, text);
    // The notice is checked for only one problem, after every cell of the line except the target
    // has been filled.
    QCOMPARE(cellTexts(hint.cells), cells);

    // Once the line stands: what the result must be close to.
    if (problem == QLatin1String("6722 · 26"))
        QCOMPARE(estimateNotice(ex.written()), QStringLiteral("Das Ergebnis muss ungefähr 210 000 sein."));
}

// Runs the tests without a GUI application. The moc include after it is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestEstimate)
#include "tst_estimate.moc"
