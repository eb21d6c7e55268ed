/*
 * Works out a written multiplication digit by digit as the reference the diagnosis tests check
 * against. The constructor splits the multiplicand into digits, ones first, and keeps, for each
 * multiplier row, the carry into every column. digit() answers any cell of the layout from that
 * state and from rowValue(). fittingKinds() then lists each error kind whose definition turns the
 * cell's right step into a given wrong digit, in the order errorKinds() gives. Totals, column sums
 * and addition carries are not stored: they are recomputed from the row values on every call.
 */
#include "schoolbook.h"

#include "training/diagnosis.h"

Schoolbook::Schoolbook(qint64 multiplicand, const QList<int> &multiplierDigits, int zeros)
    : m_multiplicand(multiplicand), m_digits(multiplierDigits), m_zeros(zeros)
{
    // m_x holds the multiplicand's digits ones first; a multiplicand of 0 leaves it empty.
    for (qint64 n = multiplicand; n > 0; n /= 10)
        m_x << int(n % 10);
    for (int m : m_digits) {
        // Entry i is the carry into column i, worked out from the entry before it. For 4728 · 3
        // the list is 0, 2, 0, 2, 1, and its last entry is the carry out of the thousands.
        QList<int> carries{0};
        for (int i = 0; i < length(); ++i)
            carries << (m_x.at(i) * m + carries.at(i)) / 10;
        m_carries << carries;
    }
}

// Gives a digit only where the number is written. Negative places, places past the leading digit
// and negative values give nullopt, while 0 has the single digit 0 at place 0. For 14184, place 4
// gives 1 and place 5 gives nothing.
std::optional<int> Schoolbook::digitOf(qint64 value, int place)
{
    qint64 power = 1;
    for (int i = 0; i < place; ++i)
        power *= 10;
    if (place < 0 || (value < power && !(value == 0 && place == 0)))
        return std::nullopt;
    return int(value / power % 10);
}

qint64 Schoolbook::rowValue(int row) const
{
    // The row's multiplier digit times the multiplicand, shifted left by the row's zeros.
    // QList::value gives 0 for a row outside the list, so such a row is worth 0.
    qint64 value = m_multiplicand * m_digits.value(row);
    for (int i = 0; i < zerosOf(row); ++i)
        value *= 10;
    return value;
}

qint64 Schoolbook::total() const
{
    qint64 sum = 0;
    for (int r = 0; r < rows(); ++r)
        sum += rowValue(r);
    return sum;
}

// Counts places until digitOf runs out, which is the digit count of the total (1 for a total of
// 0); total() is recomputed on each pass.
int Schoolbook::sumLength() const
{
    int places = 0;
    while (digitOf(total(), places))
        ++places;
    return places;
}

// In the flush display, a column below the row's zeros gets a Zero cell; the staircase writes
// nothing there. Above the zeros, a row adds a cell only where its value still has a digit.
QList<Cell> Schoolbook::addendsOf(int place, WrittenDisplay display) const
{
    QList<Cell> cells;
    for (int r = 0; r < rows(); ++r) {
        if (place < zerosOf(r)) {
            if (display == WrittenDisplay::Flush)
                cells << Cell{Part::Zero, r, place};
        } else if (digitOf(rowValue(r), place)) {
            cells << Cell{Part::PartialProduct, r, place};
        }
    }
    return cells;
}

// With the carry written above the rule, the column's own addends are enough. Without it, the
// carry has to come from every column to the right, so the addends of places 0 to place are all
// inputs.
QList<Cell> Schoolbook::additionInputs(int place, WrittenDisplay display, bool carryWritten) const
{
    if (carryWritten)
        return addendsOf(place, display);
    QList<Cell> cells;
    for (int p = 0; p <= place; ++p)
        cells += addendsOf(p, display);
    return cells;
}

// Adds the digit of each row at this place; a row with no digit there counts 0, and written
// trailing zeros count as 0 too.
int Schoolbook::columnSum(int place) const
{
    int sum = 0;
    for (int r = 0; r < rows(); ++r)
        sum += digitOf(rowValue(r), place).value_or(0);
    return sum;
}

// Carries column by column from the ones up. For column sums 1, 8, 17 and 9, the carries into
// places 1 to 4 are 0, 0, 1 and 1.
int Schoolbook::sumCarryInto(int place) const
{
    int carry = 0;
    for (int p = 0; p < place; ++p)
        carry = (columnSum(p) + carry) / 10;
    return carry;
}

// Keeps the leading digit, adds 1 when the second digit is 5 or more, and fills the rest with
// zeros: 4728 gives 5000 and 9600 gives 10000. Values with fewer than two characters come back
// unchanged.
qint64 Schoolbook::rounded(qint64 value)
{
    const QString digits = QString::number(value);
    if (digits.size() < 2)
        return value;
    qint64 first = digits.left(1).toLongLong() + (digits.at(1).digitValue() >= 5 ? 1 : 0);
    for (qsizetype i = 1; i < digits.size(); ++i)
        first *= 10;
    return first;
}

// Reads m_digits leftmost first and then appends the zeros: {4, 7} with no zeros gives 47, and {3}
// with two zeros gives 300.
qint64 Schoolbook::multiplier() const
{
    qint64 value = 0;
    for (int d : m_digits)
        value = value * 10 + d;
    for (int i = 0; i < m_zeros; ++i)
        value *= 10;
    return value;
}

// For 4728 · 47 this is 5000 · 50 = 250000.
qint64 Schoolbook::estimate() const
{
    return rounded(m_multiplicand) * rounded(multiplier());
}

// The right digit of a cell, or nullopt where the layout has no such cell. Sums and their carries
// exist only with more than one row, and every one-line part lives on row 0.
std::optional<int> Schoolbook::digit(const Cell &cell) const
{
    const bool sum = rows() > 1;
    const int row = cell.row;
    const bool rowed = row >= 0 && row < rows();
    switch (cell.part) {
    case Part::Multiplicand:
        return row == 0 && cell.place >= 0 && cell.place < length() ? std::optional<int>(m_x.at(cell.place))
                                                                    : std::nullopt;
    case Part::Multiplier:
        if (row != 0 || cell.place < 0 || cell.place >= rows() + m_zeros)
            return std::nullopt;
        // Multiplier places count from the right: first the m_zeros trailing zeros, then m_digits
        // from its last entry, so for 47 place 0 is 7 and place 1 is 4.
        return cell.place < m_zeros ? 0 : m_digits.at(rows() - 1 - (cell.place - m_zeros));
    case Part::Carry: {
        // i is the multiplicand column the box sits over. Boxes exist only for columns 1 to
        // length() - 1, since column 0 gets no carry and the carry out of the top column is
        // written as the row's leading digit.
        const int i = cell.place - zerosOf(row);
        return rowed && i >= 1 && i < length() ? std::optional<int>(carryInto(row, i)) : std::nullopt;
    }
    case Part::PartialProduct:
        return rowed && cell.place >= zerosOf(row) ? digitOf(rowValue(row), cell.place) : std::nullopt;
    case Part::Zero:
        return rowed && cell.place >= 0 && cell.place < zerosOf(row) ? std::optional<int>(0) : std::nullopt;
    case Part::SumCarry:
        // Addition carries sit over places 1 up to the total's last digit; no carry goes into the
        // ones.
        return sum && row == 0 && cell.place >= 1 && cell.place < sumLength()
                   ? std::optional<int>(sumCarryInto(cell.place))
                   : std::nullopt;
    case Part::Sum:
        return sum && row == 0 ? digitOf(total(), cell.place) : std::nullopt;
    case Part::RoundedMultiplicand:
        return row == 0 ? digitOf(rounded(m_multiplicand), cell.place) : std::nullopt;
    case Part::RoundedMultiplier:
        return row == 0 ? digitOf(rounded(multiplier()), cell.place) : std::nullopt;
    case Part::Estimate:
        return row == 0 ? digitOf(estimate(), cell.place) : std::nullopt;
    }
    return std::nullopt;
}

// Lists every kind that fits the wrong digit on this cell, or nothing for a cell the layout lacks,
// for the right digit and for a staircase zero box, which is never written. carryBoxes tells
// whether carry boxes are on screen; without them, the chained readings of a partial product are
// tried as well.
QStringList fittingKinds(const Schoolbook &book, WrittenDisplay display, const Cell &cell, int digit, bool carryBoxes)
{
    const bool staircase = display == WrittenDisplay::Staircase;
    if (!book.digit(cell) || *book.digit(cell) == digit || (staircase && cell.part == Part::Zero))
        return {};
    QStringList kinds;
    // Adds each name only once, however many definitions give it.
    auto fit = [&](ErrorKind kind, bool holds) {
        if (holds && !kinds.contains(errorKindName(kind)))
            kinds << errorKindName(kind);
    };
    // Readings of a result digit. For 4728 · 3, tens column (x = 2, m = 3, c = 2): a forgotten
    // carry gives 6, (2 + 2) · 3 = 12 gives 2, and the neighbouring facts 3, 9, 4 and 8 plus 2
    // give 5, 1, 6 and 0.
    auto resultDigitKinds = [&](int x, int m, int c) {
        const int s = x * m + c;
        fit(ErrorKind::CarryForgotten, c > 0 && digit == x * m % 10);
        fit(ErrorKind::CarryAddedTooEarly, c > 0 && digit == (x + c) * m % 10);
        fit(ErrorKind::TensForOnes, s >= 10 && digit == s / 10);
        for (const int neighbour : {(x - 1) * m, (x + 1) * m, x * (m - 1), x * (m + 1)})
            fit(ErrorKind::TimesTable, neighbour >= 0 && neighbour != x * m && digit == (neighbour + c) % 10);
    };
    // Readings of a carry, where the tens belong. For 2596 · 7, hundreds (x = 5, c = 6, s = 41):
    // 35 / 10 = 3 for a forgotten carry, (5 + 6) · 7 = 77 gives 7, and the ones 1 fit both
    // ones-kinds.
    auto carryKinds = [&](int x, int m, int c) {
        const int s = x * m + c;
        fit(ErrorKind::CarryForgotten, c > 0 && digit == x * m / 10 && x * m / 10 != s / 10);
        fit(ErrorKind::CarryAddedTooEarly, c > 0 && (x + c) * m < 100 && digit == (x + c) * m / 10);
        fit(ErrorKind::OnesAsCarry, digit == s % 10);
        fit(ErrorKind::TensForOnes, s >= 10 && digit == s % 10);
        for (const int neighbour : {(x - 1) * m, (x + 1) * m, x * (m - 1), x * (m + 1)})
            fit(ErrorKind::TimesTable, neighbour >= 0 && neighbour != x * m && digit == (neighbour + c) / 10);
    };
    // Without carry boxes a child keeps its own wrong carry in mind: the digit of each column
    // as a child who always makes the mistake writes it, the leading digit its last carry.
    // A child may also have done the column before it right and made the mistake since.
    auto chained = [&](ErrorKind kind, int row, int column, int from) {
        // c starts as the right carry into from, so a chain started at column - 1 has every
        // earlier column right.
        const int m = book.multiplierDigit(row);
        int c = from == 0 ? 0 : book.carryInto(row, from);
        for (int i = from; i < book.length(); ++i) {
            const int x = book.multiplicandDigit(i);
            int written = 0, kept = 0;
            if (kind == ErrorKind::CarryAddedTooEarly) {
                written = (x + c) * m % 10;
                kept = (x + c) * m / 10;
            } else if (kind == ErrorKind::TensForOnes) {
                const int s = x * m + c;
                written = s >= 10 ? s / 10 : s;
                kept = s >= 10 ? s % 10 : 0;
            } else {
                const int s = x * m + c;
                written = s % 10;
                kept = s % 10;
            }
            if (i == column)
                return written;
            c = kept;
        }
        // A column at or past length() is the leading digit: the loop runs out and the last kept
        // carry is returned.
        return c;
    };

    if (cell.part == Part::Carry || cell.part == Part::PartialProduct) {
        const int m = book.multiplierDigit(cell.row);
        const int n = book.length();
        // For a partial-product digit, this is the multiplicand column whose step writes it. A
        // carry box belongs to the column on its right, hence the extra 1.
        const int column = cell.place - book.zerosOf(cell.row) - (cell.part == Part::Carry ? 1 : 0);
        const auto x = [&](int i) { return book.multiplicandDigit(i); };
        // A leading digit (column == n) is the carry out of the top column, so it gets the carry
        // readings of that column.
        if (cell.part == Part::Carry)
            carryKinds(x(column), m, book.carryInto(cell.row, column));
        else if (column < n)
            resultDigitKinds(x(column), m, book.carryInto(cell.row, column));
        else
            carryKinds(x(n - 1), m, book.carryInto(cell.row, n - 1));
        // Each kind is chained both from the ones up and from the column just before, where the
        // mistake only starts.
        if (cell.part == Part::PartialProduct && !carryBoxes) {
            for (ErrorKind kind : {ErrorKind::CarryAddedTooEarly, ErrorKind::TensForOnes, ErrorKind::OnesAsCarry}) {
                fit(kind, chained(kind, cell.row, column, 0) == digit);
                fit(kind, column >= 1 && chained(kind, cell.row, column, column - 1) == digit);
            }
        }
    }
    // With 4728 · 300 (row 1418400), zero box 0 fits 4: that is the digit at the row's first
    // non-zero place, where a child who left out both zeros writes it. The place one to the left
    // covers a single left-out zero.
    if (cell.part == Part::Zero)
        fit(ErrorKind::ZeroForgotten, Schoolbook::digitOf(book.rowValue(cell.row), cell.place + 1) == digit
                                          || Schoolbook::digitOf(book.rowValue(cell.row), book.zerosOf(cell.row)) == digit);
    if (cell.part == Part::PartialProduct || cell.part == Part::Sum) {
        const qint64 line = cell.part == Part::Sum ? book.total() : book.rowValue(cell.row);
        // In the staircase, the row's zeros are not written, so those places offer no neighbouring
        // digit to shift from.
        const int unwritten = staircase && cell.part != Part::Sum ? book.zerosOf(cell.row) : 0;
        const auto written = [&](int place) {
            return place < unwritten ? std::nullopt : Schoolbook::digitOf(line, place);
        };
        fit(ErrorKind::PlaceShifted, written(cell.place - 1) == digit || written(cell.place + 1) == digit);
    }
    // With 5123 · 47 at place 3, the column adds 4 + 5 = 9 and a carry 1 comes in, so 9 fits.
    if (cell.part == Part::Sum) {
        fit(ErrorKind::AdditionCarryForgotten,
            book.sumCarryInto(cell.place) > 0 && digit == book.columnSum(cell.place) % 10);
    }
    if (cell.part == Part::SumCarry) {
        // The column to its right, added up with and without the carry that came into it.
        const int column = cell.place - 1;
        const int without = book.columnSum(column);
        const int with = without + book.sumCarryInto(column);
        fit(ErrorKind::OnesAsCarry, digit == with % 10);
        fit(ErrorKind::AdditionCarryForgotten, without != with && digit == without / 10 && without / 10 != with / 10);
    }
    // The order the program tries them in.
    QStringList ordered;
    // Rebuilding from errorKinds() puts the kinds in that order, whatever order they were found
    // in.
    for (ErrorKind kind : errorKinds()) {
        if (kinds.contains(errorKindName(kind)))
            ordered << errorKindName(kind);
    }
    // A carry that holds the ones is read as the ones kept before the tens written.
    const bool carryPlace = cell.part == Part::Carry
                            || (cell.part == Part::PartialProduct
                                && cell.place - book.zerosOf(cell.row) >= book.length());
    // removeOne is true only when the kind was found, so nothing is added where it did not fit.
    if (carryPlace && ordered.removeOne(errorKindName(ErrorKind::OnesAsCarry)))
        ordered.prepend(errorKindName(ErrorKind::OnesAsCarry));
    return ordered;
}
