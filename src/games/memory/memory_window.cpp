/*
 * Builds the Memory window: 18 clickable fields in three rows of six inside a framed area, with
 * every size derived from the constants below. Each click goes to MemoryGame::HandleFieldClick,
 * and then render() redraws all fields from the game's captions and marks. Games are kept per
 * class child: switching children puts the dealt game aside in a map by child id, and changes are
 * reported through childGameChanged as MemoryGame::saved() text. Winning resets the board, while
 * quitting or closing the frame ends the reward with the board kept.
 */
#include "games/memory/memory_window.h"

#include "seams/dialogs.h"
#include "seams/navigator.h"
#include "seams/services.h"
#include "widgets/clickable_label.h"
#include "widgets/window_geometry.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

namespace {

const char *const quitText = QT_TRANSLATE_NOOP("MemoryWindow", "  Dieses Spiel jetzt beenden?");
const char *const wonText = QT_TRANSLATE_NOOP("MemoryWindow", "\rPrima, du hast es geschafft!");
const char *const rulesText = QT_TRANSLATE_NOOP("MemoryWindow", "Immer zwei Felder bilden ein Zahlenpaar, klicke\r"
                                                                  "die Einzelfelder an und suche so Zahlenpaare!");

constexpr int columns = 6;
constexpr int fieldWidth = 96;
constexpr int fieldHeight = 72;
constexpr int fieldGap = 12;
constexpr int frameLeft = 16;
constexpr int frameTop = 56;
constexpr int frameBorder = 8;
// The frame is 2 × 8 + 6 × 96 + 5 × 12 = 652 wide and 16 + 216 + 24 = 256 high, so the window
// comes to 684 by 370.
constexpr int frameWidth = 2 * frameBorder + columns * fieldWidth + (columns - 1) * fieldGap;
constexpr int frameHeight = 2 * frameBorder + 3 * fieldHeight + 2 * fieldGap;
constexpr int windowWidth = frameWidth + 2 * frameLeft;
constexpr int buttonTop = frameTop + frameHeight + 14;
constexpr int windowHeight = buttonTop + 30 + 14;

QString title()
{
    return MemoryWindow::tr("Memory");
}

} // namespace

QColor MemoryWindow::fieldColour()
{
    return QColor(255, 246, 200);
}

QColor MemoryWindow::markedColour()
{
    return QColor(0, 0, 255);
}

MemoryWindow::MemoryWindow(Services &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_game(services.random)
    , m_scaler(this, QSize(windowWidth, windowHeight))
{
    setObjectName(QStringLiteral("memo"));
    setWindowTitle(title());
    // Drawn at this size; opens scaled to the screen and scales with the window.
    setMinimumSize(windowWidth, windowHeight);
    resize(windowWidth, windowHeight);
    QPalette formPalette = palette();
    formPalette.setColor(QPalette::Window, QColor(0, 96, 64));
    setPalette(formPalette);
    setAutoFillBackground(true);

    auto *heading = new QLabel(tr("Finde die Zahlenpaare!"), this);
    heading->setGeometry(frameLeft, 8, frameWidth, 40);
    heading->setStyleSheet(QStringLiteral("color: white;"));
    QFont headingFont = heading->font();
    headingFont.setPixelSize(18);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    // Created before the fields, so the fields stack above it.
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Figur3"));
    frame->setGeometry(frameLeft, frameTop, frameWidth, frameHeight);
    frame->setStyleSheet(QStringLiteral("QFrame#Figur3 { border: 3px solid %1; border-radius: 6px; }")
                             .arg(fieldColour().name()));

    QFont fieldFont;
    fieldFont.setPixelSize(24);
    fieldFont.setBold(true);
    for (int k = 1; k <= MemoryGame::fieldCount; ++k) {
        const int column = (k - 1) % columns;
        const int row = (k - 1) / columns;
        auto *field = new ClickableLabel(this);
        field->setObjectName(QStringLiteral("Bezeichnung%1").arg(k));
        field->setAccessibleDescription(tr("Feld %1").arg(k));
        // Field 8 is column 1, row 1, placed at x = 16 + 8 + 108 = 132, y = 56 + 8 + 84 = 148.
        field->setGeometry(frameLeft + frameBorder + column * (fieldWidth + fieldGap),
                           frameTop + frameBorder + row * (fieldHeight + fieldGap), fieldWidth,
                           fieldHeight);
        field->setAlignment(Qt::AlignCenter);
        field->setAutoFillBackground(true);
        field->setFont(fieldFont);
        field->setCursor(Qt::PointingHandCursor);
        connect(field, &ClickableLabel::clicked, this, [this, k] { clickField(k); });
        m_fields[k - 1] = field;
    }

    const auto button = [this](const char *name, const QString &text, int left) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(left, buttonTop, 140, 30);
        return b;
    };
    connect(button("Befehl2", tr("Spielregeln"), frameLeft), &QPushButton::clicked,
            this, &MemoryWindow::showRules);
    // Right-aligned with the frame: 16 + 652 − 140 = 528.
    connect(button("Befehl1", tr("Ende"), frameLeft + frameWidth - 140),
            &QPushButton::clicked, this, &MemoryWindow::askQuit);

    // Gives the fields their covered look before any click.
    render();
}

void MemoryWindow::clickField(int k)
{
    const MemoryGame::Outcome outcome = m_game.HandleFieldClick(k);
    render();
    // A win reports its own empty state in GameWon; ignored clicks change nothing, so only the
    // other outcomes are sent, and only while a child is at the computer.
    if (outcome == MemoryGame::Outcome::Won)
        GameWon();
    else if (m_child && outcome != MemoryGame::Outcome::Ignored)
        Q_EMIT childGameChanged(*m_child, m_game.saved());
}

void MemoryWindow::GameWon()
{
    m_services.dialogs.message(title(), tr(wonText));
    // The board is reset only after the message, so the finished board stays on screen while it
    // shows.
    m_game.ResetBoard();
    render();
    if (m_child)
        Q_EMIT childGameChanged(*m_child, QByteArray());
    m_services.navigator.endReward();
}

void MemoryWindow::askQuit()
{
    const Answer answer = m_services.dialogs.question(title(), tr(quitText),
                                                      MessageIcon::Critical, Answer::Yes);
    // Any answer other than No ends the reward; nothing is reset, so the board waits for the
    // return.
    if (answer != Answer::No)
        m_services.navigator.endReward();
}

void MemoryWindow::showRules()
{
    m_services.dialogs.message(title(), tr(rulesText));
}

void MemoryWindow::startNewChild()
{
    m_game.ResetBoard();
    render();
}

void MemoryWindow::switchChild(std::optional<qint64> child, const QByteArray &kept)
{
    // Nothing changes when the same child, or nobody again, is picked.
    if (child == m_child)
        return;
    // Only a dealt game is put aside, replacing any earlier entry of that child.
    if (m_child && m_game.isDealt())
        m_putAside.insert_or_assign(*m_child, m_game);
    m_game.ResetBoard();
    if (child) {
        const auto aside = m_putAside.find(*child);
        // A game put aside in this run wins over saved text from an earlier one; removing it from
        // the map keeps a single copy.
        if (aside != m_putAside.end()) {
            m_game = aside->second;
            m_putAside.erase(aside);
        } else if (!kept.isEmpty()) {
            m_game.restore(kept); // a game that cannot be taken up starts afresh
        }
    }
    m_child = child;
    render();
}

void MemoryWindow::keepOnly(const QList<qint64> &children)
{
    for (auto it = m_putAside.begin(); it != m_putAside.end();)
        it = children.contains(it->first) ? std::next(it) : m_putAside.erase(it);
    if (m_child && !children.contains(*m_child)) {
        m_child.reset();
        m_game.ResetBoard();
        render();
    }
}

void MemoryWindow::render()
{
    for (int k = 1; k <= MemoryGame::fieldCount; ++k) {
        ClickableLabel *field = m_fields[k - 1];
        const bool marked = m_game.isMarked(k);
        QPalette pal = field->palette();
        // Matched fields turn blue with white italic text; all others keep the field colour with
        // navy text.
        pal.setColor(QPalette::Window, marked ? markedColour() : fieldColour());
        pal.setColor(QPalette::WindowText, marked ? QColor(Qt::white) : QColor(0, 0, 128));
        field->setPalette(pal);
        QFont font = field->font();
        font.setItalic(marked);
        field->setFont(font);
        field->setText(m_game.caption(k));
    }
}

void MemoryWindow::showEvent(QShowEvent *event)
{
    // Only the first own show sizes and centres the window; the game is not touched, so a board
    // survives hiding and showing.
    if (!m_centred && !event->spontaneous()) {
        m_scaler.sizeForScreenOnce();
        centreOnScreen(this);
        m_centred = true;
    }
    QWidget::showEvent(event);
}

void MemoryWindow::resizeEvent(QResizeEvent *event)
{
    m_scaler.apply();
    QWidget::resizeEvent(event);
}

void MemoryWindow::closeEvent(QCloseEvent *event)
{
    // Closing the frame is leaving the game: back to the trainer, the board kept.
    event->ignore();
    m_services.navigator.endReward();
}
