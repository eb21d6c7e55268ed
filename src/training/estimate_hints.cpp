#include "training/estimate_hints.h"

#include "training/exercise.h"

namespace {

// An operand to round: its value and its two highest digits, the place it is rounded to
// and the place that decides.
struct Operand
{
    qint64 value;
    QList<Cell> roundingDigits;
};

// Precondition: `rounded` is RoundedMultiplicand or RoundedMultiplier, of an operand of more
// than one digit.
Operand operandOf(const WrittenMultiplication &w, Part rounded)
{
    const bool multiplicand = rounded == Part::RoundedMultiplicand;
    Operand operand{multiplicand ? w.multiplicand() : w.multiplier(), {}};
    const int highest = digitCount(operand.value) - 1;
    for (int place : {highest, highest - 1})
        operand.roundingDigits << Cell{multiplicand ? Part::Multiplicand : Part::Multiplier, 0, place};
    return operand;
}

HintStep roundingStep(HintStep::Kind kind, HintLevel level, qint64 operand)
{
    HintStep step;
    step.kind = kind;
    step.level = level;
    step.operand = operand;
    step.roundingPlace = digitCount(operand) - 1;
    return step;
}

HintStep roundingHint(const WrittenMultiplication &w, const Cell &cell, HintLevel level)
{
    const Operand operand = operandOf(w, cell.part);
    HintStep step = roundingStep(HintStep::Kind::Rounding, level, operand.value);
    step.deciding = digitAt(operand.value, step.roundingPlace - 1);
    step.rounded = roundToHighestPlace(operand.value);
    step.cells = operand.roundingDigits;
    return step;
}

// A number rounded to its highest place: its leading digits and the zeros after them
// (7 000 is 7 and three zeros, 10 000 is 1 and four).
qint64 leadingOf(qint64 value)
{
    while (value >= 10 && value % 10 == 0)
        value /= 10;
    return value;
}

// The digits of the rounded operands, from the left.
QList<Cell> roundedOperands(const WrittenMultiplication &w)
{
    QList<Cell> cells;
    for (Part part : {Part::RoundedMultiplicand, Part::RoundedMultiplier}) {
        const QList<Cell> number = w.cells(part);
        for (auto it = number.crbegin(); it != number.crend(); ++it)
            cells << *it;
    }
    return cells;
}

HintStep productHint(const Exercise &ex, HintLevel level)
{
    const WrittenMultiplication &w = ex.written();
    const QList<Cell> inputs = roundedOperands(w);
    for (const Cell &input : inputs) {
        if (ex.isBlank(input)) {
            HintStep step = roundingStep(HintStep::Kind::RoundFirst, level, operandOf(w, input.part).value);
            step.cells = {input};
            return step;
        }
    }
    HintStep step;
    step.kind = HintStep::Kind::EstimateProduct;
    step.level = level;
    step.leadingA = leadingOf(w.roundedMultiplicand());
    step.leadingB = leadingOf(w.roundedMultiplier());
    step.estimate = w.estimate();
    step.cells = inputs;
    return step;
}

} // namespace

HintStep estimateHintStep(const Exercise &exercise, const Cell &cell, HintLevel level)
{
    if (cell.part == Part::Estimate)
        return productHint(exercise, level);
    return roundingHint(exercise.written(), cell, level);
}
