#pragma once

#include <QChar>
#include <QString>

#include "seams/navigator.h"
#include "trainers/common/trainer_window.h"

#include <QStringList>

#include <optional>

class QMimeData;
class QWidget;
class ScriptedRandom;

// What a pupil does to a trainer window, for widget tests and benchmarks.

// A drop on the control `field`, as the pupil's drag, tap or key would make it: through the
// window's own drop procedure. `digit` is nothing (or no digit) for a drop of anything but
// a digit key.
TrainerWindow::DropResult dropOnField(TrainerWindow *window, const QString &field, std::optional<QChar> digit);
// The cell a control of the problem on screen shows, by the control's name, and back.
std::optional<Cell> cellOf(const TrainerWindow *window, const QString &name);
QString nameOf(const TrainerWindow *window, const Cell &cell);
// The fields of the problem on screen in written order, by name.
QStringList fieldNames(const TrainerWindow *window);
// The fields a pupil fills, in written order: shown, not given by the problem, and no
// carry box whose carry is 0. The frame, Tab and the arrow keys go through these only.
QStringList focusOrder(const TrainerWindow *window);
// The field the orange frame stands on, where the next digit goes: the first field of a
// new problem, after a right digit the next empty field in written order, after a wrong
// one the field that refused it. The keyboard focus goes with it.
QString markedField(const TrainerWindow *window);

// The draws that deal `problem` ("8337 · 3", "6423 · 857") as the next single or gap problem
// of `trainer`: a one-row problem by a one-digit multiplier, or a row trainer's (the
// multiplicand's ones 1..4).
void scriptProblem(ScriptedRandom &random, WindowId trainer, const QString &problem);

// A drop as the toolkit delivers it at the end of a drag, with whatever data it carries:
// drag-enter and drop at the field's centre; then the check the drop queues runs.
void deliverDrop(QWidget *field, const QMimeData *data);
// A digit key dragged onto a field.
void dropKey(QWidget *field, QChar digit);

// The digit the problem on screen expects on the control `name` as the fields stand now,
// as text; empty for a control that shows no cell.
QString expectedDigit(const TrainerWindow *window, const QString &name);
// The digit the problem on screen has on the control `name` (given or written), as text;
// empty for an empty field.
QString shownDigit(const TrainerWindow *window, const QString &name);
// Drops the right digit on every shown empty field in written order until the problem is
// solved; returns the number of drops.
int solveProblem(TrainerWindow *window);

// How far the progress marker has climbed its track, in solved problems: 0 at the bottom,
// Score::problemsPerMemory at the top.
int markerSteps(const QWidget *window);
