// The rules of an exercise and of the training session, without any window: what a cell
// shows, what a drop does, when a problem is solved, when a gap problem is fair, and what
// the score offers.
#include "training/exercise.h"
#include "training/training_session.h"
#include "written_fixture.h"

#include <QtTest>

namespace {

// Parses a problem text such as "4321 · 7" and stops the whole test run with qFatal when it cannot
// be parsed, so no test ever goes on with an empty problem.
WrittenMultiplication parsed(const char *text)
{
    const std::optional<WrittenMultiplication> w = parseProblem(QString::fromUtf8(text));
    if (!w)
        qFatal("no problem: %s", text);
    return *w;
}

// Turns comma-separated cell texts such as "PartialProduct 0 @ 1,Sum 0 @ 4" into cells in the
// given order. An empty text gives an empty list, which the tests use for "no blanks" and "no
// boxes filled". Any text that parseCell rejects stops the run.
QList<Cell> cells(const QString &texts)
{
    QList<Cell> list;
    for (const QString &text : texts.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const std::optional<Cell> cell = parseCell(text);
        if (!cell)
            qFatal("no cell: %s", qPrintable(text));
        list << *cell;
    }
    return list;
}

// What a pupil writes of a problem, in written order: each partial product from its ones
// leftwards with the carries of a one-digit multiplier between its digits, then the sum
// with the carries of the addition between its digits.
QList<Cell> writtenFields(const WrittenMultiplication &w)
{
    QList<Cell> fields;
    // Appends each digit, then the box one place to its left in the part and row of `carryOfFirst`
    // (whose own place is ignored). For example, a digit at place 0 is followed by the carry at
    // place 1, but only if `carries` is set and the problem has that box.
    const auto withCarries = [&](const QList<Cell> &digits, const Cell &carryOfFirst, bool carries) {
        for (const Cell &digit : digits) {
            fields << digit;
            const Cell carry{carryOfFirst.part, carryOfFirst.row, digit.place + 1};
            if (carries && w.contains(carry))
                fields << carry;
        }
    };
    // Per row, the zeros of a tens or hundreds multiplier come first, then the partial product's
    // digits. Carry boxes of the multiplication join the fields only when there is a single row;
    // with several rows they are left out.
    for (int row = 0; row < w.rowCount(); ++row) {
        fields += w.cells(Part::Zero, row);
        withCarries(w.cells(Part::PartialProduct, row), {Part::Carry, row, 0}, w.rowCount() == 1);
    }
    // The addition's carries always join, after the sum digit to their right.
    withCarries(w.cells(Part::Sum), {Part::SumCarry, 0, 0}, true);
    return fields;
}

// An empty `blanks` gives a single exercise over the written fields. Otherwise it gives a gap
// exercise whose fields also hold the multiplicand's digits, so a blank in the multiplicand can be
// dropped on like any other field.
Exercise exercise(const char *text, const QString &blanks, WrittenDisplay display = WrittenDisplay::Flush)
{
    const WrittenMultiplication w = parsed(text);
    QList<Cell> fields = writtenFields(w);
    if (blanks.isEmpty())
        return Exercise::single(w, fields, display);
    // The multiplicand comes first so that fillAllBut and other walks in written order meet the
    // operand before the rows.
    fields = w.cells(Part::Multiplicand) + fields;
    return Exercise::gap(w, fields, cells(blanks), display);
}

// Every shown field but `except` gets its digit, in written order.
void fillAllBut(Exercise &ex, const std::optional<Cell> &except = std::nullopt)
{
    // Skips hidden fields and fields that already show a digit (given digits of a gap problem, or
    // earlier right drops). An empty `except` never equals a cell, so nothing is skipped for it. A
    // failing QCOMPARE here returns only from this helper, not from the calling test.
    for (const Cell &field : ex.fields()) {
        if (field != except && ex.isShown(field) && !ex.shownDigit(field))
            QCOMPARE(ex.drop(field, ex.expectedDigit(field)), Exercise::Verdict::Right);
    }
}

} // namespace

// QTest runs these slots in order; each *_data slot fills the rows of the slot of the same name,
// which then runs once per row.
class TestExercise : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shownDigits_data();
    void shownDigits();
    void drop_data();
    void drop();
    void carryBoxTakesTheTrueCarry_data();
    void carryBoxTakesTheTrueCarry();
    void solved_data();
    void solved();
    void gapSolutions_data();
    void gapSolutions();
    void sessionDrops();
    void sessionRewards();
    void staircaseSwitchSolves();
};

// `shown` is renderShown's picture of what a pupil sees before any drop; an underscore marks an
// empty place, as the blanked thousands of "_321" in the gap row shows.
void TestExercise::shownDigits_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("blanks");
    QTest::addColumn<bool>("staircase");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("single: the operands only") << "5123 · 47" << "" << false
        << QStringList{"5123 · 47", "carry    ______", "carry    ______", "row      ______",
                       "row      ______", "sumcarry ______", "sum      ______"};
    // A gap problem gives everything but its blanks; carries stand as written.
    QTest::newRow("gap of a tens multiplier") << "4321 · 70"
        << "Multiplicand 0 @ 3,PartialProduct 0 @ 1,PartialProduct 0 @ 3" << false
        << QStringList{"_321 · 70", "carry    _210__", "row      30_4_0"};
    QTest::newRow("gap, staircase leaves the zero out") << "5012 · 39"
        << "PartialProduct 0 @ 2,Sum 0 @ 4" << true
        << QStringList{"5012 · 39", "carry    _000__", "carry    __011_", "row      150_6_",
                       "row      _45108", "sumcarry 00000_", "sum      1_5468"};
}

void TestExercise::shownDigits()
{
    QFETCH(QString, problem);
    QFETCH(QString, blanks);
    QFETCH(bool, staircase);
    QFETCH(QStringList, shown);
    // The problem column is a QString, but exercise() takes UTF-8 text, so it is converted back;
    // the "·" survives the round trip.
    const Exercise ex = exercise(problem.toUtf8().constData(), blanks,
                                 staircase ? WrittenDisplay::Staircase : WrittenDisplay::Flush);
    QCOMPARE(renderShown(ex), shown);
}

void TestExercise::drop_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("blanks");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QList<int>>("drops"); // -1: a drop of anything but a digit key
    QTest::addColumn<QString>("verdicts");  // R right, W wrong, one per drop
    QTest::addColumn<int>("standing");      // -1: the field is empty at the end

    // 4321 · 7 = 30247
    const char *ones = "PartialProduct 0 @ 0";
    // The ones of 30247 is 7, so 7 is the only right drop on this field.
    QTest::newRow("right digit stays") << "4321 · 7" << "" << ones << QList<int>{7} << "R" << 7;
    QTest::newRow("right again earns again") << "4321 · 7" << "" << ones << QList<int>{7, 7} << "RR" << 7;
    QTest::newRow("wrong digit leaves it empty") << "4321 · 7" << "" << ones << QList<int>{3} << "W" << -1;
    QTest::newRow("wrong digit clears a right one") << "4321 · 7" << "" << ones << QList<int>{7, 3} << "RW" << -1;
    QTest::newRow("no digit on an empty field") << "4321 · 7" << "" << ones << QList<int>{-1} << "W" << -1;
    QTest::newRow("no digit on a right field") << "4321 · 7" << "" << ones << QList<int>{7, -1} << "RR" << 7;
    // 7 is the ones digit of 4321 · 7, but the zero below a tens multiplier takes only 0.
    QTest::newRow("zero of a tens multiplier takes only 0") << "4321 · 70" << "" << "Zero 0 @ 0"
        << QList<int>{7, 0} << "WR" << 0;
    // A given digit of a gap problem takes its own digit and is knocked out by another.
    QTest::newRow("given digit again") << "4321 · 7" << "PartialProduct 0 @ 1" << "Multiplicand 0 @ 2"
        << QList<int>{3} << "R" << 3;
    QTest::newRow("given digit knocked out") << "4321 · 7" << "PartialProduct 0 @ 1" << "Multiplicand 0 @ 2"
        << QList<int>{5} << "W" << -1;
    // Place 4 of 30247 is the given 3: the wrong 2 clears it, and writing 3 again restores it.
    QTest::newRow("knocked out and written again") << "4321 · 7" << "PartialProduct 0 @ 1"
        << "PartialProduct 0 @ 4" << QList<int>{2, 3} << "WR" << 3;
}

// Replays the drops on one field, recording R or W per drop. A drop of -1 becomes an empty
// optional, the drop of something that is not a digit. It then checks what the field shows, with
// -1 standing for empty.
void TestExercise::drop()
{
    QFETCH(QString, problem);
    QFETCH(QString, blanks);
    QFETCH(QString, cell);
    QFETCH(QList<int>, drops);
    QFETCH(QString, verdicts);
    QFETCH(int, standing);
    Exercise ex = exercise(problem.toUtf8().constData(), blanks);
    const Cell field = cells(cell).value(0);
    QVERIFY(ex.isField(field));
    QString seen;
    for (int digit : drops) {
        const Exercise::Verdict verdict = ex.drop(field, digit < 0 ? std::nullopt : std::optional<int>(digit));
        seen += verdict == Exercise::Verdict::Right ? QLatin1Char('R') : QLatin1Char('W');
    }
    QCOMPARE(seen, verdicts);
    QCOMPARE(ex.shownDigit(field).value_or(-1), standing);
}

// The rows check that a carry box expects the true carry of its column whatever other boxes are
// filled, so filling boxes in any order never changes the right digit.
void TestExercise::carryBoxTakesTheTrueCarry_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("filled"); // carry boxes written right before the drop
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("digit");
    QTest::addColumn<bool>("right");

    // 8337 · 3 = 25011: ones 21 -> 2, tens 9 + 2 = 11 -> 1, hundreds 9 + 1 = 10 -> 1.
    QTest::newRow("tens before ones") << "8337 · 3" << "" << "Carry 0 @ 2" << 1 << true;
    QTest::newRow("tens before ones: the carry without the ones' carry")
        << "8337 · 3" << "" << "Carry 0 @ 2" << 0 << false;
    QTest::newRow("tens after ones") << "8337 · 3" << "Carry 0 @ 1" << "Carry 0 @ 2" << 1 << true;
    QTest::newRow("tens after ones: wrong") << "8337 · 3" << "Carry 0 @ 1" << "Carry 0 @ 2" << 2 << false;
    QTest::newRow("hundreds first") << "8337 · 3" << "" << "Carry 0 @ 3" << 1 << true;
    QTest::newRow("hundreds first: 9 alone") << "8337 · 3" << "" << "Carry 0 @ 3" << 0 << false;
    QTest::newRow("hundreds after ones, tens empty") << "8337 · 3" << "Carry 0 @ 1" << "Carry 0 @ 3" << 1 << true;
    // 5635 · 2 = 11270: ones 10 -> 1, tens 6 + 1 = 7 -> 0.
    QTest::newRow("carry 0 below ten") << "5635 · 2" << "" << "Carry 0 @ 2" << 0 << true;
    QTest::newRow("carry 0 below ten, ones filled") << "5635 · 2" << "Carry 0 @ 1" << "Carry 0 @ 2" << 0 << true;
    QTest::newRow("the column's digit is no carry") << "5635 · 2" << "Carry 0 @ 1" << "Carry 0 @ 2" << 7 << false;
    // 1251 · 900: the columns of 1251 · 9 shifted by two; hundreds 18 + 4 -> 2.
    QTest::newRow("hundreds multiplier, tens empty") << "1251 · 900" << "Carry 0 @ 3" << "Carry 0 @ 5" << 2 << true;
    QTest::newRow("hundreds multiplier, 18 alone") << "1251 · 900" << "Carry 0 @ 3" << "Carry 0 @ 5" << 1 << false;
    // 5123 · 47: 204920 + 35861; 9 + 8 = 17 -> 1, 4 + 5 + 1 = 10 -> 1, 0 + 3 + 1 = 4 -> 0.
    QTest::newRow("addition, boxes to the right empty") << "5123 · 47" << "" << "SumCarry 0 @ 4" << 1 << true;
    QTest::newRow("addition, 4 + 5 alone") << "5123 · 47" << "" << "SumCarry 0 @ 4" << 0 << false;
    QTest::newRow("addition, carry 0") << "5123 · 47" << "SumCarry 0 @ 3,SumCarry 0 @ 4" << "SumCarry 0 @ 5"
                                       << 0 << true;
    QTest::newRow("addition, carry 0: wrong") << "5123 · 47" << "" << "SumCarry 0 @ 5" << 1 << false;
}

// Writes each box of `filled` with the written problem's own digit, each of which must be right,
// then drops `digit` on the target. A right drop must stay shown and a wrong one must leave the
// box empty. expectedDigit must agree with the verdict, which ties the expected digit to the true
// carry.
void TestExercise::carryBoxTakesTheTrueCarry()
{
    QFETCH(QString, problem);
    QFETCH(QString, filled);
    QFETCH(QString, box);
    QFETCH(int, digit);
    QFETCH(bool, right);
    Exercise ex = exercise(problem.toUtf8().constData(), QString());
    for (const Cell &carry : cells(filled))
        QCOMPARE(ex.drop(carry, ex.written().digit(carry)), Exercise::Verdict::Right);
    const Cell target = cells(box).value(0);
    QVERIFY(ex.isField(target));
    QCOMPARE(ex.drop(target, digit), right ? Exercise::Verdict::Right : Exercise::Verdict::Wrong);
    QCOMPARE(ex.shownDigit(target), right ? std::optional<int>(digit) : std::nullopt);
    QCOMPARE(ex.expectedDigit(target) == digit, right);
}

// Each row leaves at most one field empty, or knocks it out, and states whether the exercise then
// counts as solved.
void TestExercise::solved_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("blanks");
    // "Bündig" or "Treppe" throughout, or filled in "Bündig" and then switched to "Treppe".
    QTest::addColumn<QString>("display");
    // The field left empty; with `knockedOut` it was filled (or given) and then emptied
    // by a wrong drop.
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("knockedOut");
    QTest::addColumn<bool>("solved");

    // 1502 · 5 = 7510.
    QTest::newRow("single, all written") << "1502 · 5" << "" << "Bündig" << "" << false << true;
    QTest::newRow("single, a digit left") << "1502 · 5" << "" << "Bündig" << "PartialProduct 0 @ 0" << false << false;
    QTest::newRow("single, a digit knocked out") << "1502 · 5" << "" << "Bündig" << "PartialProduct 0 @ 2" << true << false;
    // An empty carry box does not keep a single exercise from being solved; the same holds for the
    // addition's carries in the next row.
    QTest::newRow("single, carries optional") << "1502 · 5" << "" << "Bündig" << "Carry 0 @ 1" << false << true;
    QTest::newRow("carries of the addition optional") << "5012 · 39" << "" << "Bündig" << "SumCarry 0 @ 3" << false << true;
    QTest::newRow("tens multiplier, zero left") << "1502 · 50" << "" << "Bündig" << "Zero 0 @ 0" << false << false;
    QTest::newRow("hundreds multiplier, zero knocked out") << "1502 · 500" << "" << "Bündig" << "Zero 0 @ 1" << true << false;
    QTest::newRow("gap, all written") << "4321 · 7" << "Multiplicand 0 @ 3,PartialProduct 0 @ 0" << "Bündig" << "" << false << true;
    QTest::newRow("gap, a blank left") << "4321 · 7" << "Multiplicand 0 @ 3,PartialProduct 0 @ 0" << "Bündig" << "PartialProduct 0 @ 0" << false << false;
    QTest::newRow("gap, a given digit knocked out") << "4321 · 7" << "Multiplicand 0 @ 3" << "Bündig" << "Multiplicand 0 @ 1" << true << false;
    QTest::newRow("gap, a given zero knocked out") << "4321 · 70" << "Multiplicand 0 @ 3" << "Bündig" << "Zero 0 @ 0" << true << false;
    // The staircase takes the zeros it hides as written.
    QTest::newRow("two rows, zero left") << "5012 · 39" << "" << "Bündig" << "Zero 0 @ 0" << false << false;
    QTest::newRow("two rows, staircase") << "5012 · 39" << "" << "Treppe" << "Zero 0 @ 0" << false << true;
    QTest::newRow("two rows, switched") << "5012 · 39" << "" << "Bündig→Treppe" << "Zero 0 @ 0" << false << true;
    QTest::newRow("two rows, staircase, sum left") << "5012 · 39" << "" << "Treppe" << "Sum 0 @ 5" << false << false;
    // Even a zero that was written and then knocked out counts once the staircase hides it, while
    // a knocked-out digit of a partial product still blocks the solution.
    QTest::newRow("three rows, switched, zero knocked out") << "5012 · 793" << "" << "Bündig→Treppe" << "Zero 0 @ 1" << true << true;
    QTest::newRow("three rows, switched, digit knocked out") << "5012 · 793" << "" << "Bündig→Treppe" << "PartialProduct 1 @ 1" << true << false;
    QTest::newRow("three rows gap, staircase") << "5012 · 793" << "Zero 0 @ 1,Sum 0 @ 2" << "Treppe" << "" << false << true;
    QTest::newRow("three rows gap, staircase, blank left") << "5012 · 793" << "Zero 0 @ 1,Sum 0 @ 2" << "Treppe" << "Sum 0 @ 2" << false << false;
}

// A fresh exercise is never solved. fillAllBut leaves `field` empty, or, when `knockedOut`, fills
// it too and then clears it with a wrong drop.
void TestExercise::solved()
{
    QFETCH(QString, problem);
    QFETCH(QString, blanks);
    QFETCH(QString, display);
    QFETCH(QString, field);
    QFETCH(bool, knockedOut);
    QFETCH(bool, solved);
    Exercise ex = exercise(problem.toUtf8().constData(), blanks,
                           display == QLatin1String("Treppe") ? WrittenDisplay::Staircase
                                                               : WrittenDisplay::Flush);
    QVERIFY(!ex.isSolved());
    const std::optional<Cell> left = field.isEmpty() ? std::nullopt : parseCell(field);
    // With knockedOut nothing is excepted, so the left field is filled and cleared afterwards; a
    // given digit of a gap problem is already shown and is skipped by fillAllBut.
    fillAllBut(ex, knockedOut ? std::nullopt : left);
    if (knockedOut) {
        const int right = ex.expectedDigit(*left);
        QCOMPARE(ex.shownDigit(*left), std::optional<int>(right));
        // (right + 1) % 10 always differs from the right digit, and 9 wraps to 0.
        QCOMPARE(ex.drop(*left, (right + 1) % 10), Exercise::Verdict::Wrong);
    }
    // The rows marked "Bündig→Treppe" are filled in flush display and switched only now.
    if (display.contains(QStringLiteral("→")))
        ex.setDisplay(WrittenDisplay::Staircase);
    QCOMPARE(ex.isSolved(), solved);

    // Writing the missing digit completes the problem.
    if (left && ex.isShown(*left)) {
        QCOMPARE(ex.drop(*left, ex.expectedDigit(*left)), Exercise::Verdict::Right);
        QVERIFY(ex.isSolved());
    }
}

// `count` is how many fillings of the blanks gapSolutionCount finds for the problem.
void TestExercise::gapSolutions_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("blanks");
    QTest::addColumn<int>("count");
    QTest::newRow("one filling") << "4321 · 7"
        << "Multiplicand 0 @ 3,PartialProduct 0 @ 0,PartialProduct 0 @ 2" << 1;
    // 8111 · 5 = 40555 with the ones digit, the tens and the thousands of the product
    // blank: 8110, 8111, 8113, ... all fit.
    QTest::newRow("several fillings") << "8111 · 5"
        << "Multiplicand 0 @ 0,PartialProduct 0 @ 1,PartialProduct 0 @ 3" << 5;
    // 3334 · 3 = 10002 with the thousands and the two leading product digits blank: 3334
    // to 9334 fit, 1334 and 2334 give a product one digit shorter.
    QTest::newRow("length kept") << "3334 · 3"
        << "Multiplicand 0 @ 3,PartialProduct 0 @ 3,PartialProduct 0 @ 4" << 7;
    QTest::newRow("blanks under the rule only") << "5012 · 39" << "PartialProduct 0 @ 2,Sum 0 @ 4" << 1;
}

// The count is computed from the parsed problem and its blanks alone, without building an
// exercise.
void TestExercise::gapSolutions()
{
    QFETCH(QString, problem);
    QFETCH(QString, blanks);
    QFETCH(int, count);
    QCOMPARE(gapSolutionCount(parsed(problem.toUtf8().constData()), cells(blanks)), count);
}

// Walks one session through a refused, a wrong, a refused and five right drops, checking verdicts,
// errors and points.
void TestExercise::sessionDrops()
{
    Training training;
    TrainingSession session(training, TrainerKind::OneRow);
    const Cell ones{Part::PartialProduct, 0, 0};
    // A session that has been given no exercise refuses every drop.
    QCOMPARE(session.drop(ones, 7).verdict, DropOutcome::Verdict::Refused); // nothing dealt yet
    session.start(exercise("4321 · 7", QString()));

    DropOutcome outcome = session.drop(ones, 3);
    QCOMPARE(outcome.verdict, DropOutcome::Verdict::Wrong);
    QVERIFY(!outcome.solved);
    // A wrong drop counts one error and leaves the field empty.
    QCOMPARE(session.errors(), 1);
    QCOMPARE(session.exercise().shownDigit(ones), std::nullopt);
    // An operand is no field: refused, and counted neither way.
    QCOMPARE(session.drop({Part::Multiplicand, 0, 0}, 1).verdict, DropOutcome::Verdict::Refused);
    // Still 1: the wrong drop earned no point, and the refused drop added neither a point nor an
    // error.
    QCOMPARE(session.score().points() + session.errors(), 1);

    // The result row solves the problem; the carries are not needed.
    const QList<Cell> row = session.exercise().written().cells(Part::PartialProduct);
    // The five digits of 30247 are dropped right in turn; only the last one reports the problem
    // solved, even though no carry box was written.
    for (const Cell &digit : row) {
        outcome = session.drop(digit, session.exercise().expectedDigit(digit));
        QCOMPARE(outcome.verdict, DropOutcome::Verdict::Right);
        QCOMPARE(outcome.solved, digit == row.last());
    }
    // One point per right digit: five digits give 5.
    QCOMPARE(session.score().points(), 5);
    QCOMPARE(session.score().solvedSinceMemory(), 1);
    // A solved problem takes no more drops until the next is dealt.
    QCOMPARE(session.drop(ones, 7).verdict, DropOutcome::Verdict::Refused);
    QCOMPARE(session.score().points(), 5);
}

void TestExercise::sessionRewards()
{
    // Zahlfange with every 50th point, Memory from the 18th solved problem until taken.
    Training training;
    // Twenty problems of four right digits each give 80 points, one per drop. The 50th point comes
    // with the second digit of the 13th problem (12 · 4 = 48, then 2 more). It is the only
    // multiple of 50 reached, so catching ends at 1.
    TrainingSession session(training, TrainerKind::OneRow);
    int catching = 0;
    int memory = 0;
    int firstMemory = 0;
    for (int problem = 1; problem <= 20; ++problem) {
        session.start(exercise("1111 · 3", QString())); // 3333: four right digits each
        for (const Cell &digit : session.exercise().written().cells(Part::PartialProduct)) {
            const DropOutcome outcome = session.drop(digit, 3);
            catching += outcome.catchingDue ? 1 : 0;
            if (outcome.catchingDue)
                QCOMPARE(session.score().points() % Score::pointsPerCatching, 0);
            // memoryDue is counted per drop; a total of 3 means it was reported once for each of
            // the 18th, 19th and 20th problems.
            if (outcome.memoryDue && ++memory == 1)
                firstMemory = problem;
        }
    }
    QCOMPARE(session.score().points(), 80);
    QCOMPARE(catching, 1);
    QCOMPARE(firstMemory, 18);
    QCOMPARE(memory, 3); // the 18th, 19th and 20th: the offer stands until it is taken
    // Taking the Memory offer resets only the count of solved problems.
    session.takeMemory();
    QCOMPARE(session.score().solvedSinceMemory(), 0);
    QCOMPARE(session.score().points(), 80); // points are never reset
}

void TestExercise::staircaseSwitchSolves()
{
    // Writes every field but the zeros, then checks that only the switch to the staircase, which
    // hides the zero, solves the problem, and that it is counted once.
    Training training;
    TrainingSession session(training, TrainerKind::OneRow);
    session.start(exercise("5012 · 39", QString()));
    // A copy of the exercise as dealt, read only for its fields and expected digits; the drops
    // themselves go to the session.
    Exercise filled = session.exercise();
    for (const Cell &field : filled.fields()) {
        // The zero of the second row is left empty; the verdicts of these drops are not checked.
        if (field.part != Part::Zero)
            session.drop(field, filled.expectedDigit(field));
    }
    // Flush display shows the empty zero, so the problem is not yet solved.
    QVERIFY(!session.setDisplay(WrittenDisplay::Flush).solved);
    const DropOutcome outcome = session.setDisplay(WrittenDisplay::Staircase);
    QVERIFY(outcome.solved);
    QCOMPARE(session.score().solvedSinceMemory(), 1);
    // Counted once: switching back and forth does not solve it again.
    session.setDisplay(WrittenDisplay::Flush);
    QVERIFY(!session.setDisplay(WrittenDisplay::Staircase).solved);
    QCOMPARE(session.score().solvedSinceMemory(), 1);
}

QTEST_GUILESS_MAIN(TestExercise)
#include "tst_exercise.moc"
