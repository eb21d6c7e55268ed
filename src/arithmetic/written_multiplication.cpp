/*
 * Works out every digit of a written multiplication on demand from three values: the multiplicand,
 * the multiplier digits and the multiplier's trailing zeros. No grid is stored. places() gives
 * each line's range of columns, and cells(), contains() and lineDigit() are built on those ranges.
 * digit() and computation() derive a cell from carryInto, sumCarryInto and columnSum, and each of
 * these replays the columns from the right every time it is called. The Überschlag digits come
 * from roundToHighestPlace and are kept out of cells().
 */
#include "arithmetic/written_multiplication.h"

#include <algorithm>
#include <utility>

// Repeated multiplication; an exponent of 0 or below gives 1.
qint64 powerOfTen(int exponent)
{
    qint64 value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

int digitAt(qint64 value, int place)
{
    // E.g. value 4725, place 2: 4725 / 100 = 47, 47 % 10 = 7. A place past the value's length
    // gives 0, so a shorter partial product adds nothing in columnSum.
    return int(value / powerOfTen(place) % 10);
}

qint64 roundToHighestPlace(qint64 value)
{
    if (value < 10)
        return value;
    const qint64 highest = powerOfTen(digitCount(value) - 1);
    // Adding half the highest place before truncating rounds 5 upwards: 6722 + 500 = 7222 → 7000,
    // and 9500 + 500 = 10000 → 10000, one digit longer.
    return (value + highest / 2) / highest * highest;
}

int digitCount(qint64 value)
{
    // Starting at 1 makes 0 (and any negative value) count as one digit.
    int count = 1;
    while (value >= 10) {
        value /= 10;
        ++count;
    }
    return count;
}

WrittenMultiplication::WrittenMultiplication(qint64 multiplicand, QList<int> multiplierDigits,
                                             int zeros)
    : m_multiplicand(multiplicand), m_digits(std::move(multiplierDigits)), m_zeros(zeros)
{
}

qint64 WrittenMultiplication::multiplier() const
{
    qint64 value = 0;
    // Digits come highest first, so {3, 4} builds 3, then 34; with one zero the result is 340.
    for (int d : m_digits)
        value = value * 10 + d;
    return value * powerOfTen(m_zeros);
}

int WrittenMultiplication::multiplicandLength() const
{
    return digitCount(m_multiplicand);
}

int WrittenMultiplication::multiplicandDigit(int place) const
{
    return digitAt(m_multiplicand, place);
}

qint64 WrittenMultiplication::partialProduct(int row) const
{
    // Row 0, the highest digit, carries the most zeros. E.g. 1234 × {3, 4}: row 0 is 1234·3·10 =
    // 37020, and row 1 is 4936. value() gives 0 for a row out of range.
    return m_multiplicand * m_digits.value(row) * powerOfTen(trailingZeros(row));
}

qint64 WrittenMultiplication::product() const
{
    return m_multiplicand * multiplier();
}

// Places of partial product `row`, its zeros included.
int WrittenMultiplication::partialLength(int row) const
{
    // E.g. row 0 above: 1 zero + digitCount(3702) = 4, so 5 places.
    return trailingZeros(row) + digitCount(m_multiplicand * m_digits.value(row));
}

int WrittenMultiplication::sumLength() const
{
    return digitCount(product());
}

int WrittenMultiplication::width() const
{
    // A one-row multiplication has no sum line, so only its partial product counts.
    int widest = hasSum() ? sumLength() : 0;
    for (int r = 0; r < rowCount(); ++r)
        widest = std::max(widest, partialLength(r));
    return widest;
}

std::pair<int, int> WrittenMultiplication::places(Part part, int row) const
{
    switch (part) {
    case Part::Multiplicand:
        return {0, multiplicandLength()};
    case Part::Multiplier:
        // One place per multiplier digit plus one per trailing zero.
        return {0, rowCount() + m_zeros};
    case Part::Carry:
        // Into every column of the multiplicand but the first; what the last column
        // carries out is the partial product's leading digit.
        return {trailingZeros(row) + 1, trailingZeros(row) + multiplicandLength()};
    case Part::PartialProduct:
        return {trailingZeros(row), partialLength(row)};
    case Part::Zero:
        return {0, trailingZeros(row)};
    case Part::SumCarry:
        // Starts at 1: nothing carries into the ones column.
        return hasSum() ? std::pair{1, sumLength()} : std::pair{0, 0};
    case Part::Sum:
        return hasSum() ? std::pair{0, sumLength()} : std::pair{0, 0};
    case Part::RoundedMultiplicand:
        return {0, digitCount(roundedMultiplicand())};
    case Part::RoundedMultiplier:
        return {0, digitCount(roundedMultiplier())};
    case Part::Estimate:
        return {0, digitCount(estimate())};
    }
    return {0, 0};
}

QList<Cell> WrittenMultiplication::cells(Part part, int row) const
{
    QList<Cell> list;
    const auto [from, to] = places(part, row);
    for (int p = from; p < to; ++p)
        list.append({part, row, p});
    return list;
}

QList<Cell> WrittenMultiplication::cells() const
{
    // The order is operands, the carries of every row, each row's zeros then its digits, then the
    // sum's carries and the sum.
    QList<Cell> list = cells(Part::Multiplicand) + cells(Part::Multiplier);
    for (int r = 0; r < rowCount(); ++r)
        list += cells(Part::Carry, r);
    for (int r = 0; r < rowCount(); ++r)
        list += cells(Part::Zero, r) + cells(Part::PartialProduct, r);
    list += cells(Part::SumCarry) + cells(Part::Sum);
    return list;
}

QList<Cell> WrittenMultiplication::estimateLine() const
{
    QList<Cell> line;
    for (Part part : {Part::RoundedMultiplicand, Part::RoundedMultiplier, Part::Estimate}) {
        // A one-digit multiplier, zeros included, is written as it stands and adds no cells.
        if (part == Part::RoundedMultiplier && !hasSum())
            continue;
        QList<Cell> number = cells(part);
        // Reversed so each number reads from its highest place, as it is written.
        std::reverse(number.begin(), number.end());
        line += number;
    }
    return line;
}

bool WrittenMultiplication::contains(const Cell &cell) const
{
    const bool rowed = cell.part == Part::Carry || cell.part == Part::PartialProduct
                       || cell.part == Part::Zero;
    // Only carries, zeros and partial products use rows; every other part must have row 0.
    if (rowed ? (cell.row < 0 || cell.row >= rowCount()) : cell.row != 0)
        return false;
    const auto [from, to] = places(cell.part, cell.row);
    return cell.place >= from && cell.place < to;
}

int WrittenMultiplication::carryInto(int row, int place) const
{
    const int m = m_digits.value(row);
    int carry = 0;
    // Replays the row's columns right of `place`. E.g. 1234 × 4, place 2: 4·4 = 16 carries 1, then
    // 3·4 + 1 = 13 carries 1.
    for (int i = 0; i < place - trailingZeros(row); ++i)
        carry = (multiplicandDigit(i) * m + carry) / 10;
    return carry;
}

int WrittenMultiplication::columnSum(int place) const
{
    int total = 0;
    // partialProduct includes the zeros, so the zeros of a row add 0 in their columns.
    for (int r = 0; r < rowCount(); ++r)
        total += digitAt(partialProduct(r), place);
    return total;
}

int WrittenMultiplication::sumCarryInto(int place) const
{
    int carry = 0;
    // Each call recomputes the column sums of all lower columns.
    for (int p = 0; p < place; ++p)
        carry = (columnSum(p) + carry) / 10;
    return carry;
}

std::optional<int> WrittenMultiplication::lineDigit(Part part, int row, int place) const
{
    if (place < 0)
        return std::nullopt;
    // Zeros and digits share one line; digitAt of the shifted product yields 0 at the zeros.
    if (part == Part::PartialProduct || part == Part::Zero) {
        if (row < 0 || row >= rowCount() || place >= partialLength(row))
            return std::nullopt;
        return digitAt(partialProduct(row), place);
    }
    // A one-row multiplication has no sum, so it gives nothing here.
    if (part == Part::Sum && hasSum() && place < sumLength())
        return digitAt(product(), place);
    return std::nullopt;
}

int WrittenMultiplication::digit(const Cell &cell) const
{
    switch (cell.part) {
    case Part::Multiplicand: return multiplicandDigit(cell.place);
    case Part::Multiplier: return digitAt(multiplier(), cell.place);
    case Part::Carry: return carryInto(cell.row, cell.place);
    case Part::PartialProduct: return digitAt(partialProduct(cell.row), cell.place);
    case Part::Zero: return 0;
    case Part::SumCarry: return sumCarryInto(cell.place);
    case Part::Sum: return digitAt(product(), cell.place);
    case Part::RoundedMultiplicand: return digitAt(roundedMultiplicand(), cell.place);
    case Part::RoundedMultiplier: return digitAt(roundedMultiplier(), cell.place);
    case Part::Estimate: return digitAt(estimate(), cell.place);
    }
    return 0;
}

bool WrittenMultiplication::isShown(const Cell &cell, WrittenDisplay display) const
{
    return contains(cell) && !(cell.part == Part::Zero && display == WrittenDisplay::Staircase);
}

Computation WrittenMultiplication::computation(const Cell &cell) const
{
    Computation step;
    // These defaults stand for given digits, zeros and estimates; the lambdas overwrite them for
    // computed steps.
    step.digit = digit(cell);
    step.value = step.digit;
    step.column = cell.place;

    // The multiplication step of partial product `row` in column `column`.
    auto multiply = [&](int row, int column) {
        const int t = trailingZeros(row);
        step.column = column;
        step.multiplicandDigit = Cell{Part::Multiplicand, 0, column - t};
        // Row 0, the highest digit, sits at place rowCount - 1 + zeros. With two digits and no
        // zeros, row 0 is at place 1 and row 1 at place 0.
        step.multiplierDigit = Cell{Part::Multiplier, 0, rowCount() - 1 - row + m_zeros};
        // A row's first column, at place t, has no carry coming in.
        if (column > t)
            step.carryIn = Cell{Part::Carry, row, column};
        step.x = multiplicandDigit(column - t);
        step.m = m_digits.value(row);
        step.c = carryInto(row, column);
        // E.g. 1234 × 4, column 1: x = 3, m = 4, c = 1, so value = 13.
        step.value = step.x * step.m + step.c;
    };
    // The addition of column `column`.
    auto add = [&](int column) {
        step.column = column;
        for (int r = 0; r < rowCount(); ++r) {
            // A row adds only where its line reaches; partialProductCell names its zeros as Zero
            // cells.
            if (column < partialLength(r))
                step.addends.append(partialProductCell(r, column));
        }
        if (column > 0)
            step.carryIn = Cell{Part::SumCarry, 0, column};
        step.c = sumCarryInto(column);
        step.value = columnSum(column) + step.c;
    };

    switch (cell.part) {
    case Part::Multiplicand:
    case Part::Multiplier:
        step.rule = Computation::Rule::Given;
        break;
    case Part::Zero:
        step.rule = Computation::Rule::Zero;
        break;
    case Part::Carry:
        step.rule = Computation::Rule::ProductCarry;
        // The carry into column p is the tens of the multiplication in column p - 1.
        multiply(cell.row, cell.place - 1);
        break;
    case Part::PartialProduct:
        // Places below t + multiplicandLength each have a multiplicand digit of their own. The
        // place after them holds only the last carry.
        if (cell.place - trailingZeros(cell.row) < multiplicandLength()) {
            step.rule = Computation::Rule::ProductDigit;
            multiply(cell.row, cell.place);
        } else {
            // The leading digit: what the last column carries out.
            step.rule = Computation::Rule::ProductCarry;
            multiply(cell.row, cell.place - 1);
        }
        break;
    case Part::SumCarry:
        step.rule = Computation::Rule::SumCarry;
        // The carry into a column is the tens of the addition in the column to its right.
        add(cell.place - 1);
        break;
    case Part::Sum:
        step.rule = Computation::Rule::SumDigit;
        add(cell.place);
        break;
    case Part::RoundedMultiplicand:
    case Part::RoundedMultiplier:
    case Part::Estimate:
        step.rule = Computation::Rule::Estimate;
        break;
    }
    return step;
}
