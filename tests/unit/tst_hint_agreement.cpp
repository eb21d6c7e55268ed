// Every hint agrees with the check. Problems are dealt through the trainers' own tables in
// every mode and display; a pupil fills some fields and, in a gap problem, knocks given
// digits out. On every field on screen every digit is dropped: the check takes exactly the
// digit a schoolbook multiplication worked out here on integers expects; for every wrong
// one the kind named, the first hint's step and the worked step (as data: column, digits,
// carry, the blank to find first) agree with those digits, and no hint names or highlights
// a digit that is a blank on screen, except as the blank it says to find first. How each
// step reads in German is tst_hint_text's table.
#include "schoolbook.h"
#include "scripted_random.h"
#include "trainers/one_row/one_row_table.h"
#include "trainers/three_row/three_row_table.h"
#include "trainers/two_row/two_row_table.h"
#include "training/diagnosis.h"
#include "training/exercise.h"
#include "training/hint_step.h"
#include "training/hint_text.h"
#include "written_fixture.h"

#include <QTest>

#include <algorithm>
#include <random>

namespace {

Exercise deal(const QString &trainer, QString mode, WrittenDisplay display, RandomSource &random)
{
    // "E Überschlag", "Normal Überschlag": the single problem starts with the Überschlag.
    if (mode.endsWith(QStringLiteral(" Überschlag")))
        return deal(trainer, mode.chopped(11), display, random).withEstimate();
    if (trainer == QLatin1String("Form1")) {
        for (OneRowMode m : {OneRowMode::E, OneRowMode::Z, OneRowMode::H, OneRowMode::LE, OneRowMode::LZ,
                             OneRowMode::LH}) {
            if (modeTag(m) == mode)
                return dealOneRow(random, m);
        }
        qFatal("no mode %s", qPrintable(mode));
    }
    const RowsTables &tables = trainer == QLatin1String("Form3") ? threeRowTables() : twoRowTables();
    return dealRows(random, tables, mode == QStringLiteral("Lücke"), display);
}

// What the hints on a field work with, from the schoolbook.
struct Step
{
    enum Kind { Product, Addition, Zero, MultiplicandBack, MultiplierBack, MultiplierZero, Rounding, Estimate };
    Kind kind = Product;
    int column = 0;         // the place of the column worked
    int x = 0, m = 0, c = 0; // a multiplication x·m + c
    QList<Cell> addends;    // an addition: the digits written over the column
    int value = 0;          // x·m + c, or the addends and c added up
    bool whole = false;     // the last column of a partial product: its whole value is written
    bool carryBox = false;  // the field is a carry
    bool leading = false;   // the field is the leading digit of a partial product
    int row = 0;
    QList<Cell> inputs;     // the digits the step works with (for the multiplier: of the ones column)
};

// The hints of one field, on the exercise as a wrong drop has just left it.
struct Probe
{
    const Schoolbook &book;
    WrittenDisplay display;
    Cell field;
    QList<Cell> blanks; // fields on screen without a digit, the probed field aside
    bool given;         // the problem showed the field's digit when it was dealt
    Step step;

    int digitOf(const Cell &cell) const { return *book.digit(cell); }
    Cell multiplierCell(int row) const { return {Part::Multiplier, 0, book.multiplierPlace(row)}; }

    // The multiplier's inputs in the column of multiplicand place k.
    QList<Cell> backwardsInputs(int k) const
    {
        return {{Part::Multiplicand, 0, k}, {Part::PartialProduct, step.row, k + book.zerosOf(step.row)}};
    }
    bool anyBlank(const QList<Cell> &cells) const
    {
        return std::any_of(cells.cbegin(), cells.cend(), [this](const Cell &c) { return blanks.contains(c); });
    }

    void product(int row, int i)
    {
        step.kind = Step::Product;
        step.row = row;
        step.column = i + book.zerosOf(row);
        step.x = book.multiplicandDigit(i);
        step.m = book.multiplierDigit(row);
        step.c = book.carryInto(row, i);
        step.value = step.x * step.m + step.c;
        step.whole = i == book.length() - 1;
        step.inputs = {{Part::Multiplicand, 0, i}, multiplierCell(row)};
    }

    void addition(int column)
    {
        step.kind = Step::Addition;
        step.column = column;
        step.addends = book.addendsOf(column, display);
        step.c = book.sumCarryInto(column);
        step.value = step.c;
        for (const Cell &addend : std::as_const(step.addends))
            step.value += digitOf(addend);
        step.whole = column == book.sumLength() - 1;
        const Cell carryBox{Part::SumCarry, 0, column};
        step.inputs = book.additionInputs(column, display, book.digit(carryBox) && !blanks.contains(carryBox));
    }

    Probe(const Schoolbook &b, WrittenDisplay d, const Cell &f, const QList<Cell> &empty, bool dealtGiven)
        : book(b), display(d), field(f), blanks(empty), given(dealtGiven)
    {
        const int n = book.length();
        switch (field.part) {
        case Part::PartialProduct: {
            const int i = field.place - book.zerosOf(field.row);
            step.leading = i == n;
            product(field.row, std::min(i, n - 1));
            break;
        }
        case Part::Carry:
            product(field.row, field.place - 1 - book.zerosOf(field.row));
            step.carryBox = true;
            break;
        case Part::Zero:
            step.kind = Step::Zero;
            step.row = field.row;
            step.column = field.place;
            step.inputs = {multiplierCell(field.row)};
            for (int p = 0; p < book.multiplierZeros(); ++p)
                step.inputs << Cell{Part::Multiplier, 0, p};
            break;
        case Part::Sum:
            addition(field.place);
            break;
        case Part::SumCarry:
            addition(field.place - 1);
            step.carryBox = true;
            break;
        case Part::Multiplicand: {
            const int row = book.rows() - 1;
            product(row, field.place);
            step.kind = Step::MultiplicandBack;
            step.whole = step.whole && step.value >= 10;
            const Cell written{Part::PartialProduct, row, field.place + book.zerosOf(row)};
            step.inputs = {multiplierCell(row), written};
            if (step.whole)
                step.inputs << Cell{Part::PartialProduct, row, written.place + 1};
            break;
        }
        case Part::RoundedMultiplicand:
        case Part::RoundedMultiplier:
            step.kind = Step::Rounding;
            break;
        case Part::Estimate:
            // The product is worked from the rounded operands, the multiplicand first, each
            // from the left.
            step.kind = Step::Estimate;
            for (Part part : {Part::RoundedMultiplicand, Part::RoundedMultiplier}) {
                for (int place = 8; place >= 0; --place) {
                    if (book.digit({part, 0, place}))
                        step.inputs << Cell{part, 0, place};
                }
            }
            break;
        case Part::Multiplier:
            if (field.place < book.multiplierZeros()) {
                step.kind = Step::MultiplierZero;
                break;
            }
            step.kind = Step::MultiplierBack;
            step.row = book.rows() - 1 - (field.place - book.multiplierZeros());
            step.column = book.zerosOf(step.row);
            step.inputs = backwardsInputs(0);
            break;
        }
    }

    // Whether the step needs a blank: then the hint must send the pupil there first.
    bool needsBlank() const
    {
        if (step.kind != Step::MultiplierBack)
            return anyBlank(step.inputs);
        for (int k = 0; k < book.length(); ++k) {
            if (!anyBlank(backwardsInputs(k)))
                return false;
        }
        return true;
    }

    // Empty when the hint agrees, else what is wrong with it.
    QString check(const HintStep &hint, HintLevel level, std::optional<ErrorKind> kind) const;
    QString checkBlankFirst(const HintStep &hint) const;
    QString checkProduct(const HintStep &hint, bool worked) const;
    QString checkAddition(const HintStep &hint, bool worked) const;
    QString checkWritten(const HintStep &hint) const;
    QString checkEstimate(const HintStep &hint, bool worked) const;
};

QString Probe::check(const HintStep &hint, HintLevel level, std::optional<ErrorKind> kind) const
{
    const bool worked = level == HintLevel::Worked;
    if (hint.level != level)
        return QStringLiteral("another level than asked for");
    if (step.kind == Step::Rounding || step.kind == Step::Estimate)
        return kind || hint.question ? QStringLiteral("a digit of the Überschlag is given a kind")
                                     : checkEstimate(hint, worked);
    // Sent to a blank first or not, the pupil is asked about the digit dropped, and only
    // after a first wrong digit.
    if (hint.question != (worked ? std::nullopt : kind))
        return QStringLiteral("the kind is not asked, or asked wrongly");
    if (hint.kind == HintStep::Kind::FindBlank) {
        if (worked && given)
            return QStringLiteral("a knocked-out digit is not given back");
        return checkBlankFirst(hint);
    }
    // The worked step of a missing multiplier digit, or of a given digit the pupil knocked
    // out whose step needs a blank: the digit itself, nothing else.
    if (worked && hint.kind == HintStep::Kind::OwnDigit && hint.digit == digitOf(field)
        && (step.kind == Step::MultiplierBack || step.kind == Step::MultiplierZero || (given && needsBlank())))
        return hint.cells == QList<Cell>{field} ? QString() : QStringLiteral("highlights more than the digit");
    if (needsBlank())
        return QStringLiteral("the step needs a blank, the hint does not name it");
    for (const Cell &cell : hint.cells) {
        if (blanks.contains(cell))
            return QStringLiteral("highlights the blank ") + cellText(cell);
    }
    const QString text = hintText(hint);
    if (!worked && (text.contains(QLatin1String("schreibe")) || text.contains(QLatin1String("merke"))))
        return QStringLiteral("the first hint gives the digit away");

    switch (step.kind) {
    case Step::Rounding:
    case Step::Estimate:
        break; // checked above
    case Step::Product:
        return checkProduct(hint, worked);
    case Step::Addition:
        return checkAddition(hint, worked);
    case Step::Zero: {
        qint64 rowMultiplier = book.multiplierDigit(step.row);
        for (int i = 0; i < book.zerosOf(step.row); ++i)
            rowMultiplier *= 10;
        if (hint.kind != HintStep::Kind::Zero)
            return QStringLiteral("not a step of a zero");
        if (hint.rowMultiplier != rowMultiplier)
            return QStringLiteral("wrong multiplier");
        if (!worked && (hint.column != step.column || hint.carryBox || hint.m != book.multiplierDigit(step.row)))
            return QStringLiteral("wrong multiplier or column");
        return QString();
    }
    case Step::MultiplicandBack: {
        if (hint.kind != HintStep::Kind::MissingFactor)
            return QStringLiteral("not a backwards step");
        if (worked) {
            if (hint.x != step.x || hint.m != step.m || hint.c != step.c || hint.value != step.value
                || hint.x != digitOf(field))
                return QStringLiteral("wrong worked backwards step");
            return QString();
        }
        const Cell written{Part::PartialProduct, book.rows() - 1, field.place + book.zerosOf(book.rows() - 1)};
        if (hint.column != step.column || hint.known != step.m || hint.c != step.c || hint.whole != step.whole
            || (step.whole ? hint.value != step.value : hint.digit != digitOf(written)))
            return QStringLiteral("wrong backwards step");
        return QString();
    }
    case Step::MultiplierBack: {
        if (worked)
            return QStringLiteral("wrong digit");
        if (hint.kind != HintStep::Kind::MissingFactor || hint.whole)
            return QStringLiteral("not a backwards step of the multiplier");
        const int t = book.zerosOf(step.row);
        for (int k = 0; k < book.length(); ++k) {
            const QList<Cell> inputs = backwardsInputs(k);
            if (hint.column == k + t && !anyBlank(inputs) && hint.known == digitOf(inputs.at(0))
                && hint.c == book.carryInto(step.row, k) && hint.digit == digitOf(inputs.at(1)))
                return QString();
        }
        return QStringLiteral("no column on screen asks this");
    }
    case Step::MultiplierZero:
        return !worked && hint.kind == HintStep::Kind::EndsInZero ? QString()
                                                                  : QStringLiteral("wrong hint on a zero of the multiplier");
    }
    return QStringLiteral("unknown step");
}

QString Probe::checkBlankFirst(const HintStep &hint) const
{
    if (hint.cells != QList<Cell>{hint.blank})
        return QStringLiteral("highlights another digit than the blank to find");
    const Cell blank = hint.blank;
    if (!blanks.contains(blank))
        return QStringLiteral("sends the pupil to a digit on screen");
    bool needed = step.inputs.contains(blank);
    if (step.kind == Step::MultiplierBack) {
        needed = needsBlank();
        bool inSomeColumn = false;
        for (int k = 0; k < book.length(); ++k)
            inSomeColumn |= backwardsInputs(k).contains(blank);
        needed &= inSomeColumn;
    }
    if (!needed)
        return QStringLiteral("the step does not need that blank");
    HintStep::Line line = HintStep::Line::Result;
    switch (blank.part) {
    case Part::Multiplicand: line = HintStep::Line::Multiplicand; break;
    case Part::Multiplier: line = HintStep::Line::Multiplier; break;
    case Part::PartialProduct:
    case Part::Zero: line = book.rows() > 1 ? HintStep::Line::PartialProduct : HintStep::Line::Result; break;
    case Part::Sum: line = HintStep::Line::Result; break;
    default: return QStringLiteral("sends the pupil to a carry");
    }
    if (hint.blankLine != line)
        return QStringLiteral("names another line than the blank stands in");
    if (step.kind != Step::MultiplierBack && (hint.column != step.column || hint.carryBox != step.carryBox))
        return QStringLiteral("wrong column");
    return QString();
}

// What the worked step tells the pupil to write and to keep, against the field's digit:
// the last column writes its whole value, a carry box is told its carry even when it is 0.
QString Probe::checkWritten(const HintStep &hint) const
{
    if (hint.whole != step.whole || hint.carryBox != step.carryBox)
        return QStringLiteral("writes the whole value, or not, wrongly");
    const int right = digitOf(field);
    if (step.carryBox)
        return step.value / 10 == right ? QString() : QStringLiteral("a carry box must be told its carry");
    if (step.whole)
        return (step.leading ? step.value / 10 : step.value % 10) == right
                   ? QString()
                   : QStringLiteral("writes another digit than is right");
    return step.value % 10 == right ? QString() : QStringLiteral("writes another digit than is right");
}

QString Probe::checkProduct(const HintStep &hint, bool worked) const
{
    if (hint.kind != HintStep::Kind::TimesFact)
        return QStringLiteral("not a multiplication step");
    if (hint.x != step.x || hint.m != step.m || hint.c != step.c || hint.value != step.value)
        return QStringLiteral("wrong arithmetic");
    if (worked)
        return checkWritten(hint);
    if (hint.column != step.column || hint.carryBox != step.carryBox)
        return QStringLiteral("wrong column");
    // The leading digit of a partial product is what the last column carries out.
    if (hint.tensToFront != (step.leading && !step.carryBox))
        return QStringLiteral("says the tens come to the front, or not, wrongly");
    return QString();
}

QString Probe::checkAddition(const HintStep &hint, bool worked) const
{
    QList<int> addends;
    for (const Cell &cell : step.addends)
        addends << digitOf(cell);
    if (hint.kind != HintStep::Kind::SumColumn)
        return QStringLiteral("not an addition step");
    if (hint.addends != addends || hint.c != step.c || hint.value != step.value)
        return QStringLiteral("adds other digits than are written");
    if (hint.column != step.column || hint.carryBox != step.carryBox)
        return QStringLiteral("wrong column");
    if (worked)
        return checkWritten(hint);
    // The carry "über dem Strich" stands on screen, in its box; else the pupil keeps it in mind.
    const Cell carryBox{Part::SumCarry, 0, step.column};
    if (hint.carryOverRule != (step.c > 0 && book.digit(carryBox) && !blanks.contains(carryBox)))
        return QStringLiteral("says the carry stands over the rule, or not, wrongly");
    if (hint.tensAreCarry != step.carryBox)
        return QStringLiteral("a carry box is not told that below 10 it is 0");
    return QString();
}

QString Probe::checkEstimate(const HintStep &hint, bool worked) const
{
    for (const Cell &cell : hint.cells) {
        if (blanks.contains(cell) && hint.kind != HintStep::Kind::RoundFirst)
            return QStringLiteral("highlights the blank ") + cellText(cell);
    }
    const auto highest = [](qint64 value) { return int(QString::number(value).size()) - 1; };

    if (step.kind == Step::Rounding) {
        const bool multiplicand = field.part == Part::RoundedMultiplicand;
        const qint64 operand = multiplicand ? book.multiplicand() : book.multiplier();
        const qint64 rounded = Schoolbook::rounded(operand);
        if (Schoolbook::digitOf(rounded, field.place) != book.digit(field))
            return QStringLiteral("the schoolbook disagrees with itself");
        const int top = highest(operand);
        if (hint.kind != HintStep::Kind::Rounding)
            return QStringLiteral("not how to round the operand");
        if (hint.operand != operand || hint.roundingPlace != top)
            return QStringLiteral("not how to round the operand");
        if (worked && (hint.deciding != *Schoolbook::digitOf(operand, top - 1) || hint.rounded != rounded))
            return QStringLiteral("rounds wrongly");
        return QString();
    }
    // The product needs its rounded operands on screen.
    const auto blank = std::find_if(step.inputs.cbegin(), step.inputs.cend(),
                                    [this](const Cell &cell) { return blanks.contains(cell); });
    if (blank != step.inputs.cend()) {
        const qint64 operand = blank->part == Part::RoundedMultiplicand ? book.multiplicand()
                                                                         : book.multiplier();
        if (hint.kind != HintStep::Kind::RoundFirst || hint.operand != operand
            || hint.roundingPlace != highest(operand) || hint.cells != QList<Cell>{*blank})
            return QStringLiteral("the product needs a blank, the hint does not send the pupil there");
        return QString();
    }
    if (hint.kind != HintStep::Kind::EstimateProduct)
        return QStringLiteral("not how to multiply the rounded operands");
    // a · b with their zeros gives the rounded operands.
    const auto withZeros = [](qint64 leading, qint64 rounded) {
        while (leading < rounded)
            leading *= 10;
        return leading;
    };
    const qint64 a = hint.leadingA, b = hint.leadingB;
    const qint64 roundedMultiplicand = Schoolbook::rounded(book.multiplicand());
    const qint64 roundedMultiplier = Schoolbook::rounded(book.multiplier());
    if (withZeros(a, roundedMultiplicand) != roundedMultiplicand || withZeros(b, roundedMultiplier) != roundedMultiplier
        || a % 10 == 0 || b % 10 == 0)
        return QStringLiteral("multiplies other numbers than the rounded operands");
    if (worked && hint.estimate != book.estimate())
        return QStringLiteral("wrong estimate");
    return QString();
}

bool onScreen(const Schoolbook &book, WrittenDisplay display, const Cell &cell)
{
    return book.digit(cell) && !(display == WrittenDisplay::Staircase && cell.part == Part::Zero);
}

} // namespace

class TestHintAgreement : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void hintsAgreeWithTheCheck_data();
    void hintsAgreeWithTheCheck();
};

void TestHintAgreement::hintsAgreeWithTheCheck_data()
{
    QTest::addColumn<QString>("trainer");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("staircase");
    for (const char *mode : {"E", "Z", "H", "LE", "LZ", "LH"})
        QTest::addRow("Form1 %s", mode) << "Form1" << mode << false;
    for (const char *trainer : {"Form2", "Form3"}) {
        for (const char *mode : {"Normal", "Lücke"}) {
            QTest::addRow("%s %s Bündig", trainer, mode) << trainer << QString::fromUtf8(mode) << false;
            QTest::addRow("%s %s Treppe", trainer, mode) << trainer << QString::fromUtf8(mode) << true;
        }
    }
    // Single problems that start with the Überschlag.
    for (const char *mode : {"E", "H"})
        QTest::addRow("Form1 %s Überschlag", mode) << "Form1" << QStringLiteral("%1 Überschlag").arg(mode) << false;
    QTest::newRow("Form2 Normal Bündig Überschlag") << "Form2" << "Normal Überschlag" << false;
    QTest::newRow("Form3 Normal Treppe Überschlag") << "Form3" << "Normal Überschlag" << true;
}

void TestHintAgreement::hintsAgreeWithTheCheck()
{
    QFETCH(QString, trainer);
    QFETCH(QString, mode);
    QFETCH(bool, staircase);
    const WrittenDisplay display = staircase ? WrittenDisplay::Staircase : WrittenDisplay::Flush;
    const unsigned seed = unsigned(qHash(QString::fromUtf8(QTest::currentDataTag())));
    ScriptedRandom dealer;
    dealer.seed(seed);
    std::mt19937 pupil(seed);
    const auto chance = [&pupil](int percent) { return int(pupil() % 100) < percent; };
    const int problems = 40;
    int probes = 0, blankFirst = 0;

    for (int problem = 0; problem < problems; ++problem) {
        Exercise ex = deal(trainer, mode, display, dealer);
        const WrittenMultiplication &w = ex.written();
        const Schoolbook book(w.multiplicand(), w.multiplierDigits(), w.multiplierZeros());
        QList<Cell> fields, given;
        for (const Cell &field : ex.fields()) {
            if (onScreen(book, display, field))
                fields << field;
            if (ex.shownDigit(field))
                given << field;
        }
        for (int round = 0; round < 3; ++round) {
            for (const Cell &field : std::as_const(fields)) {
                const int right = *book.digit(field);
                Exercise after = ex;
                QCOMPARE(after.drop(field, right), Exercise::Verdict::Right);
                QCOMPARE(diagnose(after, field, right), std::nullopt);
                QList<Cell> blanks;
                for (const Cell &other : std::as_const(fields)) {
                    if (other != field && !ex.shownDigit(other))
                        blanks << other;
                }
                Probe probe(book, display, field, blanks, given.contains(field));
                const auto report = [&](const HintStep &hint, int digit, const QString &what) {
                    QStringList cells;
                    for (const Cell &cell : hint.cells)
                        cells << cellText(cell);
                    return QStringLiteral("%1, %2, digit %3: %4\n  \"%5\" [%6]\n  %7")
                        .arg(ex.problemText(), cellText(field)).arg(digit)
                        .arg(what, hintText(hint), cells.join(QStringLiteral("; ")),
                             renderShown(after).join(QStringLiteral("\n  ")))
                        .toUtf8();
                };
                for (int digit = 0; digit <= 9; ++digit) {
                    if (digit == right)
                        continue;
                    after = ex;
                    QCOMPARE(after.drop(field, digit), Exercise::Verdict::Wrong);
                    QCOMPARE(after.shownDigit(field), std::nullopt);
                    const std::optional<ErrorKind> kind = diagnose(after, field, digit);
                    const Cell box{Part::Carry, field.row, book.zerosOf(field.row) + 1};
                    const bool carryBoxes = ex.isField(box) && ex.isShown(box);
                    const QString expectedKind = fittingKinds(book, display, field, digit, carryBoxes).value(0);
                    QCOMPARE(kind ? errorKindName(*kind) : QString(), expectedKind);
                    const HintStep first = hintStep(after, field, HintLevel::Step, kind);
                    const QString wrong = probe.check(first, HintLevel::Step, kind);
                    if (!wrong.isEmpty())
                        QFAIL(report(first, digit, wrong).constData());
                    blankFirst += first.kind == HintStep::Kind::FindBlank ? 1 : 0;
                    ++probes;
                }
                const HintStep worked = hintStep(after, field, HintLevel::Worked);
                const QString wrong = probe.check(worked, HintLevel::Worked, std::nullopt);
                if (!wrong.isEmpty())
                    QFAIL(report(worked, -1, wrong).constData());
            }
            // The pupil goes on: writes some of the empty fields and, in a gap problem,
            // knocks a given digit out with a wrong drop.
            for (const Cell &field : std::as_const(fields)) {
                if (!ex.shownDigit(field) && chance(40))
                    QCOMPARE(ex.drop(field, *book.digit(field)), Exercise::Verdict::Right);
            }
            if (ex.isGap() && chance(60)) {
                const Cell out = fields.at(int(pupil() % fields.size()));
                if (ex.shownDigit(out))
                    QCOMPARE(ex.drop(out, (*book.digit(out) + 1) % 10), Exercise::Verdict::Wrong);
            }
        }
    }
    // Hints that send the pupil to a blank first occur wherever a step can need a blank:
    // everywhere but in the one-row trainer's single problems, whose operands are given.
    QVERIFY(probes > 0);
    QCOMPARE(blankFirst > 0, trainer != QLatin1String("Form1") || mode.startsWith(QLatin1Char('L')));
}

QTEST_GUILESS_MAIN(TestHintAgreement)
#include "tst_hint_agreement.moc"
