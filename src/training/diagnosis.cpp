#include "training/diagnosis.h"

#include "training/exercise.h"

#include <algorithm>

namespace {

using Rule = Computation::Rule;

int mod10(int value)
{
    return ((value % 10) + 10) % 10;
}

// A digit of the written multiplication under the problem line.
bool isAnswerCell(const Cell &cell)
{
    return cell.part != Part::Multiplicand && cell.part != Part::Multiplier && !isEstimate(cell);
}

// A mistake in a product row carried on in the head: where no carry box holds the carry,
// a child who makes it takes its own wrong carry into the next column. The digit and the
// carry of one column as the kind works it, from the carry it brings in.
std::pair<int, int> columnAsKind(ErrorKind kind, int x, int m, int c)
{
    switch (kind) {
    case ErrorKind::CarryForgotten: return {x * m % 10, x * m / 10};
    case ErrorKind::CarryAddedTooEarly: return {(x + c) * m % 10, (x + c) * m / 10};
    case ErrorKind::TensForOnes: {
        const int s = x * m + c;
        return s >= 10 ? std::pair{s / 10, s % 10} : std::pair{s, 0};
    }
    case ErrorKind::OnesAsCarry: {
        // The digit written is carried too, as in a carry box (a ten or not).
        const int s = x * m + c;
        return {s % 10, s % 10};
    }
    default: return {(x * m + c) % 10, (x * m + c) / 10};
    }
}

// The digit the kind writes at column `column` of the row's partial product (the leading
// digit at the multiplicand's length), its carries kept in the head from column `from` on,
// into which the right carry came.
int chainedDigit(ErrorKind kind, const WrittenMultiplication &w, int row, int column, int from)
{
    const int m = w.multiplierDigits().value(row);
    int c = from == 0 ? 0 : w.computation(w.partialProductCell(row, w.trailingZeros(row) + from)).c;
    for (int i = from; i < w.multiplicandLength(); ++i) {
        const int x = w.digit({Part::Multiplicand, 0, i});
        const auto [digit, carry] = columnAsKind(kind, x, m, c);
        if (i == column)
            return digit;
        c = carry;
    }
    return c;
}

} // namespace

std::array<quint16, errorKindCount> kindDigits(const Exercise &ex, const Cell &cell)
{
    std::array<quint16, errorKindCount> digits{};
    if (!ex.isShown(cell) || !isAnswerCell(cell))
        return digits;
    const WrittenMultiplication &w = ex.written();
    // The digit the display writes at `place` of the cell's line.
    const auto written = [&](int place) {
        const Cell neighbour =
            cell.part == Part::Sum ? Cell{cell.part, cell.row, place} : w.partialProductCell(cell.row, place);
        return ex.isShown(neighbour) ? w.lineDigit(cell.part, cell.row, place) : std::nullopt;
    };
    const auto fits = [&](ErrorKind kind, std::optional<int> digit) {
        if (digit)
            digits[std::size_t(errorKindIndex(kind))] |= quint16(1u << mod10(*digit));
    };
    const Computation s = w.computation(cell);
    const bool resultDigit = s.rule == Rule::ProductDigit;
    const bool carry = s.rule == Rule::ProductCarry;
    const bool sumCarry = s.rule == Rule::SumCarry;
    const int xm = s.x * s.m;

    if (resultDigit) {
        if (s.c > 0) {
            fits(ErrorKind::CarryForgotten, xm % 10);
            fits(ErrorKind::CarryAddedTooEarly, (s.x + s.c) * s.m % 10);
        }
        if (s.value >= 10)
            fits(ErrorKind::TensForOnes, s.value / 10);
    }
    // A fact recalled as its neighbour in the table: (x ± 1)·m or x·(m ± 1), then the carry
    // added; its ones in a result digit, its tens in a carry.
    if (resultDigit || carry) {
        for (const int neighbour : {xm + s.m, xm - s.m, xm + s.x, xm - s.x}) {
            if (neighbour < 0 || neighbour == xm || (neighbour == xm - s.m && s.x == 0))
                continue;
            fits(ErrorKind::TimesTable, resultDigit ? neighbour + s.c : (neighbour + s.c) / 10);
        }
    }
    if (carry && s.c > 0 && xm / 10 != s.value / 10)
        fits(ErrorKind::CarryForgotten, xm / 10);
    // Who adds the carry before multiplying carries the tens of that product.
    if (carry && s.c > 0 && (s.x + s.c) * s.m < 100)
        fits(ErrorKind::CarryAddedTooEarly, (s.x + s.c) * s.m / 10);
    // A carry of a product row or of the addition: the ones written as the carry.
    if (carry || sumCarry)
        fits(ErrorKind::OnesAsCarry, s.value % 10);
    // Who writes the tens keeps the ones: in a carry box, or as the leading digit.
    if (carry && s.value >= 10)
        fits(ErrorKind::TensForOnes, s.value % 10);
    // A carry of the addition from the column added up without the carry that came in.
    if (sumCarry && s.c > 0 && (s.value - s.c) / 10 != s.value / 10)
        fits(ErrorKind::AdditionCarryForgotten, (s.value - s.c) / 10);
    if (cell.part == Part::Zero) {
        // The digit on its left, or the row's first digit: who leaves out every zero starts
        // with it in the first zero's place.
        fits(ErrorKind::ZeroForgotten, written(cell.place + 1));
        fits(ErrorKind::ZeroForgotten, written(w.trailingZeros(cell.row)));
    }
    if (cell.part == Part::PartialProduct || cell.part == Part::Sum) {
        fits(ErrorKind::PlaceShifted, written(cell.place - 1));
        fits(ErrorKind::PlaceShifted, written(cell.place + 1));
    }
    if (cell.part == Part::Sum && s.c > 0)
        fits(ErrorKind::AdditionCarryForgotten, s.value - s.c);

    // Without a carry box the carry is kept in the head, and a wrong one goes on.
    if ((resultDigit || carry) && cell.part == Part::PartialProduct) {
        const Cell box{Part::Carry, cell.row, w.trailingZeros(cell.row) + 1};
        if (!(ex.isField(box) && ex.isShown(box))) {
            const int column = cell.place - w.trailingZeros(cell.row);
            // Made in every column so far, or since the one before, where the child once
            // did it right.
            for (ErrorKind kind : {ErrorKind::CarryAddedTooEarly, ErrorKind::TensForOnes, ErrorKind::OnesAsCarry}) {
                for (const int from : {0, std::max(0, column - 1)}) {
                    // A carry of 10 or more is no digit to write.
                    if (const int digit = chainedDigit(kind, w, cell.row, column, from); digit < 10)
                        fits(kind, digit);
                }
            }
        }
    }

    // A right digit fits no kind.
    const quint16 right = quint16(1u << ex.expectedDigit(cell));
    for (quint16 &set : digits)
        set &= quint16(~right);
    return digits;
}

bool fitsErrorKind(ErrorKind kind, const Exercise &ex, const Cell &cell, int digit)
{
    return fittingKinds(ex, cell, digit).contains(kind);
}

KindSet fittingKinds(const Exercise &ex, const Cell &cell, int digit)
{
    if (digit < 0 || digit > 9)
        return KindSet();
    return fittingKinds(kindDigits(ex, cell), digit);
}

KindSet fittingKinds(const std::array<quint16, errorKindCount> &digits, int digit)
{
    KindSet kinds;
    if (digit < 0 || digit > 9)
        return kinds;
    for (ErrorKind kind : errorKinds()) {
        if (digits[std::size_t(errorKindIndex(kind))] & (1u << digit))
            kinds.insert(kind);
    }
    return kinds;
}

KindSet possibleKinds(const Exercise &ex, const Cell &cell)
{
    return possibleKinds(kindDigits(ex, cell));
}

KindSet possibleKinds(const std::array<quint16, errorKindCount> &digits)
{
    KindSet kinds;
    for (ErrorKind kind : errorKinds()) {
        if (digits[std::size_t(errorKindIndex(kind))] != 0)
            kinds.insert(kind);
    }
    return kinds;
}

std::optional<ErrorKind> firstKind(const Exercise &ex, const Cell &cell, KindSet kinds)
{
    if (kinds.contains(ErrorKind::OnesAsCarry) && isAnswerCell(cell)
        && ex.written().computation(cell).rule == Rule::ProductCarry)
        return ErrorKind::OnesAsCarry;
    return kinds.first();
}

std::optional<ErrorKind> diagnose(const Exercise &ex, const Cell &cell, int digit)
{
    return firstKind(ex, cell, fittingKinds(ex, cell, digit));
}
