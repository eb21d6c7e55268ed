#pragma once

#include "training/diagnosis.h"

#include <QList>

#include <optional>

class Exercise;

// How much a hint gives away: the step without its answer after a first wrong digit on a
// field, the step worked out after a second one on the same field.
enum class HintLevel { Step, Worked };

// What a hint on a field says, as data: which step, in which column, with which digits.
// hint_text.h turns it into the line the pupil reads. Only digits the pupil can see appear
// in it; where the step needs a blank, the step is FindBlank and names that blank.
struct HintStep
{
    enum class Kind {
        FindBlank,       // a digit the step needs is a blank: find `blank` first
        OwnDigit,        // the digit itself, `digit`
        EndsInZero,      // a zero the multiplier is written with
        Zero,            // a zero a partial product ends in: worked with `rowMultiplier`, not `m`
        TimesFact,       // a column of a partial product: x · m + c = value
        SumColumn,       // a column of the addition: `addends` + c = value
        MissingFactor,   // an operand digit of a gap problem, its column worked backwards
        Rounding,        // a rounded operand of the Überschlag
        RoundFirst,      // the estimate needs a rounded operand that is still a blank
        EstimateProduct, // the estimate: leadingA · leadingB, then the zeros of both
    };
    // Which line of the problem a blank stands in, as the hint names it.
    enum class Line { Multiplicand, Multiplier, PartialProduct, Result, Carries, Estimate };

    Kind kind = Kind::OwnDigit;
    HintLevel level = HintLevel::Step;

    // The place of the column worked; a field that is a carry box stands over the column
    // after it, and its hint says which column its carry comes from.
    int column = 0;
    bool carryBox = false;

    // A multiplication x · m + c = value; for MissingFactor `known` is the factor on screen
    // and `digit` what the column ends in.
    int x = 0, m = 0, c = 0, value = 0;
    int known = 0;
    int digit = 0;
    // SumColumn: the digits written over the column, in order, and whether the carry c
    // stands in its box over the rule (else the pupil keeps it in mind).
    QList<int> addends;
    bool carryOverRule = false;
    // The last column of a partial product or of the sum: its whole value is written. For
    // MissingFactor: the column's whole value stands on screen, not only its last digit.
    bool whole = false;
    // TimesFact on a partial product's leading digit: the tens come to the front.
    bool tensToFront = false;
    // SumColumn on a carry of the addition: the tens are the carry.
    bool tensAreCarry = false;

    // Zero: the row's multiplier with its zeros ("40").
    qint64 rowMultiplier = 0;

    // FindBlank: the blank to find first, and the line it stands in (`blank.row` numbers
    // a partial product).
    Cell blank;
    Line blankLine = Line::Result;

    // Rounding, RoundFirst: the operand, the place it is rounded to, the digit one place
    // lower that decides, and the result.
    qint64 operand = 0;
    int roundingPlace = 0;
    int deciding = 0;
    qint64 rounded = 0;
    // EstimateProduct: the leading digits of the rounded operands and the estimate.
    qint64 leadingA = 0, leadingB = 0;
    qint64 estimate = 0;

    // The kind of error the pupil is asked about after the step.
    std::optional<ErrorKind> question;
    // The cells of the problem the step uses, to highlight.
    QList<Cell> cells;
};

// The hint step on a field of the exercise as it stands after a wrong digit (the field
// empty). `question`: the error kind to ask about (Step level only).
//
// At Step level: the column and its step without the answer; for a missing operand digit
// of a gap problem the step worked backwards. Flush, the zeros of the partial products are
// added with the other digits of their column. At Worked level: the step worked out; on a
// carry box it ends with the carry, 0 included. A given digit of a gap problem that a wrong
// drop knocked out and whose step needs a blank gets its digit back, so knocked-out digits
// that need each other never send the pupil round in a circle.
HintStep hintStep(const Exercise &exercise, const Cell &cell, HintLevel level,
                  std::optional<ErrorKind> question = std::nullopt);
