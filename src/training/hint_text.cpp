/*
 * Turns a HintStep into the German line the pupil reads. withoutQuestion picks one tr() template
 * by kind and level and fills in the step's numbers. hintText then adds the question about an
 * error kind when the step has one. hintOf pairs that text with the step's cells for highlighting,
 * and hintFor first asks hintStep for the step, so hintStep decides what a hint says and the code
 * here decides how it reads. placeWord, columnName, placeName and groupedNumber are the shared
 * pieces the templates are built from.
 */
#include "training/hint_text.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Gives tr() the context "HintText". placeWord marks its words under that same context, so the
// translations of both are found together.
class HintText
{
    Q_DECLARE_TR_FUNCTIONS(HintText)
};

using Kind = HintStep::Kind;

QString n(qint64 value)
{
    return QString::number(value);
}

// How a hint names the column it works in: a carry box stands over the column after it,
// so its hint says where the carry comes from.
QString columnLabel(const HintStep &step)
{
    // With carryBox set, column 1 reads "Übertrag aus der Zehnerspalte"; without it, the label is
    // just "Zehnerspalte".
    return step.carryBox ? HintText::tr("Übertrag aus der %1").arg(columnName(step.column)) : columnName(step.column);
}

// "des 1. Teilprodukts": the line a blank stands in.
QString lineName(const HintStep &step)
{
    switch (step.blankLine) {
    case HintStep::Line::Multiplicand: return HintText::tr("der ersten Zahl");
    case HintStep::Line::Multiplier: return HintText::tr("der zweiten Zahl");
    // blank.row counts partial products from 0, so row 0 is named "des 1. Teilprodukts".
    case HintStep::Line::PartialProduct: return HintText::tr("des %1. Teilprodukts").arg(step.blank.row + 1);
    case HintStep::Line::Result: return HintText::tr("des Ergebnisses");
    case HintStep::Line::Carries: return HintText::tr("der Überträge");
    case HintStep::Line::Estimate: return HintText::tr("des Überschlags");
    }
    return QString();
}

// "4 · 7 = 28" or "4 · 7 = 28, 28 + 2 = 30"
QString productSum(const HintStep &step)
{
    // The plain product is worked out here, because value already holds product plus carry. With x
    // 4, m 7 and c 2, the line shows the product 28 and then 28 + 2 = 30; with c 0 the second sum
    // is left out.
    const int product = step.x * step.m;
    if (step.c > 0)
        return HintText::tr("%1 · %2 = %3, %3 + %4 = %5").arg(n(step.x), n(step.m), n(product), n(step.c), n(step.value));
    return HintText::tr("%1 · %2 = %3").arg(n(step.x), n(step.m), n(product));
}

// "…: schreibe 0, merke 3." or, where the whole value is written, "…: schreibe 21.". On a
// carry box the carry is said even when it is 0.
QString writeAndKeep(const QString &sum, const HintStep &step)
{
    // The value is written as it stands for a last column (whole) or for a one-digit value outside
    // a carry box; otherwise it is split into its last digit and its tens. Value 30 gives
    // "schreibe 0, merke 3", and on a carry box value 7 gives "schreibe 7, merke 0".
    if (step.whole || (step.value < 10 && !step.carryBox))
        return HintText::tr("%1: schreibe %2.").arg(sum, n(step.value));
    return HintText::tr("%1: schreibe %2, merke %3.").arg(sum, n(step.value % 10), n(step.value / 10));
}

// Said on a carry: true whether the column makes 10 or more or not, so it gives away no
// more than the step.
QString keepTheTens()
{
    return HintText::tr("Der Zehner ist der Übertrag, unter 10 ist er 0.");
}

QString timesFact(const HintStep &step)
{
    if (step.level == HintLevel::Worked)
        return writeAndKeep(productSum(step), step);
    // At Step level only the multiplication and the carry to add are named, never the result; the
    // result is kept for the Worked level.
    QString text = step.c > 0 ? HintText::tr("%1: Rechne %2 · %3 und zähle den Übertrag %4 dazu.")
                                    .arg(columnLabel(step), n(step.x), n(step.m), n(step.c))
                              : HintText::tr("%1: Rechne %2 · %3.").arg(columnLabel(step), n(step.x), n(step.m));
    if (step.carryBox)
        text += QLatin1Char(' ') + keepTheTens();
    else if (step.tensToFront)
        text += QLatin1Char(' ') + HintText::tr("Der Zehner kommt nach vorn.");
    return text;
}

QString sumColumn(const HintStep &step)
{
    const QString label = columnLabel(step);
    QStringList digits;
    for (int addend : step.addends)
        digits << n(addend);
    if (step.level == HintLevel::Worked) {
        // The digits written over the column and the carry that comes in, added up in one go.
        QStringList terms = digits;
        if (step.c > 0)
            terms << n(step.c);
        QString sum;
        // With two or more terms the sum is written out: addends 3 and 5 with carry 1 and value 9
        // give "3 + 5 + 1 = 9". A single term, or none, would read "a = a", so the line names only
        // the carry or the value instead.
        if (terms.size() > 1)
            sum = HintText::tr("%1: %2 = %3").arg(label, terms.join(QStringLiteral(" + ")), n(step.value));
        else if (step.c > 0)
            sum = HintText::tr("Nur der Übertrag %1").arg(step.c);
        else
            sum = HintText::tr("Nur die %1").arg(step.value);
        return writeAndKeep(sum, step);
    }
    QString text;
    // Step level picks one of four wordings, by how many digits stand over the column and whether
    // a carry comes in. With no digits, or with one digit and no carry, no number is named at all.
    if (step.addends.isEmpty()) {
        text = HintText::tr("%1: Hier kommt nur der Übertrag an.").arg(label);
    } else if (step.addends.size() == 1 && step.c == 0) {
        text = HintText::tr("%1: Hier steht nur eine Ziffer darüber.").arg(label);
    } else if (step.addends.size() == 1) {
        text = step.carryOverRule
                   ? HintText::tr("%1: Nimm die %2 und zähle den Übertrag %3 über dem Strich dazu.")
                   : HintText::tr("%1: Nimm die %2 und zähle den Übertrag %3 dazu.");
        text = text.arg(label, digits.first(), n(step.c));
    } else {
        const QString added = digits.join(QStringLiteral(" + "));
        if (step.c == 0)
            text = HintText::tr("%1: Addiere %2.").arg(label, added);
        else if (step.carryOverRule)
            text = HintText::tr("%1: Addiere %2 und zähle den Übertrag %3 über dem Strich dazu.").arg(label, added, n(step.c));
        else
            text = HintText::tr("%1: Addiere %2 und zähle den Übertrag %3 dazu.").arg(label, added, n(step.c));
    }
    if (step.tensAreCarry)
        text += QLatin1Char(' ') + keepTheTens();
    return text;
}

QString missingFactor(const HintStep &step)
{
    // Worked level runs the column forwards with the missing digit as x (4 · 7 = 28, 28 + 2 = 30)
    // and then names x. Step level asks backwards: with whole set it compares against the column's
    // full value, otherwise only against its last digit, as in "Welche Ziffer mal 7 plus 2 endet
    // auf 0?".
    if (step.level == HintLevel::Worked)
        return HintText::tr("%1: die Ziffer ist %2.").arg(productSum(step), n(step.x));
    const QString column = columnName(step.column);
    if (step.whole) {
        return step.c > 0 ? HintText::tr("%1: Welche Ziffer mal %2 plus %3 ergibt %4?")
                                .arg(column, n(step.known), n(step.c), n(step.value))
                          : HintText::tr("%1: Welche Ziffer mal %2 ergibt %3?").arg(column, n(step.known), n(step.value));
    }
    return step.c > 0 ? HintText::tr("%1: Welche Ziffer mal %2 plus %3 endet auf %4?")
                            .arg(column, n(step.known), n(step.c), n(step.digit))
                      : HintText::tr("%1: Welche Ziffer mal %2 endet auf %3?").arg(column, n(step.known), n(step.digit));
}

QString rounding(const HintStep &step)
{
    if (step.level == HintLevel::Step)
        return HintText::tr("Überschlag: Runde %1 auf volle %2. Schau auf die %3: ab 5 rundest du auf.")
            .arg(groupedNumber(step.operand), placeWord(step.roundingPlace), placeWord(step.roundingPlace - 1));
    // The digit one place below the rounding place decides, and 5 or more rounds up. Take 6 722
    // rounded to place 2, with deciding digit 2: the line reads "An der Zehnerstelle von 6 722
    // steht 2, also rundest du ab: 6 700."
    const QString text = step.deciding >= 5 ? HintText::tr("An der %1 von %2 steht %3, also rundest du auf: %4.")
                                            : HintText::tr("An der %1 von %2 steht %3, also rundest du ab: %4.");
    return text.arg(placeName(step.roundingPlace - 1), groupedNumber(step.operand), n(step.deciding),
                    groupedNumber(step.rounded));
}

QString withoutQuestion(const HintStep &step)
{
    const bool worked = step.level == HintLevel::Worked;
    switch (step.kind) {
    case Kind::FindBlank:
        return HintText::tr("%1: Finde zuerst die Ziffer %2 in der %3.")
            .arg(columnLabel(step), lineName(step), placeName(step.blank.place));
    case Kind::OwnDigit: return HintText::tr("Die Ziffer ist %1.").arg(step.digit);
    case Kind::EndsInZero: return HintText::tr("Die Zahl endet auf Null.");
    case Kind::Zero:
        // Step level sets the row's multiplier with its zeros against m, as in "mal 40, nicht mal
        // 4". Worked level says only that a 0 is written.
        return worked ? HintText::tr("Du rechnest mal %1: schreibe 0.").arg(step.rowMultiplier)
                      : HintText::tr("%1: Du rechnest mal %2, nicht mal %3.")
                            .arg(columnLabel(step), n(step.rowMultiplier), n(step.m));
    case Kind::TimesFact: return timesFact(step);
    case Kind::SumColumn: return sumColumn(step);
    case Kind::MissingFactor: return missingFactor(step);
    case Kind::Rounding: return rounding(step);
    case Kind::RoundFirst:
        return HintText::tr("Überschlag: Runde %1 auf volle %2 zuerst.")
            .arg(groupedNumber(step.operand), placeWord(step.roundingPlace));
    case Kind::EstimateProduct:
        // leadingA · leadingB is multiplied here, while the estimate comes from the step. Leading
        // digits 7 and 3 with estimate 210 000 read "7 · 3 = 21, dann die Nullen: 210 000."
        return worked ? HintText::tr("%1 · %2 = %3, dann die Nullen: %4.")
                            .arg(n(step.leadingA), n(step.leadingB), n(step.leadingA * step.leadingB),
                                 groupedNumber(step.estimate))
                      : HintText::tr("Überschlag: Rechne %1 · %2 und hänge die Nullen beider Zahlen an.")
                            .arg(n(step.leadingA), n(step.leadingB));
    }
    return QString();
}

} // namespace

QString hintText(const HintStep &step)
{
    QString text = withoutQuestion(step);
    if (step.question)
        text += QLatin1Char(' ') + errorKindQuestion(*step.question);
    return text;
}

Hint hintOf(const HintStep &step)
{
    return {hintText(step), step.cells};
}

Hint hintFor(const Exercise &exercise, const Cell &cell, HintLevel level, std::optional<ErrorKind> question)
{
    return hintOf(hintStep(exercise, cell, level, question));
}

QString estimateNotice(const WrittenMultiplication &written)
{
    return HintText::tr("Das Ergebnis muss ungefähr %1 sein.").arg(groupedNumber(written.estimate()));
}

QString placeWord(int place)
{
    // QT_TRANSLATE_NOOP only marks the words for extraction under "HintText"; tr() translates them
    // when they are looked up. Places 0 to 6 have a word, and any other place yields an empty
    // string, which columnName and placeName pass on unchanged.
    static const char *const words[] = {
        QT_TRANSLATE_NOOP("HintText", "Einer"),         QT_TRANSLATE_NOOP("HintText", "Zehner"),
        QT_TRANSLATE_NOOP("HintText", "Hunderter"),     QT_TRANSLATE_NOOP("HintText", "Tausender"),
        QT_TRANSLATE_NOOP("HintText", "Zehntausender"), QT_TRANSLATE_NOOP("HintText", "Hunderttausender"),
        QT_TRANSLATE_NOOP("HintText", "Millionen")};
    return place >= 0 && place < 7 ? HintText::tr(words[place]) : QString();
}

QString columnName(int place)
{
    const QString word = placeWord(place);
    return word.isEmpty() ? word : HintText::tr("%1spalte").arg(word);
}

QString placeName(int place)
{
    const QString word = placeWord(place);
    return word.isEmpty() ? word : HintText::tr("%1stelle").arg(word);
}

QString groupedNumber(qint64 value)
{
    QString digits = QString::number(value);
    // Inserts a space every three digits, counting from the ones. 210000 has six digits, so a
    // space goes in at 3 and the loop stops at 0, giving "210 000"; 6722 gets its space at 1.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(' '));
    return digits;
}
