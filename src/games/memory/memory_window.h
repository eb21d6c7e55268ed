#pragma once

#include "games/memory/memory_game.h"
#include "widgets/design_scaler.h"

#include <QList>
#include <QWidget>

#include <map>
#include <optional>

struct Services;
class ClickableLabel;
class QFrame;

// memo: the Memory reward game. Shows the board of its MemoryGame and hands every field
// click to it; winning or quitting brings back the trainer that offered the game.
class MemoryWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MemoryWindow(Services &services, QWidget *parent = nullptr);

    const MemoryGame &game() const { return m_game; }

    void clickField(int k);
    // "Beenden": asks, and on Yes goes back to the trainer with the board kept.
    void askQuit();
    void showRules();
    // A new child: the game in progress is thrown away, the next one deals a new board.
    void startNewChild();
    // A child of the class picked itself (nothing: nobody is at the computer): the game of
    // the child before is put aside for it, and this child's own goes on where it left it,
    // in this run or, from `kept` (as MemoryGame::saved() writes it), in an earlier one.
    void switchChild(std::optional<qint64> child, const QByteArray &kept = QByteArray());
    // The games put aside for children no longer in the class go with them.
    void keepOnly(const QList<qint64> &children);

    // The background of a covered or uncovered field (the border colour of Figur3).
    static QColor fieldColour();
    // The background of a matched pair.
    static QColor markedColour();

Q_SIGNALS:
    // The game of the class child at the computer changed: `state` as MemoryGame::saved()
    // writes it, empty once the game is won.
    void childGameChanged(qint64 child, const QByteArray &state);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    void GameWon();

    Services &m_services;
    MemoryGame m_game;
    std::optional<qint64> m_child;
    std::map<qint64, MemoryGame> m_putAside;
    ClickableLabel *m_fields[MemoryGame::fieldCount] = {};
    bool m_centred = false;
    DesignScaler m_scaler;
};
