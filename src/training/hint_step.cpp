#include "training/hint_step.h"

#include "training/estimate_hints.h"
#include "training/exercise.h"

namespace {

using Rule = Computation::Rule;
using Kind = HintStep::Kind;

// The carry a step takes in, to highlight: only when one came in and it stands on screen
// (an empty carry box shows nothing; the pupil keeps the carry in mind).
QList<Cell> carryInCell(const Exercise &ex, const Computation &step)
{
    if (step.carryIn && step.c > 0 && !ex.isBlank(*step.carryIn))
        return {*step.carryIn};
    return {};
}

// The multiplicand, multiplier and carry-in cells of a multiplication step.
QList<Cell> productCells(const Exercise &ex, const Computation &step)
{
    return QList<Cell>{*step.multiplicandDigit, *step.multiplierDigit} + carryInCell(ex, step);
}

// The addends of a column of the addition that the display writes: the digits of the
// partial products and, flush, their zeros (the staircase leaves the zeros out).
QList<Cell> writtenAddends(const Exercise &ex, const Computation &step)
{
    QList<Cell> cells;
    for (const Cell &cell : step.addends) {
        if (ex.isShown(cell))
            cells << cell;
    }
    return cells;
}

// Whether the step is the last column of its partial product, where the whole value is
// written down.
bool isLastColumn(const WrittenMultiplication &w, const Cell &cell, const Computation &step)
{
    return cell.part == Part::PartialProduct && step.column - w.trailingZeros(cell.row) == w.multiplicandLength() - 1;
}

bool isLastSumColumn(const WrittenMultiplication &w, const Computation &step)
{
    return step.column == w.cells(Part::Sum).size() - 1;
}

// The multiplier a partial product is worked with, its zeros included ("40").
qint64 rowMultiplier(const WrittenMultiplication &w, int row)
{
    return w.multiplierDigits().value(row) * powerOfTen(w.trailingZeros(row));
}

QList<Cell> multiplierCellsOfRow(const WrittenMultiplication &w, int row)
{
    // The digit of the row and, for a multiplier written with zeros, those zeros.
    QList<Cell> cells{{Part::Multiplier, 0, w.trailingZeros(row)}};
    for (int p = 0; p < w.multiplierZeros(); ++p)
        cells << Cell{Part::Multiplier, 0, p};
    return cells;
}

HintStep::Line lineOf(const WrittenMultiplication &w, const Cell &cell)
{
    switch (cell.part) {
    case Part::Multiplicand: return HintStep::Line::Multiplicand;
    case Part::Multiplier: return HintStep::Line::Multiplier;
    case Part::PartialProduct:
    case Part::Zero: return w.hasSum() ? HintStep::Line::PartialProduct : HintStep::Line::Result;
    case Part::Sum: return HintStep::Line::Result;
    case Part::Carry:
    case Part::SumCarry: return HintStep::Line::Carries;
    case Part::RoundedMultiplicand:
    case Part::RoundedMultiplier:
    case Part::Estimate: return HintStep::Line::Estimate;
    }
    return HintStep::Line::Result;
}

// The column of the last partial product (the one of the multiplier's last digit) that a
// missing multiplicand digit is worked back from.
Cell backwardsCell(const WrittenMultiplication &w, const Cell &multiplicandDigit)
{
    const int row = w.rowCount() - 1;
    return {Part::PartialProduct, row, multiplicandDigit.place + w.trailingZeros(row)};
}

// The last column writes its whole value: its leading digit belongs to it.
bool writesWhole(const WrittenMultiplication &w, const Cell &multiplicandDigit, const Computation &column)
{
    return multiplicandDigit.place == w.multiplicandLength() - 1 && column.value >= 10;
}

// The column a step works in and the digits it works with, in the order a pupil finds them:
// the operand digits it multiplies, the digits it adds. An addition names its carry, which
// comes from the columns to its right: their digits count too, from the ones column up.
// Carries are none of them: a carry follows from the column to its right, and the pupil
// keeps it in mind whether it stands in a box or not.
struct Route
{
    int column = 0;
    QList<Cell> inputs;
};

// A digit under the problem line, `step` its computation.
Route routeOf(const Exercise &ex, const Cell &cell, const Computation &step)
{
    const WrittenMultiplication &w = ex.written();
    Route route{step.column, {}};
    switch (step.rule) {
    case Rule::Given:
    case Rule::Estimate:
        break;
    case Rule::Zero:
        route.inputs = multiplierCellsOfRow(w, cell.row);
        break;
    case Rule::ProductDigit:
    case Rule::ProductCarry:
        route.inputs = {*step.multiplicandDigit, *step.multiplierDigit};
        break;
    case Rule::SumDigit:
    case Rule::SumCarry:
        // A carry that stands over the rule (given, or written by the pupil) is added as it
        // stands; one not written follows from the columns to the right, from the ones up.
        if (step.carryIn && ex.shownDigit(*step.carryIn)) {
            route.inputs = writtenAddends(ex, step);
            break;
        }
        for (int column = 0; column <= step.column; ++column)
            route.inputs += writtenAddends(ex, w.computation({Part::Sum, 0, column}));
        break;
    }
    return route;
}

// Precondition: `cell` is no multiplier digit (those choose their column, multiplierStep).
Route routeOf(const Exercise &ex, const Cell &cell)
{
    const WrittenMultiplication &w = ex.written();
    if (cell.part == Part::Multiplicand) {
        const Cell written = backwardsCell(w, cell);
        const Computation column = w.computation(written);
        Route route{column.column, {*column.multiplierDigit, written}};
        if (writesWhole(w, cell, column))
            route.inputs << Cell{Part::PartialProduct, written.row, written.place + 1};
        return route;
    }
    return routeOf(ex, cell, w.computation(cell));
}

HintStep stepIn(Kind kind, HintLevel level, int column, bool carryBox = false)
{
    HintStep step;
    step.kind = kind;
    step.level = level;
    step.column = column;
    step.carryBox = carryBox;
    return step;
}

// A hint names no digit that is a blank on screen: where the route needs one, it sends the
// pupil to the first of them and highlights it. `carryBox`: the hint is on a carry box.
std::optional<HintStep> blankFirst(const Exercise &ex, const Route &route, HintLevel level, bool carryBox = false)
{
    for (const Cell &cell : route.inputs) {
        if (ex.isBlank(cell)) {
            HintStep step = stepIn(Kind::FindBlank, level, route.column, carryBox);
            step.blank = cell;
            step.blankLine = lineOf(ex.written(), cell);
            step.cells = {cell};
            return step;
        }
    }
    return std::nullopt;
}

HintStep ownDigit(const WrittenMultiplication &w, const Cell &cell, HintLevel level)
{
    HintStep step = stepIn(Kind::OwnDigit, level, cell.place);
    step.digit = w.digit(cell);
    step.cells = {cell};
    return step;
}

void setProduct(HintStep &step, const Computation &column)
{
    step.x = column.x;
    step.m = column.m;
    step.c = column.c;
    step.value = column.value;
}

// A missing multiplicand digit of a gap problem, worked backwards through its column;
// worked, the column worked out forwards.
HintStep multiplicandStep(const Exercise &ex, const Cell &cell, HintLevel level)
{
    const WrittenMultiplication &w = ex.written();
    const Cell written = backwardsCell(w, cell);
    const Computation column = w.computation(written);
    HintStep step = stepIn(Kind::MissingFactor, level, column.column);
    setProduct(step, column);
    step.known = column.m;
    step.digit = column.digit;
    step.whole = writesWhole(w, cell, column);
    if (level == HintLevel::Worked)
        step.cells = productCells(ex, column);
    else
        step.cells = QList<Cell>{*column.multiplierDigit} + carryInCell(ex, column) + routeOf(ex, cell).inputs.mid(1);
    return step;
}

// A missing multiplier digit of a gap problem, worked backwards through a column of its
// partial product whose digits stand on screen: the first where only one digit fits (its
// multiplicand digit 1, 3, 7 or 9), else the first. Worked: the digit itself, which needs
// no other.
HintStep multiplierStep(const Exercise &ex, const Cell &cell, HintLevel level)
{
    const WrittenMultiplication &w = ex.written();
    const int row = w.rowCount() - 1 - (cell.place - w.multiplierZeros());
    if (level == HintLevel::Worked)
        return ownDigit(w, cell, level);
    if (cell.place < w.multiplierZeros() || row < 0) {
        HintStep step = stepIn(Kind::EndsInZero, level, cell.place);
        step.cells = {cell};
        return step;
    }
    const int t = w.trailingZeros(row);
    const auto routeAt = [&](int place) {
        return Route{place + t, {{Part::Multiplicand, 0, place}, {Part::PartialProduct, row, place + t}}};
    };
    std::optional<Route> chosen;
    for (int place = 0; place < w.multiplicandLength(); ++place) {
        const Route route = routeAt(place);
        if (blankFirst(ex, route, level))
            continue;
        const int x = w.digit(route.inputs.at(0));
        const bool oneAnswer = x % 2 == 1 && x != 5;
        if (!chosen || oneAnswer)
            chosen = route;
        if (oneAnswer)
            break;
    }
    if (!chosen)
        return *blankFirst(ex, routeAt(0), level);
    // The carry that comes in stands in its box, or is none in the first column.
    const Computation column = w.computation(chosen->inputs.at(1));
    HintStep step = stepIn(Kind::MissingFactor, level, column.column);
    setProduct(step, column);
    step.known = column.x;
    step.digit = column.digit;
    step.cells = QList<Cell>{chosen->inputs.at(0)} + carryInCell(ex, column) + QList<Cell>{chosen->inputs.at(1)};
    return step;
}

// The step of a digit under the problem line whose inputs all stand on screen, `column` its
// computation.
HintStep columnStep(const Exercise &ex, const Cell &cell, const Computation &column, HintLevel level)
{
    const WrittenMultiplication &w = ex.written();
    HintStep step = stepIn(Kind::OwnDigit, level, column.column, isCarry(cell));
    switch (column.rule) {
    case Rule::Given:
    case Rule::Estimate:
        // Operands and the Überschlag have steps of their own.
        return ownDigit(w, cell, level);
    case Rule::Zero:
        step.kind = Kind::Zero;
        step.m = w.multiplierDigits().value(cell.row);
        step.rowMultiplier = rowMultiplier(w, cell.row);
        step.cells = multiplierCellsOfRow(w, cell.row);
        break;
    case Rule::ProductDigit:
    case Rule::ProductCarry:
        step.kind = Kind::TimesFact;
        setProduct(step, column);
        step.whole = isLastColumn(w, cell, column);
        step.tensToFront = column.rule == Rule::ProductCarry && !step.carryBox;
        step.cells = productCells(ex, column);
        break;
    case Rule::SumDigit:
    case Rule::SumCarry: {
        step.kind = Kind::SumColumn;
        const QList<Cell> addends = writtenAddends(ex, column);
        for (const Cell &addend : addends)
            step.addends << w.digit(addend);
        step.c = column.c;
        step.value = column.value;
        // The carry of an addition as the pupil finds it: written small over the sum's
        // rule, or kept in mind while its box is empty.
        step.carryOverRule = column.c > 0 && column.carryIn && ex.shownDigit(*column.carryIn);
        step.whole = isLastSumColumn(w, column);
        step.tensAreCarry = column.rule == Rule::SumCarry;
        step.cells = addends + carryInCell(ex, column);
        break;
    }
    }
    return step;
}

} // namespace

HintStep hintStep(const Exercise &ex, const Cell &cell, HintLevel level, std::optional<ErrorKind> question)
{
    if (isEstimate(cell))
        return estimateHintStep(ex, cell, level);
    if (cell.part == Part::Multiplier)
        return multiplierStep(ex, cell, level);
    const bool worked = level == HintLevel::Worked;
    // The column of a digit under the problem line, worked out once for its route and its step.
    std::optional<Computation> column;
    if (cell.part != Part::Multiplicand)
        column = ex.written().computation(cell);
    const Route route = column ? routeOf(ex, cell, *column) : routeOf(ex, cell);
    if (std::optional<HintStep> first = blankFirst(ex, route, level, isCarry(cell))) {
        // A given digit the pupil knocked out gets its digit back: two knocked-out digits
        // whose steps need each other would otherwise send the pupil round in a circle.
        if (worked && ex.isGiven(cell))
            return ownDigit(ex.written(), cell, level);
        if (!worked)
            first->question = question;
        return *first;
    }
    if (cell.part == Part::Multiplicand)
        return multiplicandStep(ex, cell, level);
    HintStep step = columnStep(ex, cell, *column, level);
    if (!worked)
        step.question = question;
    return step;
}
