/*
 * Wraps a WrittenMultiplication with the fields the pupil fills and, for a gap problem, the blanks
 * among them; single and gap are the two factories. For a gap problem the constructor prefills
 * every field that is not a blank, so only the blanks start empty. shownDigit, isGiven and isBlank
 * combine the fields, the entries and the given parts to decide what stands on screen. drop stores
 * a digit and keeps it only if it is right, and isSolved checks the shown non-carry fields.
 * gapSolutionCount counts the operand fillings that agree with the digits given under the rule.
 */
#include "training/exercise.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Gives tr() with the context "Exercise" to code at namespace scope.
struct ExerciseText
{
    Q_DECLARE_TR_FUNCTIONS(Exercise)
};

} // namespace

// Hashes the same three members that identify a cell, so Cell can serve as a key of m_entries.
size_t qHash(const Cell &cell, size_t seed) noexcept
{
    return qHashMulti(seed, int(cell.part), cell.row, cell.place);
}

Exercise::Exercise(const WrittenMultiplication &written, bool gap, QList<Cell> fields,
                   QList<Cell> blanks, WrittenDisplay display)
    : m_written(written)
    , m_gap(gap)
    , m_fields(std::move(fields))
    , m_blanks(std::move(blanks))
    , m_display(display)
    , m_estimate(std::any_of(m_fields.cbegin(), m_fields.cend(), isEstimate))
{
    // A single problem starts with no entries; every field is the pupil's to fill.
    if (!m_gap)
        return;
    for (const Cell &field : std::as_const(m_fields)) {
        // A field that the written layout does not contain has no digit to prefill.
        if (!m_blanks.contains(field) && m_written.contains(field))
            m_entries.insert(field, m_written.digit(field));
    }
}

Exercise Exercise::single(const WrittenMultiplication &written, QList<Cell> fields,
                          WrittenDisplay display)
{
    return Exercise(written, false, std::move(fields), {}, display);
}

Exercise Exercise::gap(const WrittenMultiplication &written, QList<Cell> fields, QList<Cell> blanks,
                       WrittenDisplay display)
{
    return Exercise(written, true, std::move(fields), std::move(blanks), display);
}

// A field shows only its entry, even where the cell is also given. Any other given cell shows the
// written digit.
std::optional<int> Exercise::shownDigit(const Cell &cell) const
{
    if (isField(cell)) {
        const auto it = m_entries.constFind(cell);
        return it == m_entries.cend() ? std::nullopt : std::optional<int>(*it);
    }
    if (isGiven(cell) && m_written.contains(cell))
        return m_written.digit(cell);
    return std::nullopt;
}

// In a gap problem everything but a blank is given. Otherwise estimate cells count as given only
// when the problem asks for an estimate and the cell is not a field.
bool Exercise::isGiven(const Cell &cell) const
{
    if (m_gap)
        return !m_blanks.contains(cell);
    if (isEstimate(cell))
        return m_estimate && !isField(cell);
    return cell.part == Part::Multiplicand || cell.part == Part::Multiplier;
}

// A carry field whose expected digit is 0 gets no frame.
bool Exercise::takesFrame(const Cell &field) const
{
    return !isCarry(field) || expectedDigit(field) != 0;
}

// Puts the estimate line before the fields. The result is always a single problem, so a gap
// problem's blanks and entries are not carried over.
Exercise Exercise::withEstimate() const
{
    return single(m_written, m_written.estimateLine() + m_fields, m_display);
}

bool Exercise::isEstimateWritten() const
{
    return std::all_of(m_fields.cbegin(), m_fields.cend(), [this](const Cell &field) {
        return !isEstimate(field) || shownDigit(field) == std::optional<int>(expectedDigit(field));
    });
}

int Exercise::expectedDigit(const Cell &field) const
{
    // A cell outside the layout expects 0.
    return m_written.contains(field) ? m_written.digit(field) : 0;
}

bool Exercise::isBlank(const Cell &cell) const
{
    return isField(cell) && isShown(cell) && !m_entries.contains(cell);
}

// With no digit, it only checks what already stands. A wrong digit is removed, so the field is
// empty again.
Exercise::Verdict Exercise::drop(const Cell &field, std::optional<int> digit)
{
    if (digit)
        m_entries.insert(field, *digit);
    const std::optional<int> standing = shownDigit(field);
    if (standing && *standing == expectedDigit(field))
        return Verdict::Right;
    m_entries.remove(field);
    return Verdict::Wrong;
}

// Carries and fields that are not shown never hold back a solution.
bool Exercise::isSolved() const
{
    return std::all_of(m_fields.cbegin(), m_fields.cend(), [this](const Cell &field) {
        if (isCarry(field) || !isShown(field))
            return true;
        const std::optional<int> standing = shownDigit(field);
        return standing && *standing == expectedDigit(field);
    });
}

QString Exercise::problemText() const
{
    QString text = QStringLiteral("%1 \u00b7 %2").arg(m_written.multiplicand()).arg(m_written.multiplier());
    if (m_gap)
        text += ExerciseText::tr(" (Lücke)");
    return text;
}

namespace {

bool isOperand(const Cell &cell)
{
    return cell.part == Part::Multiplicand || cell.part == Part::Multiplier;
}

// The lines under the rule: the partial products with their zeros, then the sum.
QList<Cell> resultCells(const WrittenMultiplication &w)
{
    QList<Cell> cells;
    for (int row = 0; row < w.rowCount(); ++row)
        cells += w.cells(Part::Zero, row) + w.cells(Part::PartialProduct, row);
    return cells + w.cells(Part::Sum);
}

} // namespace

// Tries every filling of the blank operand digits and counts the ones whose result cells match the
// problem. With one blank inner multiplicand digit that is 10 candidates, and 9 when the blank is
// the leading digit.
int gapSolutionCount(const WrittenMultiplication &written, const QList<Cell> &blanks)
{
    QList<Cell> operandBlanks;
    for (const Cell &blank : blanks) {
        // The zeros of a tens or hundreds multiplier are no digit to choose.
        const bool zero = blank.part == Part::Multiplier && blank.place < written.multiplierZeros();
        if (isOperand(blank) && !zero)
            operandBlanks.append(blank);
    }
    const QList<Cell> result = resultCells(written);

    // Every filling of the blank operand digits; a blank under the rule then has the one
    // digit the computation gives it.
    int count = 0;
    QList<int> filling(operandBlanks.size(), 0);
    // Multiplier digits and the leading multiplicand digit start at 1, so no candidate gets a
    // leading zero.
    const auto lowest = [&](const Cell &cell) {
        const bool leading = cell.part == Part::Multiplier
                             || cell.place == written.multiplicandLength() - 1;
        return leading ? 1 : 0;
    };
    for (int i = 0; i < filling.size(); ++i)
        filling[i] = lowest(operandBlanks.at(i));
    for (;;) {
        qint64 multiplicand = written.multiplicand();
        QList<int> digits = written.multiplierDigits();
        for (int i = 0; i < filling.size(); ++i) {
            const Cell &cell = operandBlanks.at(i);
            if (cell.part == Part::Multiplicand) {
                // Replaces the digit by adding the difference at its place. For example, 347 with
                // 2 at place 1 becomes 347 + (2 - 4)·10 = 327.
                multiplicand += (filling.at(i) - digitAt(multiplicand, cell.place)) * powerOfTen(cell.place);
            } else {
                // Maps a place to its index in the digit list. With 2 rows and no zeros, place 0
                // goes to index 1 and place 1 to index 0.
                const int digit = written.rowCount() - 1 - (cell.place - written.multiplierZeros());
                if (digit >= 0 && digit < digits.size())
                    digits[digit] = filling.at(i);
            }
        }
        const WrittenMultiplication candidate(multiplicand, digits, written.multiplierZeros());
        // Comparing the cell lists first rules out a candidate whose layout differs, for example
        // in row length. The loop then compares digits only where a blank does not stand.
        const bool fits = resultCells(candidate) == result
                          && std::all_of(result.cbegin(), result.cend(), [&](const Cell &cell) {
                                 return blanks.contains(cell) || candidate.digit(cell) == written.digit(cell);
                             });
        if (fits)
            ++count;

        // Steps the filling like an odometer: a 9 wraps to its lowest digit and carries into the
        // next one. When all wrap, every filling has been tried. With no operand blanks this makes
        // exactly one check.
        int i = 0;
        while (i < filling.size() && filling[i] == 9) {
            filling[i] = lowest(operandBlanks.at(i));
            ++i;
        }
        if (i == filling.size())
            return count;
        ++filling[i];
    }
}
