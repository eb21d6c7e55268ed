// Problems chosen for the child: inside each trainer's ranges, more of what the child gets
// wrong, and problems that tell apart two kinds that explain the same errors.
#include "scripted_random.h"
#include "trainers/one_row/one_row_table.h"
#include "trainers/three_row/three_row_table.h"
#include "trainers/two_row/two_row_table.h"
#include "training/dealing.h"
#include "training/exercise.h"

#include <QTest>

#include <algorithm>

namespace {

enum class Trainer { OneRowE, OneRowZ, OneRowH, TwoRow, TwoRowStaircase, ThreeRow };

TrainerKind kindOf(Trainer trainer)
{
    return trainer == Trainer::TwoRow || trainer == Trainer::TwoRowStaircase ? TrainerKind::TwoRow
           : trainer == Trainer::ThreeRow                                  ? TrainerKind::ThreeRow
                                                                           : TrainerKind::OneRow;
}

// The next single problem of the trainer, for the child or (no child) as the trainer draws.
Exercise deal(Trainer trainer, RandomSource &random, const SessionStatistics *child)
{
    switch (trainer) {
    case Trainer::OneRowE: return dealOneRow(random, OneRowMode::E, child);
    case Trainer::OneRowZ: return dealOneRow(random, OneRowMode::Z, child);
    case Trainer::OneRowH: return dealOneRow(random, OneRowMode::H, child);
    case Trainer::TwoRow: return dealRows(random, twoRowTables(), false, WrittenDisplay::Flush, child);
    case Trainer::TwoRowStaircase: return dealRows(random, twoRowTables(), false, WrittenDisplay::Staircase, child);
    case Trainer::ThreeRow: break;
    }
    return dealRows(random, threeRowTables(), false, WrittenDisplay::Flush, child);
}

QList<int> digitsOf(qint64 value)
{
    QList<int> digits; // ones first
    for (; value > 0; value /= 10)
        digits << int(value % 10);
    return digits;
}

// The carry that comes into each column of multiplicand · m, from the ones up, worked out
// as on paper.
QList<int> carriesOf(qint64 multiplicand, int m)
{
    QList<int> carries{0};
    for (int x : digitsOf(multiplicand))
        carries << (x * m + carries.last()) / 10;
    return carries;
}

// Columns of the partial products that a carry comes into.
int carriesIn(const WrittenMultiplication &w)
{
    int n = 0;
    for (int m : w.multiplierDigits()) {
        const QList<int> carries = carriesOf(w.multiplicand(), m);
        for (int column = 1; column < 4; ++column)
            n += carries.at(column) > 0;
    }
    return n;
}

// A child who forgets every carry of the partial products (and otherwise writes right
// digits) solves a problem: the program sees its digits.
void forgetCarries(SessionStatistics &statistics, TrainerKind trainer, const Exercise &ex)
{
    const WrittenMultiplication &w = ex.written();
    statistics.startProblem(trainer, ex.problemText());
    const QList<int> x = digitsOf(w.multiplicand());
    for (const Cell &field : ex.fields()) {
        if (!ex.isShown(field))
            continue;
        if (field.part == Part::PartialProduct) {
            const int m = w.multiplierDigits().at(field.row);
            const int column = field.place - (w.multiplierZeros() + w.rowCount() - 1 - field.row);
            if (column >= 1 && column < x.size() && carriesOf(w.multiplicand(), m).at(column) > 0)
                statistics.recordDrop(trainer, ex, field, x.at(column) * m % 10, false);
        }
        statistics.recordDrop(trainer, ex, field, w.digit(field), true);
    }
    statistics.solved(trainer, false);
}

// The child solves the problem: every digit right at its first try, but where the step uses
// one of the facts in `failing`, a wrong digit that fits no kind of error (so it blames the
// fact). Returns whether the problem used `fact` in a digit of a partial product.
bool solve(SessionStatistics &statistics, TrainerKind trainer, const Exercise &ex, Skill fact,
           const QList<Skill> &failing)
{
    statistics.startProblem(trainer, ex.problemText());
    bool used = false;
    for (const Cell &field : ex.fields()) {
        if (!ex.isShown(field))
            continue;
        const int right = ex.written().digit(field);
        const SkillList skills = skillsOfStep(ex, field);
        used |= std::find(skills.begin(), skills.end(), fact) != skills.end();
        const bool fails = std::any_of(skills.begin(), skills.end(), [&](Skill s) { return failing.contains(s); });
        for (int digit = 0; fails && digit <= 9; ++digit) {
            if (digit != right && fittingKinds(ex, field, digit).isEmpty()) {
                statistics.recordDrop(trainer, ex, field, digit, false);
                break;
            }
        }
        statistics.recordDrop(trainer, ex, field, right, true);
    }
    statistics.solved(trainer, false);
    return used;
}

} // namespace

Q_DECLARE_METATYPE(Trainer)

class TestDealing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void staysInTheTrainersRanges_data();
    void staysInTheTrainersRanges();
    void aForgottenCarryBringsMoreCarries_data();
    void aForgottenCarryBringsMoreCarries();
    void factsNotYetSureComeBack();
    void aWrongFactComesBackForItsReview_data();
    void aWrongFactComesBackForItsReview();
    void noZerosOrTripleDigitsToFill_data();
    void noZerosOrTripleDigitsToFill();
    void tellsApartKindsThatExplainTheSameDigits();
};

void TestDealing::staysInTheTrainersRanges_data()
{
    QTest::addColumn<Trainer>("trainer");
    QTest::addColumn<QString>("multiplicand"); // lowest and highest digit, thousands first
    QTest::addColumn<int>("multiplierDigits");
    QTest::addColumn<int>("zeros");
    QTest::newRow("one-row, mal E") << Trainer::OneRowE << "19 09 09 19" << 1 << 0;
    QTest::newRow("one-row, mal Z") << Trainer::OneRowZ << "19 09 09 19" << 1 << 1;
    QTest::newRow("one-row, mal H") << Trainer::OneRowH << "19 09 09 19" << 1 << 2;
    QTest::newRow("two-row") << Trainer::TwoRow << "59 09 09 14" << 2 << 0;
    QTest::newRow("two-row, staircase") << Trainer::TwoRowStaircase << "59 09 09 14" << 2 << 0;
    QTest::newRow("three-row") << Trainer::ThreeRow << "59 09 09 14" << 3 << 0;
}

// Whatever the child does, each problem keeps its trainer's digits, layout and display.
void TestDealing::staysInTheTrainersRanges()
{
    QFETCH(Trainer, trainer);
    QFETCH(QString, multiplicand);
    QFETCH(int, multiplierDigits);
    QFETCH(int, zeros);
    ScriptedRandom random;
    SessionStatistics child;
    for (int i = 0; i < 150; ++i) {
        const Exercise ex = deal(trainer, random, &child);
        const WrittenMultiplication &w = ex.written();
        const QStringList ranges = multiplicand.split(u' ');
        const QList<int> digits = digitsOf(w.multiplicand());
        QCOMPARE(digits.size(), 4);
        for (int place = 0; place < 4; ++place) {
            const QString range = ranges.at(3 - place);
            QVERIFY(digits.at(place) >= range.at(0).digitValue() && digits.at(place) <= range.at(1).digitValue());
        }
        QCOMPARE(w.rowCount(), multiplierDigits);
        QCOMPARE(w.multiplierZeros(), zeros);
        for (int m : w.multiplierDigits())
            QVERIFY(m >= 2 && m <= 9);
        // Laid out as the trainer lays out its own draws.
        ScriptedRandom own;
        const Exercise drawn = deal(trainer, own, nullptr);
        QCOMPARE(ex.fields().size() - drawn.fields().size(),
                 qsizetype(digitCount(w.product()) - digitCount(drawn.written().product())));
        QCOMPARE(ex.display(), drawn.display());
        if (i % 3 == 0)
            forgetCarries(child, kindOf(trainer), ex);
    }
}

void TestDealing::aForgottenCarryBringsMoreCarries_data()
{
    QTest::addColumn<Trainer>("trainer");
    QTest::newRow("one-row") << Trainer::OneRowE;
    QTest::newRow("two-row") << Trainer::TwoRow;
    QTest::newRow("three-row") << Trainer::ThreeRow;
}

// After three problems with forgotten carries, the problems chosen carry in more columns than
// the trainer's own draws.
void TestDealing::aForgottenCarryBringsMoreCarries()
{
    QFETCH(Trainer, trainer);
    ScriptedRandom random;
    SessionStatistics child;
    for (int i = 0; i < 3; ++i)
        forgetCarries(child, kindOf(trainer), deal(trainer, random, nullptr));
    int chosen = 0, drawn = 0;
    for (int i = 0; i < 60; ++i) {
        chosen += carriesIn(deal(trainer, random, &child).written());
        drawn += carriesIn(deal(trainer, random, nullptr).written());
    }
    const int columns = 60 * 3 * (kindOf(trainer) == TrainerKind::OneRow ? 1 : int(kindOf(trainer)) + 1);
    QVERIFY2(chosen >= drawn + columns / 10, qPrintable(QStringLiteral("%1 against %2 of %3").arg(chosen).arg(drawn).arg(columns)));
}

// A child who knows every fact but 7 · 8 and 6 · 9: most problems chosen practise them,
// few of the trainer's own draws do.
void TestDealing::factsNotYetSureComeBack()
{
    ScriptedRandom random;
    SessionStatistics child;
    // The program sees every fact right twice, the two wrong three times.
    for (int x = 0; x <= 9; ++x) {
        for (int m = 2; m <= 9; ++m) {
            const bool weak = (x == 7 && m == 8) || (x == 6 && m == 9);
            // One problem per fact: x in every place it may stand, the carry in the ones.
            const Exercise ex = oneRowSingle(oneRowProblem(x == 0 ? 1001 : 1111 * x, m, OneRowMode::E));
            for (int pass = 0; pass < (weak ? 3 : 2); ++pass) {
                child.startProblem(TrainerKind::OneRow, ex.problemText());
                for (const Cell &field : ex.fields()) {
                    const int right = ex.written().digit(field);
                    // The times-table row beside it: (x + 1) · m.
                    if (weak && field.part == Part::PartialProduct && field.place < 4)
                        child.recordDrop(TrainerKind::OneRow, ex, field, (right + m) % 10, false);
                    child.recordDrop(TrainerKind::OneRow, ex, field, right, true);
                }
            }
        }
    }
    QCOMPARE(child.skills().state(Skill::fact(7, 8)), SkillState::Practising);
    QCOMPARE(child.skills().state(Skill::fact(5, 8)), SkillState::Mastered);
    const auto practises = [](const WrittenMultiplication &w) {
        const QList<int> x = digitsOf(w.multiplicand());
        const int m = w.multiplierDigits().first();
        return (m == 8 && x.contains(7)) || (m == 9 && x.contains(6));
    };
    int chosen = 0, drawn = 0;
    for (int i = 0; i < 60; ++i) {
        chosen += practises(deal(Trainer::OneRowE, random, &child).written());
        drawn += practises(deal(Trainer::OneRowE, random, nullptr).written());
    }
    QVERIFY2(chosen >= 40 && drawn <= 20, qPrintable(QStringLiteral("%1 against %2").arg(chosen).arg(drawn)));
}

// Two kinds that explained exactly the same wrong digits so far: every problem chosen has a
// digit where they would give different wrong digits. One in twenty of the trainer's own
// draws has none.
void TestDealing::tellsApartKindsThatExplainTheSameDigits()
{
    SessionStatistics child;
    const KindSet both = KindSet::of(ErrorKind::CarryForgotten) | KindSet::of(ErrorKind::CarryAddedTooEarly);
    for (const char *problem : {"5123 · 7", "6301 · 8"}) {
        child.startProblem(TrainerKind::OneRow, QString::fromUtf8(problem));
        child.wrongDigit(TrainerKind::OneRow, both);
        child.wrongDigit(TrainerKind::OneRow, both);
    }
    const auto apart = [](const Exercise &ex) {
        for (const Cell &field : ex.fields()) {
            const auto digits = kindDigits(ex, field);
            if (digits[std::size_t(errorKindIndex(ErrorKind::CarryForgotten))]
                != digits[std::size_t(errorKindIndex(ErrorKind::CarryAddedTooEarly))])
                return true;
        }
        return false;
    };
    ScriptedRandom random;
    int drawnTogether = 0;
    for (int i = 0; i < 100; ++i) {
        const Exercise ex = deal(Trainer::OneRowE, random, &child);
        QVERIFY2(apart(ex), qPrintable(ex.problemText()));
        drawnTogether += !apart(deal(Trainer::OneRowE, random, nullptr));
    }
    QVERIFY(drawnTogether > 0);
}

void TestDealing::aWrongFactComesBackForItsReview_data()
{
    QTest::addColumn<Trainer>("trainer");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("wrongAgainAt"); // the problem after the first error where it fails again; 0: never
    QTest::addColumn<QList<int>>("due");   // the problems after the first error that must hold it

    // Back on the next problem, then 2, 3 and 5 problems after each right return; a new
    // error starts again.
    const QList<int> rightEveryTime{1, 3, 6, 11};
    const QList<int> wrongOnItsSecondReturn{1, 3, 4, 6, 9, 14};
    QTest::newRow("one-row, mal E, 7 · 8") << Trainer::OneRowE << 7 << 8 << 0 << rightEveryTime;
    QTest::newRow("one-row, mal H, 3 · 6") << Trainer::OneRowH << 3 << 6 << 0 << rightEveryTime;
    QTest::newRow("one-row, mal E, 0 · 4") << Trainer::OneRowE << 0 << 4 << 0 << rightEveryTime;
    QTest::newRow("one-row, wrong again") << Trainer::OneRowE << 6 << 9 << 3 << wrongOnItsSecondReturn;
    QTest::newRow("two-row, 7 · 8") << Trainer::TwoRow << 7 << 8 << 0 << rightEveryTime;
    QTest::newRow("two-row, staircase, wrong again") << Trainer::TwoRowStaircase << 4 << 7 << 3 << wrongOnItsSecondReturn;
    QTest::newRow("three-row, 6 · 9") << Trainer::ThreeRow << 6 << 9 << 0 << rightEveryTime;
}

// A child who gets every digit right but, once, a digit of x · m: the fact is in each problem
// its review asks for (so in one of the next three and three times in the next ten), and
// once it has come back right after growing gaps it is dealt no more than other facts.
void TestDealing::aWrongFactComesBackForItsReview()
{
    QFETCH(Trainer, trainer);
    QFETCH(int, x);
    QFETCH(int, m);
    QFETCH(int, wrongAgainAt);
    QFETCH(QList<int>, due);
    ScriptedRandom random;
    SessionStatistics child;
    const TrainerKind kind = kindOf(trainer);
    const Skill fact = Skill::fact(x, m);
    // Problems chosen for the child until one holds the fact; there it fails.
    for (int before = 0; child.skills().wrong(fact) == 0; ++before) {
        QVERIFY(before < 300);
        solve(child, kind, deal(trainer, random, &child), fact, {fact});
    }
    QList<int> held;
    const int span = due.last() + 10;
    for (int after = 1; after <= span; ++after) {
        const Exercise ex = deal(trainer, random, &child);
        if (solve(child, kind, ex, fact, after == wrongAgainAt ? QList<Skill>{fact} : QList<Skill>{}))
            held << after;
        if (due.contains(after))
            QVERIFY2(held.contains(after), qPrintable(QStringLiteral("%1 after the error: %2").arg(after).arg(ex.problemText())));
    }
    int inTen = 0;
    for (int after : held)
        inTen += after <= 10;
    QVERIFY2(held.first() <= 3 && inTen >= 3, qPrintable(QStringLiteral("%1 in the next ten").arg(inTen)));
    // After its review the fact is one among many: the ten problems after the last return
    // do not all hold it.
    int late = 0;
    for (int after : held)
        late += after > due.last();
    QVERIFY2(late < 10, qPrintable(QStringLiteral("%1 of the last 10").arg(late)));
    QVERIFY(!child.skills().dueIn(fact));
}

void TestDealing::noZerosOrTripleDigitsToFill_data()
{
    QTest::addColumn<Trainer>("trainer");
    QTest::newRow("one-row, mal E") << Trainer::OneRowE;
    QTest::newRow("one-row, mal Z") << Trainer::OneRowZ;
    QTest::newRow("two-row") << Trainer::TwoRow;
    QTest::newRow("three-row") << Trainer::ThreeRow;
}

// A multiplicand with two zeros or a digit three times over (8884 · 7) is easy or
// monotonous: chosen for a child who forgets carries and fails two facts, such problems are
// no more frequent than among the trainer's own draws.
void TestDealing::noZerosOrTripleDigitsToFill()
{
    QFETCH(Trainer, trainer);
    const TrainerKind kind = kindOf(trainer);
    ScriptedRandom random;
    SessionStatistics child;
    const auto crowded = [](const WrittenMultiplication &w) {
        QList<int> digits = digitsOf(w.multiplicand());
        while (digits.size() < 4)
            digits << 0;
        int most = 0;
        for (int d = 1; d <= 9; ++d)
            most = std::max(most, int(digits.count(d)));
        return digits.count(0) >= 2 || most >= 3;
    };
    int chosen = 0, drawn = 0;
    for (int i = 0; i < 400; ++i) {
        const Exercise ex = deal(trainer, random, &child);
        chosen += crowded(ex.written());
        drawn += crowded(deal(trainer, random, nullptr).written());
        // The child keeps failing 8 · 7 and 4 · 3 and forgets the carries now and then.
        if (i % 4 == 0)
            forgetCarries(child, kind, ex);
        else
            solve(child, kind, ex, Skill::fact(8, 7), {Skill::fact(8, 7), Skill::fact(4, 3)});
    }
    QVERIFY2(chosen <= drawn, qPrintable(QStringLiteral("%1 against %2 of 400").arg(chosen).arg(drawn)));
}

QTEST_APPLESS_MAIN(TestDealing)
#include "tst_dealing.moc"
