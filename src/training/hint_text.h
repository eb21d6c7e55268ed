#pragma once

#include "training/hint_step.h"

#include <QList>
#include <QString>

// A hint line and the cells of the problem that its step uses (to highlight them).
struct Hint
{
    QString text;
    QList<Cell> cells;
};

// The line the pupil reads for a step: one German template per kind of step and level,
// through tr(), with the step's digits filled in ("Zehnerspalte: Rechne 4 · 7 und zähle den
// Übertrag 2 dazu.", "4 · 7 = 28, 28 + 2 = 30: schreibe 0, merke 3."), and the error kind
// asked about after it.
QString hintText(const HintStep &step);
Hint hintOf(const HintStep &step);
// The hint on a field as hintStep picks it, rendered.
Hint hintFor(const Exercise &exercise, const Cell &cell, HintLevel level,
             std::optional<ErrorKind> question = std::nullopt);

// Once the Überschlag stands: "Das Ergebnis muss ungefähr 210 000 sein."
QString estimateNotice(const WrittenMultiplication &written);

// "Einerspalte", "Zehnerspalte", ... "Millionenspalte".
QString columnName(int place);
// "Einer", "Zehner", ... "Millionen": the place of a digit, as "Einerstelle" and "Einerspalte"
// begin.
QString placeWord(int place);
// "Einerstelle", "Zehnerstelle", ...
QString placeName(int place);
// "6 722", "210 000": a number as the hints write it, its places in threes from the ones.
QString groupedNumber(qint64 value);
