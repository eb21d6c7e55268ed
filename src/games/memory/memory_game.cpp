/*
 * Keeps the Memory rules in two strings and a few integers. The board holds the hidden digit of
 * each field, the open state marks fields still in play with '1', and first and second are the
 * fields uncovered in the current turn. The board is dealt on the first click after a reset, and a
 * click may first cover the last turn's unequal pair before showing the new field. saved() writes
 * these values as colon-separated text, and restore() takes such text only when it describes a
 * consistent unfinished game.
 */
#include "games/memory/memory_game.h"

#include "seams/random_source.h"

#include <QList>

#include <algorithm>

namespace {

// The 18 hidden digits in sorted order; restore() compares a sorted saved board with it.
const QString pairSource = QStringLiteral("112233445566778899");

constexpr char savedVersion = '1';

} // namespace

MemoryGame::MemoryGame(RandomSource &random)
    : m_random(&random)
{
}

QString MemoryGame::pairText(int digit)
{
    return QStringLiteral("%1 * %2").arg(digit).arg(10 - digit);
}

QString MemoryGame::caption(int k) const
{
    return m_shown[k - 1] ? pairText(digitAt(k)) : QString();
}

void MemoryGame::DealBoard()
{
    // '0' marks an empty field during dealing; the source holds no 0, so it never clashes with a
    // dealt digit.
    QString board(fieldCount, QLatin1Char('0'));
    for (int i = 0; i < fieldCount; ++i) {
        int p = 0;
        // Redraws until the field is empty, so each source digit lands in a field of its own.
        do {
            p = drawInt(*m_random, fieldCount, 1);
        } while (board.at(p - 1) != QLatin1Char('0'));
        board[p - 1] = pairSource.at(i);
    }
    m_board = board;
    m_open = QString(fieldCount, QLatin1Char('1'));
    m_dealt = true;
    m_first = 0;
    m_second = 0;
}

MemoryGame::Outcome MemoryGame::HandleFieldClick(int k)
{
    m_lastClicked = k;
    if (!m_dealt)
        DealBoard();
    if (m_open.at(k - 1) == QLatin1Char('0'))
        return Outcome::Ignored;
    // A click after a two-field turn first covers that pair before showing the new field.
    if (m_first != 0 && m_second != 0)
        CoverPair();

    m_shown[k - 1] = true;
    if (m_first == 0)
        m_first = k;
    else if (m_second == 0)
        m_second = k;

    // Clicking the single uncovered field again: it stays shown and the turn keeps only one field.
    if (m_second == m_first) {
        m_second = 0;
        return Outcome::Ignored;
    }
    if (m_second == 0 || digitAt(m_first) != digitAt(m_second))
        return Outcome::Uncovered;

    m_open[m_first - 1] = QLatin1Char('0');
    m_open[m_second - 1] = QLatin1Char('0');
    MarkPair();
    return m_open == QString(fieldCount, QLatin1Char('0')) ? Outcome::Won : Outcome::Matched;
}

void MemoryGame::CoverPair()
{
    if (m_first == m_second) {
        m_second = 0;
        m_lastClicked = m_first;
    } else if (m_open.at(m_first - 1) == QLatin1Char('1') || m_open.at(m_second - 1) == QLatin1Char('1')) {
        m_shown[m_first - 1] = false;
        m_shown[m_second - 1] = false;
    }
    m_first = 0;
    m_second = 0;
}

void MemoryGame::MarkPair()
{
    m_marked[m_first - 1] = true;
    m_marked[m_second - 1] = true;
    // Clearing the turn means the next click starts afresh with nothing to cover.
    m_first = 0;
    m_second = 0;
}

void MemoryGame::ResetBoard()
{
    m_shown.fill(false);
    m_marked.fill(false);
    // The old board text stays until DealBoard replaces it and clears the turn, but saved() gives
    // nothing while undealt.
    m_dealt = false;
}

QByteArray MemoryGame::saved() const
{
    if (!m_dealt)
        return QByteArray();
    return QByteArray(1, savedVersion) + ':' + m_board.toLatin1() + ':' + m_open.toLatin1() + ':'
           + QByteArray::number(m_first) + ':' + QByteArray::number(m_second) + ':'
           + QByteArray::number(m_lastClicked);
}

bool MemoryGame::restore(const QByteArray &saved)
{
    // Reset first, so every failed check below leaves a fresh, undealt game.
    ResetBoard();
    const QList<QByteArray> parts = saved.split(':');
    if (parts.size() != 6 || parts[0] != QByteArray(1, savedVersion))
        return false;
    const QString board = QString::fromLatin1(parts[1]);
    const QString open = QString::fromLatin1(parts[2]);
    QString digits = board;
    std::sort(digits.begin(), digits.end());
    if (digits != pairSource || open.size() != fieldCount
        || !std::all_of(open.cbegin(), open.cend(), [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('1'); })
        || open == QString(fieldCount, QLatin1Char('0')))
        return false;
    // A pair is matched or in play as a whole.
    for (int i = 0; i < fieldCount; ++i) {
        // Searches only after i, so the second of two equal digits finds no partner and is
        // skipped.
        const int partner = int(board.indexOf(board.at(i), i + 1));
        if (partner >= 0 && open.at(partner) != open.at(i))
            return false;
    }
    int turn[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        turn[i] = parts[3 + i].toInt(&ok);
        if (!ok || turn[i] < 0 || turn[i] > fieldCount)
            return false;
    }
    const auto inPlay = [&](int k) { return open.at(k - 1) == QLatin1Char('1'); };
    const int first = turn[0], second = turn[1];
    // An open turn is one field, or two that differ: an equal pair is matched at once.
    if ((first && !inPlay(first)) || (second && (!first || first == second || !inPlay(second)
                                                 || board.at(first - 1) == board.at(second - 1))))
        return false;

    m_board = board;
    m_open = open;
    m_dealt = true;
    m_first = first;
    m_second = second;
    m_lastClicked = turn[2];
    for (int k = 1; k <= fieldCount; ++k) {
        m_marked[k - 1] = !inPlay(k);
        m_shown[k - 1] = m_marked[k - 1] || k == first || k == second;
    }
    return true;
}
