/*
 * Renders a sheet code as an A4 PDF on squared paper. The problems the code stands for are laid
 * out into pages of grid squares, and each page is drawn once without answers and then again with
 * them. PagePainter turns millimetre positions and grid squares into device units and draws
 * titles, the grid and each placed problem's marks. write() sets up the PDF writer, then draws all
 * problem pages followed by all solution pages, starting a new page before every page except the
 * first.
 */
#include "worksheets/squared_paper.h"

#include "widgets/reading_font.h"
#include "worksheets/grid_layout.h"

#include <QCoreApplication>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace SquaredPaper {

namespace {

struct PaperText
{
    Q_DECLARE_TR_FUNCTIONS(SquaredPaper)
};

// Light grey grid lines stay behind the black given digits and the blue answers.
const QColor gridColour(200, 200, 200);
const QColor givenColour(Qt::black);
const QColor answerColour(0, 0, 140); // the solution sheet's digits: clear of the print

QFont sheetFont(double pointSize, bool bold = false)
{
    QFont font = readingFont(bold);
    font.setPointSizeF(pointSize);
    return font;
}

class PagePainter
{
public:
    PagePainter(QPainter &painter, double unitsPerMm) : m_painter(painter), m_unit(unitsPerMm) {}

    // Millimetres times units per millimetre; at 600 dpi that is about 23.6 units per mm.
    QPointF at(double xMm, double yMm) const { return {xMm * m_unit, yMm * m_unit}; }
    // Square (row, column) starts at leftMm/gridTopMm plus whole squares, and span widens it to
    // the right across that many squares.
    QRectF square(int row, int column, int span = 1) const
    {
        return QRectF(at(leftMm + column * squareMm, gridTopMm + row * squareMm),
                      QSizeF(span * squareMm * m_unit, squareMm * m_unit));
    }

    // `text` on the baseline `yMm`, from `xMm` on, or ending there when `rightAligned`.
    void text(double xMm, double yMm, const QString &text, const QFont &font,
              bool rightAligned = false)
    {
        m_painter.setFont(font);
        m_painter.setPen(givenColour);
        // Right alignment shifts the start left by the text's width in the current font, so the
        // text ends at xMm.
        const double width = rightAligned ? m_painter.fontMetrics().horizontalAdvance(text) : 0;
        m_painter.drawText(at(xMm, yMm) - QPointF(width, 0), text);
    }

    void grid()
    {
        m_painter.setPen(QPen(gridColour, 0.15 * m_unit));
        // columns+1 vertical and rows+1 horizontal lines, drawn through the squares' top-left
        // corners, enclose the whole grid.
        for (int c = 0; c <= columns; ++c)
            m_painter.drawLine(square(0, c).topLeft(), square(rows, c).topLeft());
        for (int r = 0; r <= rows; ++r)
            m_painter.drawLine(square(r, 0).topLeft(), square(r, columns).topLeft());
    }

    void problem(const PlacedProblem &placed, bool answers)
    {
        m_painter.setFont(sheetFont(8));
        m_painter.setPen(QColor(90, 90, 90));
        // The problem number sits in the numberColumns squares to the left of the problem,
        // right-aligned with a 0.8 mm gap.
        m_painter.drawText(square(placed.row, placed.column - numberColumns, numberColumns)
                               .adjusted(0, 0, -0.8 * m_unit, 0),
                           Qt::AlignRight | Qt::AlignVCenter,
                           QStringLiteral("%1)").arg(placed.number));
        const QFont digit = sheetFont(12);
        const QFont carry = sheetFont(7);
        for (const GridMark &mark : placed.grid.marks) {
            const int row = placed.row + mark.row;
            const int column = placed.column + mark.column;
            // A rule is drawn along the top edge of its span's squares and appears on both passes.
            if (mark.kind == GridMark::Kind::Rule) {
                m_painter.setPen(QPen(givenColour, 0.35 * m_unit, Qt::SolidLine, Qt::FlatCap));
                const QRectF under = square(row, column, mark.span);
                m_painter.drawLine(under.topLeft(), under.topRight());
                continue;
            }
            // Answer marks are left out on the problems pass.
            if (mark.answer && !answers)
                continue;
            m_painter.setPen(mark.answer ? answerColour : givenColour);
            QRectF box = square(row, column);
            if (mark.kind == GridMark::Kind::Carry) {
                // Small, low in its square, just above the rule it is added under.
                m_painter.setFont(carry);
                box.setTop(box.center().y());
            } else {
                m_painter.setFont(digit);
            }
            m_painter.drawText(box, Qt::AlignCenter, QString(mark.text));
        }
    }

private:
    QPainter &m_painter;
    double m_unit;
};

QString kindWord(SheetKind kind)
{
    switch (kind) {
    case SheetKind::TwoRow: return PaperText::tr("zweireihig");
    case SheetKind::ThreeRow: return PaperText::tr("dreireihig");
    case SheetKind::OneRow: break;
    }
    return PaperText::tr("einreihig");
}

} // namespace

QString fileName(const SheetCode &code)
{
    return PaperText::tr("Rechenblatt-%1-%2.pdf").arg(kindWord(code.kind), code.text());
}

bool write(QIODevice &device, const SheetCode &code)
{
    QPdfWriter writer(&device);
    writer.setTitle(pageTitle(code.kind, SheetPass::Problems));
    writer.setCreator(QStringLiteral("Malrechnen"));
    writer.setResolution(600);
    // With zero margins, millimetre positions are measured from the paper's edge.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    // Dots per inch divided by 25.4 mm per inch gives device units per millimetre.
    const double unitsPerMm = writer.resolution() / 25.4;

    const QList<GridPage> pages =
        layOutPages(code.kind, sheetProblems(code), code.display, columns, rows);
    QPainter painter;
    // Fails before anything is drawn if the painter cannot start on the writer.
    if (!painter.begin(&writer))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    PagePainter page(painter, unitsPerMm);
    const QFont title = sheetFont(15, true);
    const QFont line = sheetFont(11);
    const QFont foot = sheetFont(9);
    bool first = true;
    for (const SheetPass pass : {SheetPass::Problems, SheetPass::Solutions}) {
        for (int p = 0; p < pages.size(); ++p) {
            // newPage() comes before every page except the very first; if it fails, write()
            // returns false.
            if (!first && !writer.newPage())
                return false;
            first = false;
            page.text(leftMm, 18, pageTitle(code.kind, pass), title);
            page.text(leftMm, 30, nameAndDateLine(), line);
            page.grid();
            for (const PlacedProblem &placed : pages.at(p))
                page.problem(placed, pass == SheetPass::Solutions);
            // Numbering restarts for the solutions pass, so each pass counts its pages from 1 to
            // pages.size().
            page.text(leftMm, 290, PaperText::tr("Seite %1 von %2").arg(p + 1).arg(pages.size()),
                      foot);
            // The sheet code ends at the grid's right edge, right-aligned on the same 290 mm
            // baseline as the page number.
            page.text(leftMm + columns * squareMm, 290,
                      PaperText::tr("Blatt-Code: %1").arg(code.text()), foot, true);
        }
    }
    // end() finishes the PDF, and its result becomes write()'s result.
    return painter.end();
}

} // namespace SquaredPaper
