/*
 * Test helpers that act on a trainer window and read it back, without going through its public
 * interface. TrainerProbe forwards to the window's own drop, cell table, session and focus marker.
 * The free functions turn control names into cells through that table and back, and build drops
 * either through the window's drop procedure or as Qt drag events. scriptProblem queues random
 * draws so that the next problem dealt is a chosen one. solveProblem ties fieldNames, cellOf,
 * expectedDigit and dropOnField together.
 */
#include "pupil_actions.h"

#include "scripted_random.h"

#include "trainers/common/digit_key.h"
#include "trainers/common/trainer_window.h"
#include "training/score.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>

#include <cmath>
#include <tuple>

// What the tests read off a trainer window; the window has no public face for it.
class TrainerProbe
{
public:
    // Each member hands one window member to the tests unchanged, so the helpers below see exactly
    // what the window uses.
    static TrainerWindow::DropResult drop(TrainerWindow *window, const Cell &cell, std::optional<int> digit)
    {
        return window->drop(cell, digit);
    }
    static const CellTable &table(const TrainerWindow *window) { return window->m_table; }
    static bool hasExercise(const TrainerWindow *window) { return window->m_session.hasExercise(); }
    static QList<Cell> frameCells(const TrainerWindow *window) { return window->frameCells(); }
    static QWidget *marked(const TrainerWindow *window) { return window->m_focus.marked(); }
};

TrainerWindow::DropResult dropOnField(TrainerWindow *window, const QString &field, std::optional<QChar> digit)
{
    const std::optional<Cell> cell = cellOf(window, field);
    // An unknown control name is refused here, before the window is touched.
    if (!cell)
        return TrainerWindow::DropResult::Refused;
    // A missing character or a non-digit both become nullopt, which the window takes as a drop of
    // something other than a digit key.
    return TrainerProbe::drop(window, *cell,
                              digit && digit->isDigit() ? std::optional<int>(digit->digitValue()) : std::nullopt);
}

std::optional<Cell> cellOf(const TrainerWindow *window, const QString &name)
{
    return cellNamed(TrainerProbe::table(window), name);
}

QString nameOf(const TrainerWindow *window, const Cell &cell)
{
    return nameOfCell(TrainerProbe::table(window), cell);
}

QStringList fieldNames(const TrainerWindow *window)
{
    QStringList names;
    // Without an exercise, exercise() is never called and the list stays empty.
    if (!TrainerProbe::hasExercise(window))
        return names;
    for (const Cell &field : window->exercise().fields())
        names << nameOf(window, field);
    return names;
}

QStringList focusOrder(const TrainerWindow *window)
{
    QStringList order;
    for (const Cell &cell : TrainerProbe::frameCells(window))
        order << nameOf(window, cell);
    return order;
}

QString markedField(const TrainerWindow *window)
{
    const QWidget *marked = TrainerProbe::marked(window);
    return marked ? marked->objectName() : QString();
}

void scriptProblem(ScriptedRandom &random, WindowId trainer, const QString &problem)
{
    const QStringList numbers = problem.split(QStringLiteral(" · "));
    // digit(n, i) is the i-th character of the n-th factor; for "8337 · 3", digit(0, 1) is 3 and
    // digit(1, 0) is 3.
    const auto digit = [&](int number, int i) { return numbers.at(number).at(i).digitValue(); };
    if (trainer == WindowId::OneRow) {
        // Five draws in order: the four multiplicand digits, then the one multiplier digit.
        for (auto [value, n, k] : {std::tuple{digit(0, 0), 9, 1}, {digit(0, 1), 10, 0}, {digit(0, 2), 10, 0},
                                   {digit(0, 3), 9, 1}, {digit(1, 0), 8, 2}})
            random.pushInt(value, n, k);
        return;
    }
    for (auto [value, n, k] : {std::tuple{digit(0, 0), 5, 5}, {digit(0, 1), 10, 0}, {digit(0, 2), 10, 0},
                               {digit(0, 3), 4, 1}})
        random.pushInt(value, n, k);
    // One draw per multiplier digit, so "6423 · 857" pushes 4 + 3 = 7 values in all.
    for (int i = 0; i < numbers.at(1).size(); ++i)
        random.pushInt(digit(1, i), 8, 2);
}

void deliverDrop(QWidget *field, const QMimeData *data)
{
    const QPointF centre = QRectF(field->rect()).center();
    // Drag-enter goes first, as in a real drag; the processEvents below runs the check the drop
    // queued.
    QDragEnterEvent enter(centre.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &enter);
    QDropEvent drop(centre, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &drop);
    QCoreApplication::processEvents();
}

void dropKey(QWidget *field, QChar digit)
{
    const auto data = digitMimeData(digit);
    deliverDrop(field, data.get());
}

QString expectedDigit(const TrainerWindow *window, const QString &name)
{
    const std::optional<Cell> cell = cellOf(window, name);
    return cell ? QString::number(window->exercise().expectedDigit(*cell)) : QString();
}

QString shownDigit(const TrainerWindow *window, const QString &name)
{
    const std::optional<Cell> cell = cellOf(window, name);
    const std::optional<int> digit = cell ? window->exercise().shownDigit(*cell) : std::nullopt;
    return digit ? QString::number(*digit) : QString();
}

int solveProblem(TrainerWindow *window)
{
    int drops = 0;
    for (const QString &field : fieldNames(window)) {
        const std::optional<Cell> cell = cellOf(window, field);
        // Skips hidden fields and fields that already hold a digit. The cell is taken as valid
        // because each name comes from fieldNames.
        if (!window->exercise().isShown(*cell) || window->exercise().shownDigit(*cell))
            continue;
        ++drops;
        // The expected digit is a single character. The loop stops at Solved, so the solving drop
        // is counted and nothing is dropped after it.
        if (dropOnField(window, field, expectedDigit(window, field).at(0)) == TrainerWindow::DropResult::Solved)
            break;
    }
    return drops;
}

int markerSteps(const QWidget *window)
{
    const QWidget *marker = window->findChild<QWidget *>(QStringLiteral("Bild1"));
    const QWidget *track = window->findChild<QWidget *>(QStringLiteral("progressTrack"));
    // Both distances are measured from the bottom edges. With a track of 200 and a marker of 20,
    // the span is 180, and a climb of 90 gives half of Score::problemsPerMemory, rounded.
    const double climbed = track->geometry().bottom() - marker->geometry().bottom();
    const double span = track->height() - marker->height();
    return int(std::lround(climbed / span * Score::problemsPerMemory));
}
