#pragma once

#include "seams/printer.h"
#include "shell/report_pictures.h"
#include "store/class_store.h"

#include <QDialog>
#include <QSizeF>
#include <QStringList>

class ClassRoom;
class QPainter;
struct Services;

// The progress plot is drawn for this size; drawn into another rectangle it scales as a whole
// and stands at the rectangle's top left.
inline constexpr QSizeF progressPlotSize(440, 240);

// A child's sittings side by side, oldest first: a bar for its skills "sicher" when the
// sitting ended (the scale on the right), a line through the share of the digits right on
// their first try (the scale on the left, in per cent); the first and the last day below.
void drawProgress(QPainter &painter, const QRectF &area, const QList<SittingProgress> &sittings);
// Where the point of sitting `index` (of `count`) stands for `percent` in the plot drawn
// into `area`.
QPointF progressPoint(const QRectF &area, int index, int count, qreal percent);

// A child's page, for the teacher behind the PIN: its report read from its whole history
// (the days it covers in the heading), its times-table facts and the plot of its progress
// over the sittings. "Drucken" and "Als PDF speichern …" put it on paper with a name and
// date line.
class ClassChildPage : public QDialog
{
    Q_OBJECT
public:
    ClassChildPage(ClassRoom &room, Services &services, const ChildEntry &child, QWidget *parent = nullptr);

    QStringList reportText() const { return m_lines; }
    const QList<SittingProgress> &sittings() const { return m_sittings; }
    PrintDocument document() const;
    void print();
    void savePdf();

private:
    Services &m_services;
    ChildEntry m_child;
    QString m_className;
    QString m_span;
    QString m_total;
    QStringList m_lines;
    ReportPictures m_pictures;
    QList<SittingProgress> m_sittings;
};
