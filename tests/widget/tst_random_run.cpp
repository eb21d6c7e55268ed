/*
 * Runs the whole program under fake dialogs, random numbers, printer and clipboard, and drives it
 * through a long seeded stream of random events. RandomRun owns the fakes and an Application built
 * from them. Each event sets the printer and clipboard failures, takes a snapshot, performs one
 * step on the current window, flushes Qt's queues, restarts the program after a quit, and then
 * checks the invariants. Tally keeps the run's own count of what each trainer must show. The first
 * broken check stops the run with the seed, the event number and the last twelve events, and the
 * test's final QVERIFY2 reports that message.
 */
#include "fake_clipboard.h"
#include "fake_dialogs.h"
#include "fake_printer.h"
#include "games/catching/catching_window.h"
#include "games/memory/memory_window.h"
#include "pupil_actions.h"
#include "scripted_random.h"
#include "shell/application.h"
#include "trainers/common/digit_key.h"
#include "trainers/common/drop_field.h"
#include "trainers/common/trainer_window.h"
#include "widgets/clickable_label.h"

#include <QCheckBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <functional>
#include <random>

// A whole classroom afternoon in one test: the program as main() builds it, driven by a
// seeded stream of random clicks, drops, keys, timer steps and dialog answers over every
// window, with the program's promises checked after each event.
//
// MALRECHNEN_RANDOM_SEED replays a run (the seed is printed at the start);
// MALRECHNEN_RANDOM_EVENTS sets its length.
class TestRandomRun : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void longRandomRunKeepsEveryPromise();
};

namespace {

// These apply when the environment variables are absent or do not parse as numbers.
constexpr quint64 defaultSeed = 20261210;
constexpr int defaultEvents = 100000;

quint64 environmentNumber(const char *name, quint64 fallback)
{
    bool ok = false;
    // Base 0 accepts decimal, hex with a 0x prefix, and octal with a leading zero, so "0x10" gives
    // 16; empty or malformed text falls back.
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok, 0);
    return ok ? value : fallback;
}

// Every trainer is checked after every event. screenIds lists the windows of which exactly one
// must be visible; the info window is not among them because it stands beside the others.
const WindowId trainerIds[] = {WindowId::OneRow, WindowId::TwoRow, WindowId::ThreeRow};
const WindowId screenIds[] = {WindowId::Menu,   WindowId::OneRow, WindowId::TwoRow,
                              WindowId::ThreeRow, WindowId::Memory, WindowId::Catching};

// What the run has seen a trainer do, independently of the trainer's own counters.
struct Tally
{
    // Right digits delivered to a live field; this must equal the trainer's points.
    int accepted = 0;
    // Wrong or foreign drops on a live field; this must equal the trainer's errors.
    int refused = 0;
    // Incremented for each solved message while this trainer was the event window, and reset when
    // the Memory notice is taken.
    int solvedSinceMemory = 0;
    // Set when accepted reaches a multiple of Score::pointsPerCatching, and cleared when the
    // Zahlfange notice is taken.
    bool catchingDue = false;
};

class RandomRun
{
public:
    // m_rng drives the run's own choices, and the program's ScriptedRandom is seeded with the same
    // number, so one seed replays both. m_app is declared after the fakes it receives, so they
    // already exist when it is constructed.
    explicit RandomRun(quint64 seed)
        : m_seed(seed)
        , m_rng(seed)
        , m_app(m_dialogs, m_random, &m_printer, &m_clipboard)
    {
        m_random.seed(seed);
        // Every yes/no question gets a coin flip. The answer is kept so infoEvent can tell whether
        // "Neues Kind" was confirmed.
        m_dialogs.answerWith = [this](const FakeDialogs::Call &) {
            m_lastAnswer = chance(50) ? Answer::Yes : Answer::No;
            return m_lastAnswer;
        };
        // Each prompted entry is recorded, so checkPrintingAndCopying can tell whether the lock's
        // password was among them.
        m_dialogs.enterWith = [this](const FakeDialogs::Call &) {
            m_entries << randomEntry();
            return m_entries.last();
        };
        // Runs while a dialog is still open, so the board is checked exactly as it stands behind a
        // solved message.
        m_dialogs.whileOpen = [this](const FakeDialogs::Call &call) { checkSolvedMessage(call); };
        // The quit handler only raises a flag; run() restarts the program after the event has
        // settled.
        m_app.registry().setQuitHandler([this] { m_quit = true; });
        m_app.start();
    }

    // Runs `events` events; false with a message once a promise is broken.
    bool run(int events)
    {
        for (m_event = 1; m_event <= events; ++m_event) {
            // The printer and the clipboard of a classroom: now and then no printer, a
            // stopped print server, another program holding the clipboard.
            static const char *const printFailures[] = {
                "Es ist kein Drucker eingerichtet.", "Der Drucker „Raum 12“ hat den Auftrag nicht angenommen."};
            // In 30 percent of events printing fails, with one of the two reasons chosen at
            // random.
            m_printer.failure = chance(30) ? QString::fromUtf8(printFailures[below(2)]) : QString();
            m_clipboard.refuse = chance(20);
            // Entries are recorded per event, because the lock check compares against this event's
            // entries only.
            m_entries.clear();
            const Before before = snapshot();
            step();
            // Posted events and deferred deletions are flushed, so the checks see settled widgets
            // and no pending deleteLater.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (m_quit) { // the program would end here; the next pupil starts it again
                m_quit = false;
                ++m_figures["program ended"];
                m_app.start();
            }
            // Printing and copying are checked only after every other check has passed.
            if (!checkAll() || !checkPrintingAndCopying(before))
                return false;
            // Dialog calls are cleared only after the checks, because countSolved and messages()
            // read this event's calls.
            m_dialogs.clear();
        }
        return true;
    }

    QString failure() const { return m_failure; }
    qint64 checks() const { return m_checks; }
    const QMap<QString, int> &figures() const { return m_figures; }

private:
    // --- drawing ------------------------------------------------------------------
    int below(int n) { return int(m_rng() % quint64(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template<typename T>
    T pick(const QList<T> &list) { return list.at(below(int(list.size()))); }

    std::optional<QString> randomEntry()
    {
        // Of the nine cases, two (6 and 7) offer the points shown and one (8) offers them with a
        // trailing "\r". The rest give a cancel (nullopt), an empty string, 10000 sevens, mixed
        // scripts, control characters, or a number below 1000 (case 5, the default).
        switch (below(9)) {
        case 6:
        case 7: return m_pointsShown; // the teacher who knows the password
        case 8: return m_pointsShown + QStringLiteral("\r");
        case 0: return std::nullopt;
        case 1: return QString();
        case 2: return QString(10000, QChar(u'7'));
        case 3: return QStringLiteral("Привет 九九 שלום");
        case 4: return QStringLiteral("12\r\n\t\x01\x1b");
        default: return QString::number(below(1000));
        }
    }

    // Anything but a digit key: what else a desktop lets a child drag onto a field.
    std::unique_ptr<QMimeData> foreignData()
    {
        auto data = std::make_unique<QMimeData>();
        switch (below(8)) {
        case 0: data->setUrls({QUrl::fromLocalFile(QStringLiteral("/home/schule/Bild.png"))}); break;
        case 1: data->setText(QString::number(below(10))); break;
        case 2:
            // Five percent of these drops carry 1 << 20, that is 1,048,576, characters.
            if (chance(5))
                data->setText(QString(1 << 20, QChar(u'7')));
            else
                data->setText(QString(below(5000), QChar(u'3')));
            break;
        case 3: break; // no data at all
        case 4: data->setData(QStringLiteral("application/x-unknown"), QByteArray(below(64), '\xff')); break;
        // The digit MIME type with invalid payloads: two digits here, no bytes and two non-digit
        // bytes below.
        case 5: data->setData(QLatin1String(digitMimeType), QByteArray("77")); break;
        case 6: data->setData(QLatin1String(digitMimeType), QByteArray()); break;
        default: data->setData(QLatin1String(digitMimeType), QByteArray("\xc3\xa4")); break;
        }
        return data;
    }

    template<typename T>
    QList<T *> shown(QWidget *window)
    {
        // isVisibleTo(window) counts widgets that would show with the window, so the list is the
        // same whether or not the window itself is visible.
        QList<T *> list;
        for (T *w : window->findChildren<T *>()) {
            if (w->isVisibleTo(window))
                list << w;
        }
        return list;
    }

    // The two notices share text and place; the Memory one is light grey.
    static bool isMemoryNotice(const QWidget *notice)
    {
        // QColor(192, 192, 192).name() is "#c0c0c0", and only the Memory notice's style sheet
        // contains it.
        return notice->styleSheet().contains(QColor(192, 192, 192).name());
    }

    void note(const QString &what)
    {
        // Keeps the last twelve events for the failure message.
        m_recent.append(QStringLiteral("%1: %2").arg(m_event).arg(what));
        if (m_recent.size() > 12)
            m_recent.removeFirst();
        // Counts events by their first two words, so "drop key 7 on Bezeichnung12" adds to "drop
        // key".
        ++m_figures[what.section(QLatin1Char(' '), 0, 1)];
    }

    // --- events -------------------------------------------------------------------
    void step()
    {
        const WindowId current = m_app.registry().current();
        // Recorded so countSolved credits a solved message to the trainer this event acted on,
        // even if the event then switched windows.
        m_eventWindow = current;
        QWidget *window = m_app.registry().window(current);
        // The info window stands beside whatever is on screen.
        QWidget *info = m_app.registry().window(WindowId::Info);
        // While the info window is visible, a quarter of events go to it.
        if (info && info->isVisible() && chance(25))
            return infoEvent(info);
        switch (current) {
        case WindowId::Menu: return menuEvent(window);
        case WindowId::Memory: return memoryEvent(qobject_cast<MemoryWindow *>(window));
        case WindowId::Catching: return catchingEvent(qobject_cast<CatchingWindow *>(window));
        default: return trainerEvent(current, qobject_cast<TrainerWindow *>(window));
        }
    }

    void infoEvent(QWidget *info)
    {
        // The shares are 60 percent lock toggle, 20 Okay, 10 Escape, 7 close and 3 "Neues Kind".
        const int roll = below(100);
        if (roll < 60) {
            note(QStringLiteral("info lock"));
            info->findChild<QCheckBox *>(QStringLiteral("Kontroll1"))->click();
        } else if (roll < 80) {
            note(QStringLiteral("info Okay"));
            QTest::mouseClick(info->findChild<QWidget *>(QStringLiteral("Bezeichnung1")), Qt::LeftButton);
        } else if (roll < 90) {
            note(QStringLiteral("info Escape"));
            QTest::keyClick(info, Qt::Key_Escape);
        } else if (roll < 97) {
            note(QStringLiteral("info closed"));
            info->close();
        } else {
            note(QStringLiteral("info Neues Kind"));
            info->findChild<QPushButton *>(QStringLiteral("NeuesKind"))->click();
            // "Ja": the next child starts with nothing counted.
            if (m_lastAnswer == Answer::Yes)
                m_tally.clear();
        }
    }

    void menuEvent(QWidget *menu)
    {
        const int roll = below(100);
        // Three percent close the menu and five percent click Bild3 (quit); the rest click one of
        // the other visible pictures.
        if (roll < 3) {
            note(QStringLiteral("menu closed"));
            menu->close();
            return;
        }
        if (roll < 8) {
            note(QStringLiteral("menu quit"));
            QTest::mouseClick(menu->findChild<QWidget *>(QStringLiteral("Bild3")), Qt::LeftButton);
            return;
        }
        QList<ClickableLabel *> pictures;
        for (ClickableLabel *picture : shown<ClickableLabel>(menu)) {
            if (picture->objectName() != QLatin1String("Bild3"))
                pictures << picture;
        }
        ClickableLabel *picture = pick(pictures);
        note(QStringLiteral("menu ") + picture->objectName());
        QTest::mouseClick(picture, Qt::LeftButton);
    }

    // A drop, a placed key or a typed digit on `field`: the run works out beforehand what
    // the trainer must make of it, from the problem as it stands.
    void expectDrop(WindowId id, TrainerWindow *trainer, DropField *field,
                    std::optional<QChar> digit, const std::function<void()> &deliver)
    {
        // Whether the field is live, and whether the digit is right, are settled before delivery,
        // because delivery can change the board, for example by starting a new problem.
        const QString name = field->objectName();
        // Under the worksheet view a field takes nothing: no point, no error, no box.
        const bool isField = fieldNames(trainer).contains(name)
                             && !trainer->findChild<QWidget *>(QStringLiteral("Liste5"))->isVisible();
        // For a drop without a digit, the digit the field already shows stands as the candidate.
        const QString candidate = digit ? QString(*digit) : shownDigit(trainer, name);
        const bool right = !candidate.isEmpty() && candidate == expectedDigit(trainer, name);
        deliver();
        QCoreApplication::sendPostedEvents();
        if (!isField)
            return;
        Tally &tally = m_tally[int(id)];
        if (right) {
            ++tally.accepted;
            // If pointsPerCatching were 50, the 50th and the 100th accepted drops would each make
            // Zahlfange due.
            if (tally.accepted % Score::pointsPerCatching == 0)
                tally.catchingDue = true;
        } else {
            ++tally.refused;
            // Only the last refused field of an event is kept; it is checked after the event's
            // queues have been flushed.
            m_expectEmpty = {trainer, name}; // checked with the other promises
        }
    }

    void trainerEvent(WindowId id, TrainerWindow *trainer)
    {
        const QList<DropField *> fields = shown<DropField>(trainer);
        const QStringList order = focusOrder(trainer);
        const auto field = [&](const QString &name) { return trainer->findChild<DropField *>(name); };
        // Out of 1000, the shares are: right drop 450, random key drop 100, foreign drop 50,
        // choose key 60, click field 60, type 70, movement keys 30, other button 30, notice 100,
        // Ende 25, close 15, resize 10. When a branch's guard fails, the roll falls through to
        // later branches; for example, 500 with no fields reaches the choose-key branch.
        const int roll = below(1000);

        if (roll < 450 && !order.isEmpty()) { // a pupil who knows the answer, mostly in order
            QString next = pick(order);
            // In 80 percent of cases the target is the first empty field in focus order; otherwise
            // it is a random field from that order.
            if (chance(80)) {
                for (const QString &name : order) {
                    if (shownDigit(trainer, name).isEmpty()) {
                        next = name;
                        break;
                    }
                }
            }
            DropField *target = field(next);
            const QString expected = expectedDigit(trainer, target->objectName());
            // When no digit is expected, '0' is dropped.
            const QChar digit = expected.isEmpty() ? QChar(u'0') : expected.at(0);
            note(QStringLiteral("drop right ") + target->objectName());
            expectDrop(id, trainer, target, digit, [&] { deliverDrop(target, digitMimeData(digit).get()); });
        } else if (roll < 550 && !fields.isEmpty()) {
            DropField *target = pick(fields);
            const QChar digit(u'0' + below(10));
            note(QStringLiteral("drop key %1 on %2").arg(digit).arg(target->objectName()));
            expectDrop(id, trainer, target, digit, [&] { deliverDrop(target, digitMimeData(digit).get()); });
        } else if (roll < 600 && !fields.isEmpty()) {
            DropField *target = pick(fields);
            note(QStringLiteral("drop foreign ") + target->objectName());
            expectDrop(id, trainer, target, std::nullopt,
                       [&] { deliverDrop(target, foreignData().get()); });
        } else if (roll < 660) {
            const QList<DigitKey *> keys = shown<DigitKey>(trainer);
            DigitKey *key = pick(keys);
            note(QStringLiteral("choose key ") + key->text());
            QTest::mouseClick(key, Qt::LeftButton);
        } else if (roll < 720 && !fields.isEmpty()) {
            DropField *target = pick(fields);
            // Clicking a field places the chosen key, so that click is a drop. Without a chosen
            // key the click is sent unexpected, and the tallies must not move.
            const std::optional<QChar> chosen = trainer->chosenKey();
            note(QStringLiteral("click field ") + target->objectName());
            if (chosen)
                expectDrop(id, trainer, target, chosen,
                           [&] { QTest::mouseClick(target, Qt::LeftButton); });
            else
                QTest::mouseClick(target, Qt::LeftButton);
        } else if (roll < 790 && !fields.isEmpty()) {
            DropField *target = chance(50) && !order.isEmpty() ? field(pick(order)) : pick(fields);
            const QString expected = expectedDigit(trainer, target->objectName());
            const QChar digit = chance(50) && !expected.isEmpty() ? expected.at(0)
                                                                  : QChar(u'0' + below(10));
            note(QStringLiteral("type on %1: %2").arg(target->objectName()).arg(digit));
            expectDrop(id, trainer, target, digit, [&] {
                // Key_0 plus the digit's value gives that digit's key, so '7' is sent as Key_7.
                QTest::keyClick(target, Qt::Key(Qt::Key_0 + digit.digitValue()));
            });
        } else if (roll < 820 && !fields.isEmpty()) {
            // These are sent without expectDrop, so they must change neither points nor errors,
            // even Key_A and Key_Space.
            static const Qt::Key moves[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                                            Qt::Key_Tab,  Qt::Key_Backtab, Qt::Key_A, Qt::Key_Space};
            DropField *target = pick(fields);
            note(QStringLiteral("key on ") + target->objectName());
            target->setFocus();
            QTest::keyClick(target, moves[below(8)]);
        } else if (roll < 850) {
            QList<QPushButton *> buttons;
            for (QPushButton *button : shown<QPushButton>(trainer)) {
                // Digit keys and Befehl1 (Ende) have their own branches, so they are left out
                // here.
                if (!qobject_cast<DigitKey *>(button) && button->objectName() != QLatin1String("Befehl1"))
                    buttons << button;
            }
            QPushButton *button = pick(buttons);
            note(QStringLiteral("button ") + button->text());
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (roll < 950) {
            takeNotice(id, trainer);
        } else if (roll < 975) {
            note(QStringLiteral("trainer Ende"));
            QTest::mouseClick(trainer->findChild<QPushButton *>(QStringLiteral("Befehl1")), Qt::LeftButton);
        } else if (roll < 990) {
            note(QStringLiteral("trainer closed"));
            trainer->close();
        } else {
            note(QStringLiteral("trainer resized"));
            // The new size is the minimum plus up to 399 by 299 pixels.
            trainer->resize(trainer->minimumSize() + QSize(below(400), below(300)));
        }
    }

    void takeNotice(WindowId id, TrainerWindow *trainer)
    {
        QList<ClickableLabel *> notices;
        // Every visible clickable label in a trainer is treated as a notice.
        for (ClickableLabel *label : shown<ClickableLabel>(trainer))
            notices << label;
        if (notices.isEmpty())
            return;
        ClickableLabel *notice = pick(notices);
        note(QStringLiteral("notice ") + notice->objectName());
        Tally &tally = m_tally[int(id)];
        // The notice's kind is read before the click, since the click may hide it.
        const bool memory = isMemoryNotice(notice);
        QTest::mouseClick(notice, Qt::LeftButton);
        if (memory) {
            tally.solvedSinceMemory = 0;
            ++m_figures["Memory taken"];
        } else {
            tally.catchingDue = false;
            ++m_figures["Zahlfange taken"];
        }
    }

    void memoryEvent(MemoryWindow *memo)
    {
        const int roll = below(100);
        if (roll < 85) {
            // Fields are numbered from 1 to MemoryGame::fieldCount.
            const int k = 1 + below(MemoryGame::fieldCount);
            note(QStringLiteral("memory field %1").arg(k));
            QTest::mouseClick(memo->findChild<QWidget *>(QStringLiteral("Bezeichnung%1").arg(k)),
                              Qt::LeftButton);
        } else if (roll < 92) {
            note(QStringLiteral("memory rules"));
            QTest::mouseClick(memo->findChild<QPushButton *>(QStringLiteral("Befehl2")), Qt::LeftButton);
        } else if (roll < 98) {
            note(QStringLiteral("memory Ende"));
            QTest::mouseClick(memo->findChild<QPushButton *>(QStringLiteral("Befehl1")), Qt::LeftButton);
        } else {
            note(QStringLiteral("memory closed"));
            memo->close();
        }
    }

    void catchingEvent(CatchingWindow *game)
    {
        const int roll = below(100);
        if (roll < 40 && !game->game().isOver()) {
            const QPoint target = game->game().digitCell(1);
            const QPoint at = game->game().catcher();
            using D = CatchingGame::Direction;
            // Moves the catcher one step toward digit 1, columns first. For example, a catcher at
            // (2, 5) and a target at (4, 3) give Right; once the catcher is at (4, 5), the result
            // is Up.
            const D direction = at.x() != target.x() ? (at.x() < target.x() ? D::Right : D::Left)
                                                     : (at.y() < target.y() ? D::Down : D::Up);
            note(QStringLiteral("catch towards"));
            game->moveCatcher(direction);
        } else if (roll < 60) {
            const QString arrow = QStringLiteral("Bild%1").arg(1 + below(4));
            note(QStringLiteral("catch arrow ") + arrow);
            QTest::mouseClick(game->findChild<QWidget *>(arrow), Qt::LeftButton);
        } else if (roll < 70) {
            static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Right,
                                           Qt::Key_Space, Qt::Key_Escape};
            // Escape, at index 5, is reachable only when chance(10) widens the range to six keys.
            const Qt::Key key = keys[below(chance(10) ? 6 : 5)];
            note(QStringLiteral("catch key %1").arg(int(key)));
            QTest::keyClick(game, key);
        } else if (roll < 93) {
            note(QStringLiteral("catch tick"));
            // Stepping directly keeps the run independent of wall-clock time.
            game->step(); // the handler of Zeit1
        } else if (roll < 96) {
            note(QStringLiteral("catch speed"));
            // Sets a speed from 0 to 6.
            game->findChild<QScrollBar *>(QStringLiteral("HBildlauf1"))->setValue(below(7));
        } else if (roll < 99) {
            note(QStringLiteral("catch ENDE"));
            QTest::mouseClick(game->findChild<QPushButton *>(QStringLiteral("Befehl1")), Qt::LeftButton);
        } else {
            note(QStringLiteral("catch closed"));
            game->close();
        }
    }

    // --- invariants ---------------------------------------------------------------
    bool expect(bool ok, const QString &what)
    {
        // Every check is counted, but only the first failure's message is kept.
        ++m_checks;
        if (!ok && m_failure.isEmpty())
            m_failure = QStringLiteral("seed %1, event %2: %3\nlast events:\n  %4")
                            .arg(m_seed)
                            .arg(m_event)
                            .arg(what, m_recent.join(QStringLiteral("\n  ")));
        return ok;
    }

    // While "Die Aufgabe wurde richtig gelöst." is open, the problem still stands behind
    // it: every box on screen holds its digit (only the carries of a single problem may
    // stay empty).
    void checkSolvedMessage(const FakeDialogs::Call &call)
    {
        // Solved messages are recognised by their title alone.
        if (call.title != QStringLiteral("Malaufgabe") && call.title != QStringLiteral("Lückenaufgabe"))
            return;
        auto *trainer = qobject_cast<TrainerWindow *>(m_app.registry().window(m_app.registry().current()));
        if (!expect(trainer, QStringLiteral("a solved message without a trainer on screen")))
            return;
        const QStringList fields = fieldNames(trainer);
        for (DropField *field : shown<DropField>(trainer)) {
            const QString name = field->objectName();
            // Fields outside fieldNames, and fields described as carries, are skipped.
            if (!fields.contains(name) || field->accessibleDescription().startsWith(QStringLiteral("Übertrag")))
                continue;
            expect(!field->text().isEmpty() && field->text() == expectedDigit(trainer, name),
                   QStringLiteral("%1: \"%2\" reported solved with %3 reading \"%4\"")
                       .arg(trainer->objectName(), call.title, name, field->text()));
        }
    }

    // A problem finished on screen is reported at once, whatever finished it.
    bool checkNothingSolvedUnreported()
    {
        auto *trainer = qobject_cast<TrainerWindow *>(m_app.registry().window(m_app.registry().current()));
        return !trainer
               || expect(!trainer->exercise().isSolved(),
                         trainer->objectName() + QStringLiteral(": a finished problem stands unreported"));
    }

    bool checkAll()
    {
        // countSolved runs first, so this event's solved messages are in the tallies before
        // checkTrainer compares them.
        countSolved();
        // A failure already recorded during the event, for example by checkSolvedMessage, fails
        // this event.
        bool ok = m_failure.isEmpty() && checkScreens() && checkNothingSolvedUnreported();
        for (WindowId id : trainerIds)
            ok = ok && checkTrainer(id);
        ok = ok && checkRefusedFieldIsEmpty();
        ok = ok && checkCatching();
        return ok;
    }

    void countSolved()
    {
        // Each solved message in this event's calls adds one to the event window's tally.
        for (const FakeDialogs::Call &call : std::as_const(m_dialogs.calls)) {
            if (call.title == QStringLiteral("Malaufgabe") || call.title == QStringLiteral("Lückenaufgabe")) {
                ++m_tally[int(m_eventWindow)].solvedSinceMemory;
                ++m_figures["problems solved"];
            }
        }
    }

    bool checkScreens()
    {
        int visible = 0;
        QWidget *shownWindow = nullptr;
        for (WindowId id : screenIds) {
            QWidget *w = m_app.registry().window(id);
            if (w && w->isVisible()) {
                ++visible;
                shownWindow = w;
            }
        }
        return expect(visible == 1, QStringLiteral("%1 of menu, trainers and games visible").arg(visible))
               && expect(shownWindow == m_app.registry().window(m_app.registry().current()),
                         QStringLiteral("the visible window is not the current one"));
    }

    bool checkTrainer(WindowId id)
    {
        auto *trainer = qobject_cast<TrainerWindow *>(m_app.registry().window(id));
        const Tally &tally = m_tally[int(id)];
        const Score &score = trainer->score();
        const QString name = trainer->objectName();
        const auto label = [trainer](const char *n) {
            return trainer->findChild<QLabel *>(QLatin1String(n))->text();
        };
        const bool memoryNoticeShown = [&] {
            for (ClickableLabel *notice : shown<ClickableLabel>(trainer)) {
                if (isMemoryNotice(notice))
                    return true;
            }
            return false;
        }();
        // All visible notices other than the Memory one count as Zahlfange notices.
        const int catchingNotices = int(shown<ClickableLabel>(trainer).size()) - (memoryNoticeShown ? 1 : 0);
        return expect(score.points() == tally.accepted,
                      QStringLiteral("%1: %2 points, %3 accepted drops")
                          .arg(name).arg(score.points()).arg(tally.accepted))
               && expect(trainer->errors() == tally.refused,
                         QStringLiteral("%1: %2 errors, %3 refused drops")
                             .arg(name).arg(trainer->errors()).arg(tally.refused))
               && expect(label("Bezeichnung16") == QString::number(tally.accepted)
                             && label("Bezeichnung22") == QString::number(tally.accepted),
                         name + QStringLiteral(": points labels"))
               && expect(label("Bezeichnung15") == QString::number(tally.refused)
                             && label("Bezeichnung23") == QString::number(tally.refused),
                         name + QStringLiteral(": errors labels"))
               && expect(score.solvedSinceMemory() == tally.solvedSinceMemory
                             && markerSteps(trainer) == qMin(tally.solvedSinceMemory, Score::problemsPerMemory),
                         QStringLiteral("%1: marker %2 steps up after %3 solved problems")
                             .arg(name).arg(markerSteps(trainer)).arg(tally.solvedSinceMemory))
               && expect(trackRect(trainer).contains(markerRect(trainer)),
                         name + QStringLiteral(": the marker has left its track"))
               && expect(memoryNoticeShown == score.isMemoryDue(),
                         name + QStringLiteral(": Memory notice and marker disagree"))
               && expect((catchingNotices == 1) == tally.catchingDue,
                         name + QStringLiteral(": Zahlfange notice shown without 50 new points, or lost"));
    }

    static QRect markerRect(QWidget *trainer)
    {
        return trainer->findChild<QWidget *>(QStringLiteral("Bild1"))->geometry();
    }

    // The track and the marker's own height above and below it.
    static QRect trackRect(QWidget *trainer)
    {
        const QRect track = trainer->findChild<QWidget *>(QStringLiteral("progressTrack"))->geometry();
        const int margin = markerRect(trainer).height();
        // For a track with top 300 and height 10, and a marker 24 high, the rectangle spans rows
        // 276 to 333 across the trainer's full width.
        return QRect(0, track.top() - margin, trainer->width(), track.height() + 2 * margin);
    }

    bool checkRefusedFieldIsEmpty()
    {
        // An empty pointer means nothing was refused in this event.
        if (!m_expectEmpty.first)
            return true;
        const auto [trainer, name] = m_expectEmpty;
        // Cleared at once, so the expectation holds for a single event.
        m_expectEmpty = {};
        const QString caption = shownDigit(trainer, name);
        // Both the caption read through shownDigit and the label's own text must be empty.
        const QString shownText = trainer->findChild<QLabel *>(name)->text();
        return expect(caption.isEmpty() && shownText.isEmpty(),
                      QStringLiteral("%1 holds \"%2\" (shows \"%3\") after a refused drop")
                          .arg(name, caption, shownText));
    }

    bool checkCatching()
    {
        auto *window = qobject_cast<CatchingWindow *>(m_app.registry().window(WindowId::Catching));
        auto *timer = window->findChild<QTimer *>(QStringLiteral("Zeit1"));
        // Zeit1 may run only while the game is visible; the catcher must be on the grid even when
        // the game is hidden.
        if (!expect(!timer->isActive() || window->isVisible(), QStringLiteral("Zeit1 runs behind a hidden game")))
            return false;
        const CatchingGame &game = window->game();
        const auto inGrid = [](QPoint p) {
            return p.x() >= CatchingGame::firstColumn && p.x() <= CatchingGame::lastColumn
                   && p.y() >= CatchingGame::firstRow && p.y() <= CatchingGame::lastRow;
        };
        if (!expect(inGrid(game.catcher()), QStringLiteral("Zahlfange cursor off the grid")))
            return false;
        if (!window->isVisible())
            return true;
        QSet<int> columns, rows;
        const int n = int(game.digitsLeft().size());
        for (int i = 1; i <= n; ++i) {
            const QPoint cell = game.digitCell(i);
            if (!expect(inGrid(cell), QStringLiteral("Zahlfange digit %1 off the grid").arg(i)))
                return false;
            columns << cell.x();
            rows << cell.y();
        }
        // Equal set sizes mean no two digits share a column or a row. Digits at (1, 2) and (3, 2)
        // give a row set of size 1 for n = 2, which fails.
        return expect(columns.size() == n && rows.size() == n,
                      QStringLiteral("Zahlfange digits share a column or a row"));
    }

    // What printing and copying depend on, as it stood before an event.
    struct Before
    {
        // Defaults to locked, so a print is allowed only when the snapshot reads the box
        // unchecked.
        bool locked = true;
        QString points; // as the trainer on screen shows them
        qsizetype jobs = 0;
        qsizetype copies = 0;
    };

    // Also stores the points shown in m_pointsShown, so randomEntry can offer the right password
    // during this event.
    Before snapshot()
    {
        Before before;
        auto *info = m_app.registry().window(WindowId::Info);
        before.locked = info->findChild<QCheckBox *>(QStringLiteral("Kontroll1"))->isChecked();
        if (auto *trainer = qobject_cast<TrainerWindow *>(m_app.registry().window(m_app.registry().current())))
            before.points = trainer->findChild<QLabel *>(QStringLiteral("Bezeichnung16"))->text();
        m_pointsShown = before.points;
        before.jobs = m_printer.jobs.size() + m_printer.pdfJobs.size(); // text and squared paper
        before.copies = m_clipboard.texts.size();
        return before;
    }

    int messages(const QString &part) const
    {
        int n = 0;
        for (const FakeDialogs::Call &call : m_dialogs.calls)
            n += call.kind == FakeDialogs::Kind::Message && call.text.contains(part) ? 1 : 0;
        return n;
    }

    // A print goes out only past the lock, is reported printing only when the printer took
    // it, and a copy is reported only when the clipboard took it.
    bool checkPrintingAndCopying(const Before &before)
    {
        // The number of jobs this event added, text jobs and squared-paper jobs together.
        const qsizetype jobs = m_printer.jobs.size() + m_printer.pdfJobs.size() - before.jobs;
        const int printing = messages(QStringLiteral(" wird gedruckt ..."));
        const int notPrinted = messages(QStringLiteral(" wurde nicht gedruckt."));
        if (jobs > 0)
            ++m_figures[m_printer.failure.isEmpty() ? "print jobs printed" : "print jobs failed"];
        // The lock counts as open only if it was off before the event, or an entry equals the
        // points exactly. After entering only "12\r" with "12" shown, any print fails this check.
        const bool unlocked = !before.locked || m_entries.contains(before.points);
        // One click may yield at most one job. A job with no printer failure must bring exactly
        // one "wird gedruckt" message; a failed job brings one "nicht gedruckt" message together
        // with the printer's reason.
        bool ok = expect(jobs <= 1, QStringLiteral("%1 print jobs from one click").arg(jobs))
                  && expect(jobs == 0 || unlocked,
                            QStringLiteral("printed past the lock (entries %1, points %2)")
                                .arg(m_entries.size()).arg(before.points))
                  && expect(printing == (jobs == 1 && m_printer.failure.isEmpty() ? 1 : 0),
                            QStringLiteral("\"wird gedruckt\" %1 times, %2 jobs, failure \"%3\"")
                                .arg(printing).arg(jobs).arg(m_printer.failure))
                  && expect(notPrinted == (jobs == 1 && !m_printer.failure.isEmpty() ? 1 : 0),
                            QStringLiteral("a failed print not reported"))
                  && expect(notPrinted == 0 || messages(m_printer.failure) == 1,
                            QStringLiteral("a failed print without its reason"));
        const qsizetype copies = m_clipboard.texts.size() - before.copies;
        const int copied = messages(QStringLiteral("wurden in die Ablage kopiert"));
        const int refused = messages(QStringLiteral("Die Zwischenablage hat den Text nicht angenommen"));
        if (copied + refused > 0)
            ++m_figures[copied ? "copies taken" : "copies refused"];
        // Copy messages must match the clipboard texts added, at most one per event. A refusal
        // message is allowed only while the clipboard is refusing and nothing was taken.
        ok = ok && expect(copied == copies && copies <= 1,
                          QStringLiteral("%1 copies reported, %2 taken").arg(copied).arg(copies))
             && expect(refused == 0 || (m_clipboard.refuse && copies == 0),
                       QStringLiteral("a taken copy reported refused"));
        return ok;
    }

    quint64 m_seed;
    std::mt19937_64 m_rng;
    FakeDialogs m_dialogs;
    ScriptedRandom m_random;
    FakePrinter m_printer;
    FakeClipboard m_clipboard;
    // The entries made in the current event; an entry is nullopt when the prompt was cancelled.
    QList<std::optional<QString>> m_entries;
    QString m_pointsShown;
    Application m_app;
    bool m_quit = false;
    Answer m_lastAnswer = Answer::No;
    int m_event = 0;
    qint64 m_checks = 0;
    // Per-trainer tallies keyed by int(WindowId); "Neues Kind" answered with Yes clears them all.
    QHash<int, Tally> m_tally;
    WindowId m_eventWindow = WindowId::Menu;
    // The field a refused drop must have left empty; a null trainer means there is none.
    std::pair<TrainerWindow *, QString> m_expectEmpty{nullptr, QString()};
    QStringList m_recent;
    QString m_failure;
    QMap<QString, int> m_figures;
};

} // namespace

void TestRandomRun::longRandomRunKeepsEveryPromise()
{
    // The offscreen platform cannot raise a window; said a hundred thousand times it
    // would bury the result.
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context,
                                         const QString &message) {
        if (message != QLatin1String("This plugin does not support raise()"))
            previous(type, context, message);
    });

    const quint64 seed = environmentNumber("MALRECHNEN_RANDOM_SEED", defaultSeed);
    const int events = int(environmentNumber("MALRECHNEN_RANDOM_EVENTS", defaultEvents));
    qInfo("random run: seed %llu, %d events (MALRECHNEN_RANDOM_SEED=%llu replays it)", seed, events,
          seed);
    QElapsedTimer clock;
    clock.start();
    // The run is constructed after the handler is installed, so messages raised while the program
    // starts are filtered too.
    RandomRun run(seed);
    const bool ok = run.run(events);
    qInfo("random run: %lld invariant checks in %.1f s", run.checks(), clock.elapsed() / 1000.0);
    for (auto it = run.figures().cbegin(); it != run.figures().cend(); ++it)
        qInfo("  %s: %d", qPrintable(it.key()), it.value());
    qInstallMessageHandler(previous);
    QVERIFY2(ok, qPrintable(run.failure()));
}

QTEST_MAIN(TestRandomRun)
#include "tst_random_run.moc"
