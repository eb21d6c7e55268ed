#pragma once

#include "seams/printer.h"
#include "store/class_store.h"
#include "training/knowledge_tracing.h"
#include "training/skills.h"

#include <QColor>
#include <QDialog>
#include <QStringList>

#include <array>

class ClassRoom;
class QPainter;
class QTableWidget;
struct Services;

// One child's row of the overview, as the table shows it and the printout draws it.
struct OverviewRow
{
    ChildEntry child;
    QString lastPractised;
    QString solvedThisWeek;
    std::array<SkillState, methodSkillCount> steps{};
    QString factsSure;
    QString striking;
};

// The printed table is drawn for this width, a heading row and each child's row this high.
inline constexpr qreal overviewTableWidth = 880;
inline constexpr qreal overviewHeaderHeight = 52;
inline constexpr qreal overviewRowHeight = 22;
// The rows `first` to `first + count - 1` under the heading row, scaled as a whole into `area`.
void drawOverviewTable(QPainter &painter, const QRectF &area, const QList<OverviewRow> &rows, int first, int count);

// The class at a glance, for the teacher (behind the PIN): one row a child, with when it
// last practised, the problems it solved this week, the steps of the method in the report's
// colours and words, the times-table facts it knows for sure and what stands out in its
// errors. Saved as CSV for a spreadsheet, printed or saved as PDF with a name and date line;
// a child's row opens its page.
class ClassOverview : public QDialog
{
    Q_OBJECT
public:
    ClassOverview(ClassRoom &room, Services &services, QWidget *parent = nullptr);

    // The table as CSV (";" between the cells, as German spreadsheets read it).
    QString csv() const;
    void saveCsv();
    const QList<OverviewRow> &rows() const { return m_rows; }
    // The table on paper: the heading, then the children, as many a page as fit.
    PrintDocument document() const;
    void print();
    void savePdf();
    // The page of the child in `row`.
    void showChild(int row);

private:
    void fill();

    ClassRoom &m_room;
    Services &m_services;
    QString m_className;
    QTableWidget *m_table;
    QList<OverviewRow> m_rows;
};
