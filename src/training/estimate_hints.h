#pragma once

#include "training/hint_step.h"

class Exercise;

// The hint step on a digit of the Überschlag, as hintStep gives it for the written
// multiplication. On a rounded operand, how to round it (Rounding: the place it is rounded
// to and the digit that decides); on the estimate, how to multiply the rounded operands
// (EstimateProduct: their leading digits, then the zeros of both). The estimate needs the
// rounded operands on screen: while one is a blank, the step sends the pupil to round it
// first (RoundFirst).
HintStep estimateHintStep(const Exercise &exercise, const Cell &cell, HintLevel level);
