// How each kind of hint step reads: one row per template and each of its variants (carry
// or none, carry box, carry over the rule, the last column's whole value, the question after
// it). The steps here are written by hand; tst_hint_agreement checks that the steps the
// program picks agree with the arithmetic.
#include "training/hint_text.h"

#include <QTest>

#include <functional>

// Lets HintStep be stored in the QTest data table, so that addColumn<HintStep> and QFETCH below
// can carry whole steps as row data.
Q_DECLARE_METATYPE(HintStep)

namespace {

using Kind = HintStep::Kind;
// Short names for the two hint levels that every row picks from; blank() below always uses the
// first level.
constexpr HintLevel first = HintLevel::Step;
constexpr HintLevel worked = HintLevel::Worked;

// Takes the step by value, applies the change to that copy and returns it, so a row can vary a
// built step inline while the step passed in stays unchanged.
HintStep with(HintStep step, const std::function<void(HintStep &)> &change)
{
    change(step);
    return step;
}

// Sets only kind, level and column; every other field keeps HintStep's default, so a row states
// just what its variant needs.
HintStep stepOf(Kind kind, HintLevel level, int column = 0)
{
    HintStep step;
    step.kind = kind;
    step.level = level;
    step.column = column;
    return step;
}

// x · m + c in `column`.
HintStep product(Kind kind, HintLevel level, int column, int x, int m, int c)
{
    // Value and digit are worked from the factors here rather than typed by hand. For example, 4 ·
    // 7 + 2 gives value 30 and digit 0, which the "missing factor, carry" row reads as "endet auf
    // 0".
    HintStep step = stepOf(kind, level, column);
    step.x = x;
    step.m = m;
    step.c = c;
    step.value = x * m + c;
    step.digit = step.value % 10;
    return step;
}

// The value is the carry plus every addend, so {4, 7} with carry 1 gives 12, read as "schreibe 2,
// merke 1". The digit is left unset here, unlike in product().
HintStep addition(HintLevel level, int column, const QList<int> &addends, int c)
{
    HintStep step = stepOf(Kind::SumColumn, level, column);
    step.addends = addends;
    step.c = c;
    step.value = c;
    for (int addend : addends)
        step.value += addend;
    return step;
}

// The column is where the pupil is working. The cell is the blank to find first, and the line is
// the row of the problem named in the text.
HintStep blank(int column, Part part, int row, int place, HintStep::Line line)
{
    HintStep step = stepOf(Kind::FindBlank, first, column);
    step.blank = Cell{part, row, place};
    step.blankLine = line;
    return step;
}

// The place is the power of ten rounded to, and the deciding digit stands one place lower. With
// 6722 and place 3, the 7 at the hundreds rounds up to 7000. The "round first" row passes 0 for
// deciding and rounded, and its text shows neither.
HintStep rounding(Kind kind, HintLevel level, qint64 operand, int place, int deciding, qint64 rounded)
{
    HintStep step = stepOf(kind, level);
    step.operand = operand;
    step.roundingPlace = place;
    step.deciding = deciding;
    step.rounded = rounded;
    return step;
}

} // namespace

// Data-driven test: each row pairs one hand-built step with the exact German sentence it must
// produce.
class TestHintText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stepsRead_data();
    void stepsRead();
};

void TestHintText::stepsRead_data()
{
    QTest::addColumn<HintStep>("step");
    QTest::addColumn<QString>("text");
    // The expected text is decoded from UTF-8 so that umlauts and the "·" compare equal to the
    // QString hintText returns.
    const auto row = [](const char *name, const HintStep &step, const char *text) {
        QTest::newRow(name) << step << QString::fromUtf8(text);
    };
    // Modifiers that with() applies to a built step, each switching on one variant of a template.
    const auto carryBox = [](HintStep &s) { s.carryBox = true; };
    const auto whole = [](HintStep &s) { s.whole = true; };
    const auto overRule = [](HintStep &s) { s.carryOverRule = true; };

    row("times fact", product(Kind::TimesFact, first, 0, 3, 6, 0), "Einerspalte: Rechne 3 · 6.");
    row("times fact, carry", product(Kind::TimesFact, first, 1, 4, 7, 2),
        "Zehnerspalte: Rechne 4 · 7 und zähle den Übertrag 2 dazu.");
    // A carry box swaps the column name for "Übertrag aus der …" and adds the rule that below 10
    // the carry is 0.
    row("times fact, carry box", with(product(Kind::TimesFact, first, 0, 3, 6, 0), carryBox),
        "Übertrag aus der Einerspalte: Rechne 3 · 6. Der Zehner ist der Übertrag, unter 10 ist er 0.");
    row("times fact, leading digit",
        with(product(Kind::TimesFact, first, 2, 5, 4, 1), [](HintStep &s) { s.tensToFront = true; }),
        "Hunderterspalte: Rechne 5 · 4 und zähle den Übertrag 1 dazu. Der Zehner kommt nach vorn.");
    row("times fact, question",
        with(product(Kind::TimesFact, first, 1, 4, 7, 2), [](HintStep &s) { s.question = ErrorKind::CarryForgotten; }),
        "Zehnerspalte: Rechne 4 · 7 und zähle den Übertrag 2 dazu. Hast du den Übertrag vergessen?");
    row("times fact worked, keep", product(Kind::TimesFact, worked, 1, 4, 7, 2),
        "4 · 7 = 28, 28 + 2 = 30: schreibe 0, merke 3.");
    row("times fact worked, below 10", product(Kind::TimesFact, worked, 0, 2, 3, 0), "2 · 3 = 6: schreibe 6.");
    // With whole set, the full value 21 is written at once instead of "schreibe 1, merke 2".
    row("times fact worked, whole", with(product(Kind::TimesFact, worked, 2, 5, 4, 1), whole),
        "5 · 4 = 20, 20 + 1 = 21: schreibe 21.");
    // At the worked level a carry box is told its carry even when it is 0: "merke 0".
    row("times fact worked, carry box", with(product(Kind::TimesFact, worked, 0, 2, 3, 0), carryBox),
        "2 · 3 = 6: schreibe 6, merke 0.");

    row("sum", addition(first, 0, {2, 3}, 0), "Einerspalte: Addiere 2 + 3.");
    row("sum, carry", addition(first, 2, {4, 7}, 1), "Hunderterspalte: Addiere 4 + 7 und zähle den Übertrag 1 dazu.");
    row("sum, carry over the rule", with(addition(first, 3, {4, 5}, 1), overRule),
        "Tausenderspalte: Addiere 4 + 5 und zähle den Übertrag 1 über dem Strich dazu.");
    row("sum, one digit and carry", addition(first, 1, {6}, 1), "Zehnerspalte: Nimm die 6 und zähle den Übertrag 1 dazu.");
    row("sum, one digit and carry over the rule", with(addition(first, 1, {6}, 1), overRule),
        "Zehnerspalte: Nimm die 6 und zähle den Übertrag 1 über dem Strich dazu.");
    row("sum, one digit", addition(first, 0, {5}, 0), "Einerspalte: Hier steht nur eine Ziffer darüber.");
    row("sum, only the carry", addition(first, 3, {}, 1), "Tausenderspalte: Hier kommt nur der Übertrag an.");
    row("sum, carry box",
        with(addition(first, 1, {6, 5}, 0), [](HintStep &s) { s.carryBox = s.tensAreCarry = true; }),
        "Übertrag aus der Zehnerspalte: Addiere 6 + 5. Der Zehner ist der Übertrag, unter 10 ist er 0.");
    row("sum worked", addition(worked, 2, {4, 7}, 1), "Hunderterspalte: 4 + 7 + 1 = 12: schreibe 2, merke 1.");
    row("sum worked, carry box", with(addition(worked, 1, {6}, 1), carryBox),
        "Übertrag aus der Zehnerspalte: 6 + 1 = 7: schreibe 7, merke 0.");
    // Whole is set here because a column with only a carry coming in is the last one, and its
    // whole value is written.
    row("sum worked, only the carry", with(addition(worked, 3, {}, 1), whole), "Nur der Übertrag 1: schreibe 1.");
    row("sum worked, one digit", addition(worked, 0, {5}, 0), "Nur die 5: schreibe 5.");

    // rowMultiplier 40 is the row's multiplier digit 4 with its one zero attached. The column
    // stays at its default 0, so the text names the Einerspalte.
    const auto zero = [](HintLevel level) {
        return with(stepOf(Kind::Zero, level), [](HintStep &s) {
            s.m = 4;
            s.rowMultiplier = 40;
        });
    };
    row("zero", zero(first), "Einerspalte: Du rechnest mal 40, nicht mal 4.");
    row("zero worked", zero(worked), "Du rechnest mal 40: schreibe 0.");

    row("blank, partial product", blank(1, Part::PartialProduct, 1, 1, HintStep::Line::PartialProduct),
        "Zehnerspalte: Finde zuerst die Ziffer des 2. Teilprodukts in der Zehnerstelle.");
    row("blank, result", blank(2, Part::Sum, 0, 2, HintStep::Line::Result),
        "Hunderterspalte: Finde zuerst die Ziffer des Ergebnisses in der Hunderterstelle.");
    row("blank, second number", blank(0, Part::Multiplier, 0, 0, HintStep::Line::Multiplier),
        "Einerspalte: Finde zuerst die Ziffer der zweiten Zahl in der Einerstelle.");
    row("blank from a carry box, question",
        with(blank(0, Part::Multiplicand, 0, 0, HintStep::Line::Multiplicand),
             [](HintStep &s) {
                 s.carryBox = true;
                 s.question = ErrorKind::TimesTable;
             }),
        "Übertrag aus der Einerspalte: Finde zuerst die Ziffer der ersten Zahl in der Einerstelle. "
        "Hast du dich beim Einmaleins verrechnet?");

    row("own digit", with(stepOf(Kind::OwnDigit, worked), [](HintStep &s) { s.digit = 4; }), "Die Ziffer ist 4.");
    row("ends in zero", stepOf(Kind::EndsInZero, first), "Die Zahl endet auf Null.");

    // known is the factor shown, m. The text asks for x from the ones digit of x · m + c, or from
    // the whole value when last is set: 3 · 6 gives "ergibt 18".
    const auto missing = [](int column, int x, int m, int c, bool last, HintLevel level) {
        return with(product(Kind::MissingFactor, level, column, x, m, c), [&](HintStep &s) {
            s.known = m;
            s.whole = last;
        });
    };
    row("missing factor", missing(0, 4, 7, 0, false, first), "Einerspalte: Welche Ziffer mal 7 endet auf 8?");
    row("missing factor, carry", missing(1, 4, 7, 2, false, first), "Zehnerspalte: Welche Ziffer mal 7 plus 2 endet auf 0?");
    row("missing factor, whole", missing(2, 3, 6, 0, true, first), "Hunderterspalte: Welche Ziffer mal 6 ergibt 18?");
    row("missing factor, whole and carry", missing(2, 3, 6, 1, true, first),
        "Hunderterspalte: Welche Ziffer mal 6 plus 1 ergibt 19?");
    row("missing factor worked", missing(1, 4, 7, 2, false, worked), "4 · 7 = 28, 28 + 2 = 30: die Ziffer ist 4.");

    row("rounding", rounding(Kind::Rounding, first, 6722, 3, 7, 7000),
        "Überschlag: Runde 6 722 auf volle Tausender. Schau auf die Hunderter: ab 5 rundest du auf.");
    row("rounding worked, up", rounding(Kind::Rounding, worked, 6722, 3, 7, 7000),
        "An der Hunderterstelle von 6 722 steht 7, also rundest du auf: 7 000.");
    row("rounding worked, down", rounding(Kind::Rounding, worked, 327, 2, 2, 300),
        "An der Zehnerstelle von 327 steht 2, also rundest du ab: 300.");
    row("round first", rounding(Kind::RoundFirst, first, 6722, 3, 0, 0), "Überschlag: Runde 6 722 auf volle Tausender zuerst.");
    // The estimate is set directly, not worked from leadingA and leadingB by the helper; the rows
    // only check how these fields read.
    const auto estimate = [](HintLevel level) {
        return with(stepOf(Kind::EstimateProduct, level), [](HintStep &s) {
            s.leadingA = 7;
            s.leadingB = 3;
            s.estimate = 210000;
        });
    };
    row("estimate", estimate(first), "Überschlag: Rechne 7 · 3 und hänge die Nullen beider Zahlen an.");
    row("estimate worked", estimate(worked), "7 · 3 = 21, dann die Nullen: 210 000.");
}

// The match is exact, so any change to spacing, punctuation or number grouping in a template fails
// its row.
void TestHintText::stepsRead()
{
    QFETCH(HintStep, step);
    QFETCH(QString, text);
    QCOMPARE(hintText(step), text);
}

QTEST_GUILESS_MAIN(TestHintText)
#include "tst_hint_text.moc"
