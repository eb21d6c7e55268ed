#pragma once

// The steps of the written method the program follows for each child, besides the
// times-table facts. A new skill is one line here and one in methodSkillTable (skills.cpp),
// and the steps that use it in skillsOfStep().
enum class MethodSkill {
    Carrying,        // the carry of a product row: added to the next column, written as its tens
    CarryIntoZero,   // a carry that comes into a zero of the multiplicand
    PartialPlace,    // a partial product in its place: its zeros, or the staircase
    Addition,        // adding the partial products with the carries of the addition
    AdditionCarries, // the carry boxes of the addition
    Estimate,        // the Überschlag: rounding the operands and multiplying the rounded ones
};
constexpr int methodSkillCount = 6;
