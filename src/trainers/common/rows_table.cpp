/*
 * Builds the cells and exercises of the row-by-row written multiplication trainers from the name
 * tables in RowsTables. rowsCells ties each named label to a cell: the operand digits, the partial
 * product rows, the sum and the carries above the sum. In single mode the answer fields come from
 * `fields`, and in gap mode every digit of each row comes from `gapRows`. rowsExercise joins these
 * cells to a problem, either as one exercise in written order or as a gap exercise whose blanks
 * are the named gaps. dealRows picks the problem at random, or, in single mode with statistics,
 * through chooseProblem.
 */
#include "trainers/common/rows_table.h"

#include "arithmetic/written_views.h"
#include "seams/random_source.h"

#include <algorithm>

namespace {

// The cell of the digit at `place` from the right (1 = last) of answer row `row`.
Cell answerCell(const RowsTables &tables, int row, int place)
{
    // Rows below multiplierDigits are partial products and any later row is the sum, and `place`
    // turns 0-based. With two multiplier digits, row 2 place 1 gives Sum place 0.
    if (row >= tables.multiplierDigits)
        return {Part::Sum, 0, place - 1};
    // The first row is shifted most: with three multiplier digits, rows 0, 1 and 2 get 2, 1 and 0
    // zeros.
    const int zeros = tables.multiplierDigits - 1 - row;
    return partialProductCell(row, place - 1, zeros);
}

void addOperands(CellTable &cells, const std::vector<const char *> &multiplicand,
                 const std::vector<const char *> &multiplier)
{
    // Labels run from the highest digit, so with four labels the first takes place 3 and the last
    // takes place 0.
    for (std::size_t i = 0; i < multiplicand.size(); ++i)
        cells.append({QLatin1String(multiplicand[i]), {Part::Multiplicand, 0, int(multiplicand.size() - 1 - i)}});
    for (std::size_t i = 0; i < multiplier.size(); ++i)
        cells.append({QLatin1String(multiplier[i]), {Part::Multiplier, 0, int(multiplier.size() - 1 - i)}});
}

// The first of `carries` stands above the tens of the sum.
void addSumCarries(CellTable &cells, const std::vector<const char *> &carries)
{
    // Carry k takes place k + 1, so no carry stands over the ones.
    for (std::size_t k = 0; k < carries.size(); ++k)
        cells.append({QLatin1String(carries[k]), {Part::SumCarry, 0, int(k) + 1}});
}

} // namespace

CellTable rowsCells(const RowsTables &tables, bool gap)
{
    CellTable cells;
    // Single mode names only the answer fields by row and place. Gap mode names every digit of a
    // row from its ones, so the index k stands for place k + 1.
    if (!gap) {
        addOperands(cells, tables.multiplicandLabels, tables.multiplierLabels);
        for (const RowField &field : tables.fields)
            cells.append({QLatin1String(field.field), answerCell(tables, field.row, field.place)});
        addSumCarries(cells, tables.sumCarries);
        return cells;
    }
    addOperands(cells, tables.gapMultiplicand, tables.gapMultiplier);
    for (std::size_t row = 0; row < tables.gapRows.size(); ++row) {
        for (std::size_t k = 0; k < tables.gapRows[row].size(); ++k)
            cells.append({QLatin1String(tables.gapRows[row][k]), answerCell(tables, int(row), int(k) + 1)});
    }
    addSumCarries(cells, tables.gapSumCarries);
    return cells;
}

ProblemRanges rowsRanges(int multiplierDigits)
{
    return {{{{5, 9}, {0, 9}, {0, 9}, {1, 4}}}, multiplierDigits, {2, 9}, 0};
}

WrittenMultiplication drawRowsProblem(RandomSource &random, int multiplierDigits)
{
    return drawProblem([&random] { return random.uniform(); }, rowsRanges(multiplierDigits));
}

Exercise rowsExercise(const RowsTables &tables, const WrittenMultiplication &problem, bool gap,
                      WrittenDisplay display)
{
    const CellTable cells = rowsCells(tables, gap);
    if (!gap) {
        // Written order: row by row, each from its ones digit leftwards.
        std::vector<RowField> fields = tables.fields;
        // The sort is by row, then by place rising, and place 1 is the ones.
        std::stable_sort(fields.begin(), fields.end(), [](const RowField &a, const RowField &b) {
            return a.row != b.row ? a.row < b.row : a.place < b.place;
        });
        QList<Cell> written;
        for (const RowField &f : fields) {
            const Cell cell = answerCell(tables, f.row, f.place);
            written << cell;
            // A sum digit leaves its carry for the next column.
            const Cell carry{Part::SumCarry, 0, cell.place + 1};
            // The sum digit in 0-based place p carries into place p + 1, which matches
            // addSumCarries. So the ones digit leaves the first carry, and only if the problem has
            // it and a label names it.
            if (cell.part == Part::Sum && problem.contains(carry) && !nameOfCell(cells, carry).isEmpty())
                written << carry;
        }
        return Exercise::single(problem, written, display);
    }
    QList<Cell> blanks;
    for (const char *name : tables.gaps)
        blanks << *cellNamed(cells, QLatin1String(name));
    return Exercise::gap(problem, blanks, blanks, display);
}

Exercise dealRows(RandomSource &random, const RowsTables &tables, bool gap, WrittenDisplay display,
                  const SessionStatistics *child)
{
    // Only single mode with statistics chooses the problem that way. Gap mode, or a missing child,
    // draws at random.
    if (child && !gap) {
        const TrainerKind trainer = tables.multiplierDigits == 2 ? TrainerKind::TwoRow : TrainerKind::ThreeRow;
        // The same builder goes to chooseProblem and is then applied to the problem it returns.
        const auto exerciseOf = [&](const WrittenMultiplication &w) { return rowsExercise(tables, w, false, display); };
        return exerciseOf(chooseProblem([&random] { return random.uniform(); }, rowsRanges(tables.multiplierDigits),
                                        *child, trainer, exerciseOf));
    }
    return rowsExercise(tables, drawRowsProblem(random, tables.multiplierDigits), gap, display);
}

QStringList rowsAnswerList(const Exercise &exercise)
{
    return answerRows(exercise.written());
}

QStringList rowsGapList(const Exercise &exercise)
{
    QStringList digits;
    for (const Cell &blank : exercise.blanks())
        digits << QString::number(exercise.written().digit(blank));
    return digits;
}
