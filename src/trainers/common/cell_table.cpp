/*
 * Names and describes the cells of a written multiplication: lookups both ways in a table of name
 * and cell pairs, German descriptions of each cell by its part and place, and the table for the
 * estimate line. The lookups scan in table order, so with a repeated name or cell the first entry
 * wins and a miss gives nothing or an empty name.
 */
#include "trainers/common/cell_table.h"

#include "training/hint_text.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

struct CellText
{
    Q_DECLARE_TR_FUNCTIONS(CellTable)
};

// "Übertrag der Einerspalte": the carry out of the column at `place`.
QString carryDescription(int place)
{
    const QString column = columnName(place);
    // A place columnName leaves unnamed gives an empty description, not a bare "Übertrag der".
    return column.isEmpty() ? column : CellText::tr("Übertrag der %1").arg(column);
}

} // namespace

std::optional<Cell> cellNamed(const CellTable &table, const QString &name)
{
    for (const NamedCell &named : table) {
        if (named.name == name)
            return named.cell;
    }
    return std::nullopt;
}

QString nameOfCell(const CellTable &table, const Cell &cell)
{
    for (const NamedCell &named : table) {
        if (named.cell == cell)
            return named.name;
    }
    return QString();
}

QString cellDescription(const WrittenMultiplication &w, const Cell &cell)
{
    switch (cell.part) {
    case Part::Multiplicand:
        return CellText::tr("Erste Zahl, %1").arg(placeName(cell.place));
    case Part::Multiplier:
        // With no zeros and several rows each digit is told by its place; otherwise a digit at or
        // above the zero count is just "Zweite Zahl" and the zeros are counted from the left: with
        // 2 zeros, place 1 gives 2 − 1 = 1, "erste Null", and place 0 "zweite Null".
        if (w.multiplierZeros() == 0 && w.rowCount() > 1)
            return CellText::tr("Zweite Zahl, %1").arg(placeName(cell.place));
        if (cell.place >= w.multiplierZeros())
            return CellText::tr("Zweite Zahl");
        return w.multiplierZeros() - cell.place == 1 ? CellText::tr("Zweite Zahl, erste Null")
                                                     : CellText::tr("Zweite Zahl, zweite Null");
    case Part::Carry:
        // Named by the column it comes out of: the multiplicand's column, whatever zeros
        // the partial product is shifted by.
        return carryDescription(cell.place - 1 - w.trailingZeros(cell.row));
    case Part::SumCarry:
        // A sum carry stands one column left of the column it comes from: place 2 names place 1.
        return carryDescription(cell.place - 1);
    case Part::PartialProduct:
    case Part::Zero:
        // With a single row the partial product is itself the result, so it is named as the
        // result.
        if (w.rowCount() > 1)
            return CellText::tr("%1. Teilprodukt, %2").arg(cell.row + 1).arg(placeName(cell.place));
        return CellText::tr("Ergebnis, %1").arg(placeName(cell.place));
    case Part::Sum:
        return CellText::tr("Ergebnis, %1").arg(placeName(cell.place));
    case Part::RoundedMultiplicand:
        return CellText::tr("Überschlag, erste Zahl gerundet, %1").arg(placeName(cell.place));
    case Part::RoundedMultiplier:
        return CellText::tr("Überschlag, zweite Zahl gerundet, %1").arg(placeName(cell.place));
    case Part::Estimate:
        return CellText::tr("Überschlag, Ergebnis, %1").arg(placeName(cell.place));
    }
    return QString();
}

CellTable estimateTable(const WrittenMultiplication &w)
{
    CellTable table;
    const QList<Cell> line = w.estimateLine();
    for (int i = 0; i < line.size(); ++i)
        table.append({QStringLiteral("Ueberschlag%1").arg(i + 1), line.at(i)});
    // A multiplier the line leaves as written stands in it as given digits.
    QList<Cell> multiplier = w.cells(Part::RoundedMultiplier);
    // The multiplier's digits are numbered in the reverse of the order cells() gives; `given`
    // counts only those appended, so the names run 1, 2, … without gaps.
    std::reverse(multiplier.begin(), multiplier.end());
    int given = 0;
    for (const Cell &digit : std::as_const(multiplier)) {
        if (!line.contains(digit))
            table.append({QStringLiteral("estimateMultiplier%1").arg(++given), digit});
    }
    return table;
}
