/*
 * Shows one child's page to the teacher and puts the same page on paper. The constructor reads the
 * child's stored state and sittings from the room's store. It turns the statistics into report
 * lines and pictures, and lays out two PictureView widgets beside a read-only text. Each
 * PictureView holds only a drawing function, so screen and print share drawProgress and
 * drawFactsTable. drawProgress works in fixed design units and scales them as a whole into any
 * rectangle, and progressPoint repeats that mapping for single points. document() rebuilds the
 * printable form from the members on each call to print() or savePdf().
 */
#include "shell/class_child_page.h"

#include "seams/services.h"
#include "shell/class_printing.h"
#include "shell/class_room.h"
#include "training/report.h"
#include "training/session_statistics.h"
#include "worksheets/worksheet.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

#include <functional>

namespace {

// The plot's layout, in the units of its design size.
constexpr qreal plotLeft = 46;   // room for the per cent on the left
// Together with plotLeft these bound the plot: x runs from 46 to 404, and y from 34 (100 %) down
// to 178 (0 %). The dates sit below at 182 and the legend at 208, all inside the 440 by 240 design
// size.
constexpr qreal plotRight = 404; // and for the skills on the right
constexpr qreal plotTop = 34;
constexpr qreal plotBottom = 178;
constexpr qreal daysTop = 182;
constexpr qreal legendTop = 208;

// Blue serves both the per-cent line and the left scale labels. The bars' green has an alpha of
// 150, so the gridlines drawn before them still show through.
const QColor rightColour(40, 80, 160);
const QColor sureColour(56, 142, 60, 150);
const QColor axisColour(90, 90, 90);

QFont plotFont(int pixels, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

qreal slotWidth(int count)
{
    // Splits the plot's 358 units evenly among the sittings; 4 sittings give 89.5 each. A count of
    // zero is treated as one, so the division is never by zero.
    return (plotRight - plotLeft) / std::max(count, 1);
}

QPointF designPoint(int index, int count, qreal percent)
{
    // Each point sits at the centre of its slot, and the per cent, clamped to 0–100, maps linearly
    // from the bottom line up to the top. With 4 sittings, index 1 at 50 % gives x = 46 + 1.5 ×
    // 89.5 = 180.25 and y = 178 − 144 × 0.5 = 106.
    return QPointF(plotLeft + (index + 0.5) * slotWidth(count),
                   plotBottom - (plotBottom - plotTop) * std::clamp(percent, 0.0, 100.0) / 100);
}

qreal scaleInto(const QRectF &area)
{
    // Takes the smaller of the two ratios, so the whole design fits without distortion. An area of
    // 880 by 240 gives min(2, 1) = 1, leaving the extra width empty at the right.
    return std::min(area.width() / progressPlotSize.width(), area.height() / progressPlotSize.height());
}

QString day(qint64 msecs)
{
    // Formats the date in local time as day.month.year and drops the time of day.
    return QDateTime::fromMSecsSinceEpoch(msecs).date().toString(QStringLiteral("dd.MM.yyyy"));
}

// A picture on white, drawn by the function that prints it.
class PictureView final : public QWidget
{
public:
    // The picture never shrinks below 60 % of its design size and prefers the design size itself.
    // The 6-pixel margins keep the drawing off the widget's edge.
    PictureView(std::function<void(QPainter &, const QRectF &)> draw, QSizeF design, const QString &name,
                QWidget *parent)
        : QWidget(parent)
        , m_draw(std::move(draw))
        , m_design(design)
    {
        setObjectName(name);
        setAccessibleName(name);
        setAutoFillBackground(true);
        QPalette paper = palette();
        paper.setColor(QPalette::Window, Qt::white);
        setPalette(paper);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setContentsMargins(6, 6, 6, 6);
        setMinimumSize((design * 0.6).toSize());
    }

    QSize sizeHint() const override { return m_design.toSize(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Draws into the contents rectangle, inside the margins. The drawing function scales
        // itself to that rectangle, so resizing needs no other work.
        m_draw(painter, QRectF(contentsRect()));
    }

private:
    // Called on each repaint, so the picture shows the owner's data as it is at that moment.
    std::function<void(QPainter &, const QRectF &)> m_draw;
    QSizeF m_design;
};

} // namespace

// Applies the same translate-then-scale that drawProgress puts on its painter, so the returned
// point lands exactly on that sitting's drawn point.
QPointF progressPoint(const QRectF &area, int index, int count, qreal percent)
{
    return area.topLeft() + designPoint(index, count, percent) * scaleInto(area);
}

void drawProgress(QPainter &painter, const QRectF &area, const QList<SittingProgress> &sittings)
{
    // Paired with restore() on both exits, so the caller's painter gets back its transform, pen,
    // brush, font and hints.
    painter.save();
    const qreal scale = scaleInto(area);
    painter.translate(area.topLeft());
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    painter.setFont(plotFont(15, true));
    painter.setPen(QColor(0, 0, 96));
    painter.drawText(QRectF(0, 0, progressPlotSize.width(), 24), Qt::AlignLeft | Qt::AlignVCenter,
                     ClassChildPage::tr("Verlauf über die Sitzungen"));

    // The scales: per cent on the left, skills on the right, a faint line at each half.
    painter.setFont(plotFont(12));
    // Draws three gridlines at 0, 50 and 100 %, i.e. y = 178, 106 and 34, and only the bottom one
    // is dark as the axis. Each carries its per-cent label on the left and the matching share of
    // skillCount (0, half, all) on the right.
    for (int step = 0; step <= 2; ++step) {
        const qreal y = plotBottom - (plotBottom - plotTop) * step / 2;
        painter.setPen(QPen(step == 0 ? axisColour : QColor(215, 215, 215), 1));
        painter.drawLine(QPointF(plotLeft, y), QPointF(plotRight, y));
        painter.setPen(rightColour);
        painter.drawText(QRectF(0, y - 9, plotLeft - 4, 18), Qt::AlignRight | Qt::AlignVCenter,
                         ClassChildPage::tr("%1 %").arg(50 * step));
        painter.setPen(QColor(36, 100, 40));
        painter.drawText(QRectF(plotRight + 4, y - 9, progressPlotSize.width() - plotRight - 4, 18),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::number(skillCount * step / 2));
    }

    const int count = int(sittings.size());
    // With no sittings the scales are still drawn. The message box is centred at y = 106, right on
    // the 50 % gridline, so the white fill keeps that line from crossing the text.
    if (count == 0) {
        const QString none = ClassChildPage::tr("Noch keine Sitzung gespeichert.");
        QRectF box = QFontMetricsF(painter.font()).boundingRect(none).adjusted(-6, -3, 6, 3);
        box.moveCenter(QPointF((plotLeft + plotRight) / 2, (plotTop + plotBottom) / 2));
        painter.fillRect(box, Qt::white);
        painter.setPen(axisColour);
        painter.drawText(box, Qt::AlignCenter, none);
        painter.restore();
        return;
    }

    const qreal slot = slotWidth(count);
    // A bar takes 60 % of its slot but never more than 22 units. 4 sittings give a slot of 89.5
    // and bars of 22; 40 sittings give a slot of 8.95 and bars of about 5.4.
    const qreal bar = std::min(slot * 0.6, 22.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(sureColour);
    for (int i = 0; i < count; ++i) {
        // Multiplying by the plot height first keeps the ratio in floating point; skillsSure equal
        // to skillCount fills the full height.
        const qreal height = (plotBottom - plotTop) * sittings[i].skillsSure / skillCount;
        const qreal centre = plotLeft + (i + 0.5) * slot;
        painter.drawRect(QRectF(centre - bar / 2, plotBottom - height, bar, height));
    }

    // A sitting without a digit on its first try has no share: the line goes past it.
    QPainterPath line;
    QList<QPointF> points;
    for (int i = 0; i < count; ++i) {
        if (sittings[i].firstTries == 0)
            continue;
        // The 100.0 keeps the share in floating point, so 3 right of 4 first tries give 75 %. The
        // points are also collected for the dots.
        const QPointF p = designPoint(i, count, 100.0 * sittings[i].firstTriesRight / sittings[i].firstTries);
        if (points.isEmpty())
            line.moveTo(p);
        else
            line.lineTo(p);
        points << p;
    }
    // Without clearing the green brush, drawPath would fill the area the open path encloses.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(rightColour, 2));
    painter.drawPath(line);
    // Dots appear only while a slot is at least 6 units wide, which holds up to 59 sittings (358 /
    // 60 ≈ 5.97). They are drawn after the line so they sit on top of it.
    if (slot >= 6) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(rightColour);
        for (const QPointF &p : std::as_const(points))
            painter.drawEllipse(p, 3, 3);
    }

    painter.setPen(axisColour);
    painter.setFont(plotFont(12));
    const QRectF days(plotLeft, daysTop, plotRight - plotLeft, 18);
    // All three texts share one rectangle and differ only in alignment: the first day on the left,
    // the last day on the right when there is more than one sitting, and the count in the middle.
    painter.drawText(days, Qt::AlignLeft | Qt::AlignVCenter, day(sittings.first().startedMsecs));
    if (count > 1)
        painter.drawText(days, Qt::AlignRight | Qt::AlignVCenter, day(sittings.last().startedMsecs));
    painter.drawText(days, Qt::AlignHCenter | Qt::AlignVCenter,
                     count == 1 ? ClassChildPage::tr("1 Sitzung") : ClassChildPage::tr("%1 Sitzungen").arg(count));

    // The legend.
    const QFontMetricsF metrics(plotFont(12));
    // The legend runs left to right on a running x: a 14-unit swatch plus 5 units of gap, then the
    // text's measured width plus 14 before the next swatch. The metrics use the same 12-pixel font
    // the text is drawn in.
    qreal left = plotLeft;
    painter.setPen(Qt::NoPen);
    painter.setBrush(sureColour);
    painter.drawRect(QRectF(left, legendTop + 4, 14, 12));
    left += 19;
    painter.setPen(axisColour);
    const QString sure = ClassChildPage::tr("Fertigkeiten „sicher“ (rechts)");
    painter.drawText(QRectF(left, legendTop, metrics.horizontalAdvance(sure) + 2, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     sure);
    left += metrics.horizontalAdvance(sure) + 14;
    painter.setPen(QPen(rightColour, 2));
    painter.drawLine(QPointF(left, legendTop + 10), QPointF(left + 14, legendTop + 10));
    left += 19;
    painter.setPen(axisColour);
    const QString right = ClassChildPage::tr("erster Versuch richtig");
    painter.drawText(QRectF(left, legendTop, metrics.horizontalAdvance(right) + 2, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     right);
    painter.restore();
}

ClassChildPage::ClassChildPage(ClassRoom &room, Services &services, const ChildEntry &child, QWidget *parent)
    : QDialog(parent)
    , m_services(services)
    , m_child(child)
    , m_className(room.className())
{
    setObjectName(QStringLiteral("Kinderseite"));
    setWindowTitle(tr("%1 – Klasse %2").arg(child.name, m_className));

    // From the stored history, not from the run on screen: a child at the computer now is
    // read with everything it did a moment ago.
    Training training;
    // Without a store the training stays default-constructed and the sittings stay empty. The
    // report then comes from default statistics, and the plot shows its no-sitting state.
    if (ClassStore *store = room.store()) {
        store->childState(child.id, training);
        m_sittings = store->progress(child.id);
    }
    m_span = room.historySpan(child.id);
    const ReportHeading heading = reportHeading(training.statistics);
    m_total = heading.total;
    m_lines = reportLines(training.statistics);
    // The first report line carries the heading's "since" text, which is replaced by the room's
    // span of this child's history. The guard covers a report with no lines.
    if (!m_lines.isEmpty())
        m_lines.first().replace(heading.since, m_span);
    m_pictures = reportPictures(training.statistics);

    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(tr("%1 · Klasse %2").arg(child.name, m_className), this);
    title->setObjectName(QStringLiteral("Kopfzeile"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    title->setFont(bold);
    layout->addWidget(title);

    auto *body = new QHBoxLayout;
    auto *pictures = new QVBoxLayout;
    // The drawing lambdas capture this and read the members at paint time, and the views are
    // children of the page, so they never outlive it. The stretch factors follow the design sizes:
    // the two pictures share the height by their design heights, and the picture column and the
    // text share the width about 440 to 460.
    pictures->addWidget(new PictureView([this](QPainter &p, const QRectF &a) { drawProgress(p, a, m_sittings); },
                                        progressPlotSize, tr("Verlauf"), this),
                        int(progressPlotSize.height()));
    pictures->addWidget(new PictureView([this](QPainter &p, const QRectF &a) { drawFactsTable(p, a, m_pictures); },
                                        factsTableSize, tr("Einmaleins"), this),
                        int(factsTableSize.height()));
    body->addLayout(pictures, int(progressPlotSize.width()));
    auto *text = new QTextEdit(this);
    text->setObjectName(QStringLiteral("Auswertungstext"));
    text->setAccessibleName(tr("Auswertung"));
    text->setReadOnly(true);
    text->setAcceptRichText(false);
    text->setPlainText(m_lines.join(QLatin1Char('\n')));
    body->addWidget(text, 460);
    layout->addLayout(body, 1);

    auto *buttons = new QHBoxLayout;
    auto *print = new QPushButton(tr("Drucken"), this);
    print->setObjectName(QStringLiteral("Drucken"));
    connect(print, &QPushButton::clicked, this, &ClassChildPage::print);
    buttons->addWidget(print);
    auto *pdf = new QPushButton(tr("Als PDF speichern …"), this);
    pdf->setObjectName(QStringLiteral("PdfSpeichern"));
    connect(pdf, &QPushButton::clicked, this, &ClassChildPage::savePdf);
    buttons->addWidget(pdf);
    buttons->addStretch();
    auto *close = new QPushButton(tr("Schließen"), this);
    close->setObjectName(QStringLiteral("Schliessen"));
    connect(close, &QPushButton::clicked, this, &ClassChildPage::accept);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // Uses the parent's screen if there is one, else the primary screen. The size is at most 1000
    // by 720, and on smaller screens it leaves 40 by 60 pixels of room.
    const QRect screen = (parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen())
                             ->availableGeometry();
    resize(std::min(1000, screen.width() - 40), std::min(720, screen.height() - 60));
}

PrintDocument ClassChildPage::document() const
{
    PrintDocument document;
    document.name = tr("Malrechnen %1").arg(m_child.name);
    document.fontFamily = QString::fromUtf8(sheetFontFamily);
    document.pointSize = 11;
    // The heading and the pictures stand after the first block: a blank line at the top.
    document.blocks << QStringList{QString()};
    // The report's heading is drawn above; then a block per trainer, kept together.
    QStringList block;
    // Starts just after the first empty line, which ends the heading; if there is none, indexOf
    // gives −1, i starts at 0 and no block is made. Running on to i == size flushes the last
    // block. For example, lines A, B, "", C, D, "", E yield blocks ["", C, D] and ["", E].
    for (qsizetype i = m_lines.indexOf(QString()) + 1; i > 0 && i <= m_lines.size(); ++i) {
        if (i == m_lines.size() || m_lines.at(i).isEmpty()) {
            if (!block.isEmpty())
                document.blocks << (QStringList{QString()} + block);
            block.clear();
        } else {
            block << m_lines.at(i);
        }
    }
    // Copies are captured by value, so the document's drawing functions keep working after the
    // page is gone.
    const QList<SittingProgress> sittings = m_sittings;
    const ReportPictures pictures = m_pictures;
    document.pictures << classHeadingPicture(tr("%1 · Klasse %2").arg(m_child.name, m_className),
                                             tr("Auswertung %1 · %2").arg(m_span, m_total))
                      << PrintPicture{0, progressPlotSize * 0.9,
                                      [sittings](QPainter &painter, const QRectF &area) {
                                          drawProgress(painter, area, sittings);
                                      }}
                      << PrintPicture{0, factsTableSize * 0.9, [pictures](QPainter &painter, const QRectF &area) {
                                          drawFactsTable(painter, area, pictures);
                                      }};
    return document;
}

// Both build a fresh document on each click, from what the members hold at that moment.
void ClassChildPage::print()
{
    printForTeacher(m_services, tr("Seite des Kindes"), tr("Die Seite von %1").arg(m_child.name),
                    document());
}

void ClassChildPage::savePdf()
{
    savePdfForTeacher(m_services, tr("Seite des Kindes speichern"),
                      tr("Malrechnen %1.pdf").arg(m_child.name), document());
}
