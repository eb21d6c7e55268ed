/*
 * Drives the one-row trainer and the start menu through the whole program, with dialog answers and
 * random draws scripted by TestProgram. Fixed problems are set up by pushing the multiplicand's
 * digits and the multiplier into program.random before the trainer opens. The tests read labels
 * back by name to check digits, points (Bezeichnung16, Bezeichnung22) and errors (Bezeichnung15,
 * Bezeichnung23). They cover the read-only menu help, the quit question, points kept across
 * closing, right, wrong and foreign drops, both rewards, window activation, the mode and gap
 * buttons, the carries of a gap problem and the help box.
 */
#include "fake_dialogs.h"
#include "games/catching/catching_window.h"
#include "platform/qt_dialogs.h"
#include "pupil_actions.h"
#include "scripted_random.h"
#include "shell/application.h"
#include "shell/help_text.h"
#include "test_program.h"
#include "trainers/common/digit_key.h"
#include "trainers/one_row/one_row_window.h"
#include "widgets/clickable_label.h"

#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The expected "Fehler" text, compared exactly, carriage returns included.
const QString wrongText = QStringLiteral("Das ist leider falsch, rechne nochmal.\r\r");

// The whole program with scripted dialogs and draws.
struct Program : TestProgram
{
    // Opens the trainer by clicking Bild1 in the menu and fetches it from the registry; the cast
    // yields null if the window registered for OneRow is not a OneRowWindow.
    OneRowWindow *openOneRow()
    {
        QTest::mouseClick(menu()->findChild<ClickableLabel *>("Bild1"), Qt::LeftButton);
        return qobject_cast<OneRowWindow *>(app.registry().window(WindowId::OneRow));
    }
};

// Finds a control by name and type, with QLabel as the default type. A missing control stops the
// whole run through qFatal, so a renamed control fails loudly instead of being used as null.
template<typename T = QLabel>
T *child(QWidget *window, const char *name)
{
    auto *w = window->findChild<T *>(name);
    if (!w)
        qFatal("no control %s", name);
    return w;
}

QString text(QWidget *window, const char *name)
{
    return child(window, name)->text();
}

} // namespace

class OneRowWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void menuShowsHelpThatCannotBeEdited();
    void quitQuestion();
    void menuOpensTrainerAndEndKeepsPoints_data();
    void menuOpensTrainerAndEndKeepsPoints();
    void rightDropIsKeptAndScores();
    void wrongDropIsRefusedAndCounted();
    void foreignDropIsCheckedAsTheFieldStands_data();
    void foreignDropIsCheckedAsTheFieldStands();
    void fiftiethPointOffersZahlfange();
    void eighteenthSolvedProblemOffersMemory();
    void activationByToolkitKeepsProblem();
    void modesAndGapProblems();
    void gapProblemShowsItsCarries_data();
    void gapProblemShowsItsCarries();
    void helpMessage();
};

void OneRowWindowTest::menuShowsHelpThatCannotBeEdited()
{
    Program program;
    QWidget *menu = program.menu();
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->objectName(), QString("Form0"));
    QCOMPARE(menu->windowTitle(), QString("Schriftliche Multiplikation"));
    auto *help = child<QPlainTextEdit>(menu, "Text1");
    // The help is compared in the form QtDialogs::displayText gives it, then spot-checked at its
    // start, at a paragraph break and at its end.
    const QString expected = QtDialogs::displayText(menuHelpText());
    QCOMPARE(help->toPlainText(), expected);
    QVERIFY(expected.startsWith("Mit diesem Programm kann die schriftliche einreihige"));
    QVERIFY(expected.contains("Übungsblättern ist ebenfalls möglich.\n\nDas Programm besteht"));
    QVERIFY(expected.endsWith("angezeigten Anzahl der richtigen Punkte."));

    // Typing, Delete and Backspace must all leave the text as it was.
    help->setFocus();
    QTest::keyClicks(help, "abc");
    QTest::keyClick(help, Qt::Key_Delete);
    QTest::keyClick(help, Qt::Key_Backspace);
    QCOMPARE(help->toPlainText(), expected);
}

void OneRowWindowTest::quitQuestion()
{
    Program program;
    // Scripted answer No must keep the program running with the menu still shown.
    program.dialogs.answers = {Answer::No};
    QTest::mouseClick(child<ClickableLabel>(program.menu(), "Bild3"), Qt::LeftButton);
    const FakeDialogs::Call asked = program.dialogs.last();
    QCOMPARE(asked.kind, FakeDialogs::Kind::Question);
    QCOMPARE(asked.title, QString("Schriftliche Multiplikation"));
    QCOMPARE(asked.text, QString("Dieses Programm jetzt beenden?\r\r\r"));
    QCOMPARE(asked.icon, MessageIcon::Critical);
    QCOMPARE(asked.defaultButton, Answer::No);
    QVERIFY(!program.quitCalled);
    QVERIFY(program.menu()->isVisible());

    program.dialogs.answers = {Answer::Yes};
    QTest::mouseClick(child<ClickableLabel>(program.menu(), "Bild3"), Qt::LeftButton);
    QVERIFY(program.quitCalled);

    // Closing the menu's frame ends the program, even with a trainer hidden behind it.
    Program other;
    // A second Program, so the quit flag from the first part cannot count here.
    OneRowWindow *form = other.openOneRow();
    form->close();
    other.menu()->close();
    QVERIFY(other.quitCalled);
}

void OneRowWindowTest::menuOpensTrainerAndEndKeepsPoints_data()
{
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("Ende") << false;
    QTest::newRow("close box") << true;
}

void OneRowWindowTest::menuOpensTrainerAndEndKeepsPoints()
{
    QFETCH(bool, byCloseBox);
    Program program;
    OneRowWindow *form = program.openOneRow();
    QVERIFY(form->isVisible());
    QVERIFY(!program.menu()->isVisible());
    QCOMPARE(form->objectName(), QString("Form1"));
    // The mode label starts at "E".
    QCOMPARE(text(form, "Bezeichnung21"), QString("E"));

    // One right drop makes the points label Bezeichnung16 read 1.
    dropOnField(form, "Bezeichnung17", expectedDigit(form, "Bezeichnung17").at(0));
    QCOMPARE(text(form, "Bezeichnung16"), QString("1"));

    if (byCloseBox)
        form->close();
    else
        QTest::mouseClick(child<QPushButton>(form, "Befehl1"), Qt::LeftButton);
    QVERIFY(!form->isVisible());
    QVERIFY(program.menu()->isVisible());

    // Reopening must return the same window pointer, with both point labels still at 1.
    QCOMPARE(program.openOneRow(), form); // the same window, its points kept
    QCOMPARE(text(form, "Bezeichnung16"), QString("1"));
    QCOMPARE(text(form, "Bezeichnung22"), QString("1"));
}

void OneRowWindowTest::rightDropIsKeptAndScores()
{
    Program program;
    // 4321 * 7 = 30247
    for (auto [value, n, k] : {std::tuple{4, 9, 1}, {3, 10, 0}, {2, 10, 0}, {1, 9, 1}, {7, 8, 2}})
        program.random.pushInt(value, n, k);
    // The pushed draws give 4321 · 7, shown digit by digit from Bezeichnung1 to Bezeichnung5.
    OneRowWindow *form = program.openOneRow();
    QCOMPARE(text(form, "Bezeichnung1") + text(form, "Bezeichnung2") + text(form, "Bezeichnung3")
                 + text(form, "Bezeichnung4") + text(form, "Bezeichnung5"),
             QString("43217"));

    // Units 1·7=7 go into Bezeichnung17 with no carry, so carry box Bezeichnung9 expects 0. Three
    // right drops give three points, no errors and no dialog.
    dropKey(child(form, "Bezeichnung17"), '7');
    QCOMPARE(text(form, "Bezeichnung17"), QString("7"));
    dropKey(child(form, "Bezeichnung17"), '7'); // the same right digit again scores again
    dropKey(child(form, "Bezeichnung9"), '0');
    QCOMPARE(text(form, "Bezeichnung9"), QString("0"));
    QCOMPARE(text(form, "Bezeichnung16"), QString("3"));
    QCOMPARE(text(form, "Bezeichnung22"), QString("3"));
    QCOMPARE(text(form, "Bezeichnung15"), QString("0"));
    QVERIFY(program.dialogs.calls.isEmpty());
}

void OneRowWindowTest::wrongDropIsRefusedAndCounted()
{
    Program program;
    for (auto [value, n, k] : {std::tuple{4, 9, 1}, {3, 10, 0}, {2, 10, 0}, {1, 9, 1}, {7, 8, 2}})
        program.random.pushInt(value, n, k);
    OneRowWindow *form = program.openOneRow();
    dropKey(child(form, "Bezeichnung17"), '7');
    // While the box is open the wrong digit stands in its field, the count not yet raised.
    QString shownDuringBox;
    QString errorsDuringBox;
    // whileOpen runs while the fake box is shown and captures the field and the error count at
    // that moment.
    program.dialogs.whileOpen = [&](const FakeDialogs::Call &) {
        shownDuringBox = text(form, "Bezeichnung17");
        errorsDuringBox = text(form, "Bezeichnung15");
    };
    dropKey(child(form, "Bezeichnung17"), '4'); // wrong on a right one: cleared too
    QCOMPARE(shownDuringBox, QString("4"));
    QCOMPARE(errorsDuringBox, QString("0"));

    // After the box there is one dialog, the wrong digit is cleared and both error labels read 1,
    // while the point from the first 7 is kept.
    QCOMPARE(program.dialogs.calls.size(), 1);
    QCOMPARE(program.dialogs.last().title, QString("Fehler"));
    QCOMPARE(program.dialogs.last().text, wrongText);
    QCOMPARE(program.dialogs.last().icon, MessageIcon::None);
    QCOMPARE(text(form, "Bezeichnung17"), QString());
    QCOMPARE(text(form, "Bezeichnung15"), QString("1"));
    QCOMPARE(text(form, "Bezeichnung23"), QString("1"));
    QCOMPARE(text(form, "Bezeichnung16"), QString("1"));
}

void OneRowWindowTest::foreignDropIsCheckedAsTheFieldStands_data()
{
    // Six payloads, among them 1 << 20 bytes of digits and no format at all. The test shows that
    // the verdict comes from what the field already holds, not from the payload.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("text") << "text/plain" << QByteArray("7");
    QTest::newRow("file") << "text/uri-list" << QByteArray("file:///etc/passwd\r\n");
    QTest::newRow("megabyte of digits") << "text/plain" << QByteArray(1 << 20, '7');
    QTest::newRow("digit format, two digits") << QString(digitMimeType) << QByteArray("77");
    QTest::newRow("digit format, letter") << QString(digitMimeType) << QByteArray("x");
    QTest::newRow("empty") << QString() << QByteArray();
}

void OneRowWindowTest::foreignDropIsCheckedAsTheFieldStands()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, payload);
    Program program;
    for (auto [value, n, k] : {std::tuple{4, 9, 1}, {3, 10, 0}, {2, 10, 0}, {1, 9, 1}, {7, 8, 2}})
        program.random.pushInt(value, n, k);
    OneRowWindow *form = program.openOneRow();
    QMimeData data;
    if (!format.isEmpty())
        data.setData(format, payload);

    // Bezeichnung13 is the tens result; 2·7=14 makes it expect 4.
    deliverDrop(child(form, "Bezeichnung13"), &data); // empty field: counts as wrong
    QCOMPARE(text(form, "Bezeichnung13"), QString());
    QCOMPARE(program.dialogs.last().title, QString("Fehler"));
    QCOMPARE(text(form, "Bezeichnung15"), QString("1"));

    dropKey(child(form, "Bezeichnung13"), '4');
    deliverDrop(child(form, "Bezeichnung13"), &data); // holds the right digit: checked right
    QCOMPARE(text(form, "Bezeichnung13"), QString("4"));
    // The foreign drop on a field holding the right digit scores a second point and adds no error.
    QCOMPARE(text(form, "Bezeichnung16"), QString("2"));
    QCOMPARE(text(form, "Bezeichnung15"), QString("1"));
}

void OneRowWindowTest::fiftiethPointOffersZahlfange()
{
    Program program;
    OneRowWindow *form = program.openOneRow();
    QLabel *notice = child(form, "Bezeichnung26");
    QCOMPARE(notice->text(), QString("Du hast eine Belohnung, klicke hier . . ."));
    const QChar digit = expectedDigit(form, "Bezeichnung17").at(0);
    // Forty-nine right drops must leave the notice hidden, and the 50th must show it.
    for (int i = 1; i <= 49; ++i)
        dropOnField(form, "Bezeichnung17", digit);
    QVERIFY(!notice->isVisible());
    dropOnField(form, "Bezeichnung17", digit);
    QCOMPARE(text(form, "Bezeichnung16"), QString("50"));
    QVERIFY(notice->isVisible());
    dropOnField(form, "Bezeichnung17", digit);
    QVERIFY(notice->isVisible()); // stays until clicked

    // Clicking the notice hides it and opens Catching with all ten digits left, while the 51
    // points stay as they are.
    QTest::mouseClick(notice, Qt::LeftButton);
    QVERIFY(!notice->isVisible());
    auto *catching = qobject_cast<CatchingWindow *>(program.app.registry().window(WindowId::Catching));
    QVERIFY(catching->isVisible());
    QCOMPARE(catching->game().digitsLeft(), QString("0123456789"));
    QCOMPARE(catching->game().digitCell(10), QPoint(13, 13));
    QCOMPARE(text(form, "Bezeichnung16"), QString("51"));
}

void OneRowWindowTest::eighteenthSolvedProblemOffersMemory()
{
    Program program;
    OneRowWindow *form = program.openOneRow();
    QLabel *notice = child(form, "Bezeichnung14");
    QWidget *marker = child<QWidget>(form, "Bild1");
    QCOMPARE(markerSteps(form), 0); // at the bottom of its track
    // Seventeen solved problems give 17 solved boxes, one marker step each, and no notice.
    for (int solved = 1; solved <= 17; ++solved)
        solveProblem(form);
    QCOMPARE(program.dialogs.count("Malaufgabe"), 17);
    QCOMPARE(program.dialogs.last().text, QString("Die Aufgabe wurde richtig gelöst.\r\r"));
    QCOMPARE(markerSteps(form), 17);
    QVERIFY(!notice->isVisible());
    // The 18th brings the marker to Score::problemsPerMemory, level with progressTrack, and shows
    // the notice.
    solveProblem(form);
    QCOMPARE(markerSteps(form), Score::problemsPerMemory); // at the top of its track
    QCOMPARE(marker->y(), child<QWidget>(form, "progressTrack")->y());
    QVERIFY(notice->isVisible());

    // Clicking the notice resets both the marker and the solved count to 0.
    QTest::mouseClick(notice, Qt::LeftButton);
    QVERIFY(!notice->isVisible());
    QCOMPARE(markerSteps(form), 0);
    QCOMPARE(form->score().solvedSinceMemory(), 0);
}

void OneRowWindowTest::activationByToolkitKeepsProblem()
{
    Program program;
    OneRowWindow *form = program.openOneRow();
    dropOnField(form, "Bezeichnung17", expectedDigit(form, "Bezeichnung17").at(0));
    const QString problem = text(form, "Bezeichnung1") + text(form, "Bezeichnung2")
                            + text(form, "Bezeichnung3") + text(form, "Bezeichnung4")
                            + text(form, "Bezeichnung5");
    // A message box closing or the pupil coming back from another program activates the
    // window again; the half-done problem stays.
    QEvent activate(QEvent::WindowActivate);
    // Sends the activate and focus events the toolkit would send; neither may deal a new problem
    // or clear the digit already placed.
    QCoreApplication::sendEvent(form, &activate);
    QFocusEvent focus(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(form, &focus);
    QCOMPARE(text(form, "Bezeichnung1") + text(form, "Bezeichnung2") + text(form, "Bezeichnung3")
                 + text(form, "Bezeichnung4") + text(form, "Bezeichnung5"),
             problem);
    QVERIFY(!text(form, "Bezeichnung17").isEmpty());
}

void OneRowWindowTest::modesAndGapProblems()
{
    Program program;
    OneRowWindow *form = program.openOneRow();
    QWidget *panel = child<QWidget>(form, "Bild6");
    QCOMPARE(panel->y(), 6000 / 15);

    // mal Z shows Bezeichnung6 and Bezeichnung18 but not Bezeichnung19, and deals a fresh, empty
    // problem.
    QTest::mouseClick(child<QPushButton>(form, "Befehl20"), Qt::LeftButton); // mal Z
    QCOMPARE(form->windowTitle(), QString("Einstellige Multiplikation mit Zehnerzahl"));
    QVERIFY(child(form, "Bezeichnung6")->isVisible());
    QVERIFY(child(form, "Bezeichnung18")->isVisible());
    QVERIFY(!child(form, "Bezeichnung19")->isVisible());
    QVERIFY(text(form, "Bezeichnung17").isEmpty());

    QTest::mouseClick(child<QPushButton>(form, "Befehl12"), Qt::LeftButton); // Lücke
    QCOMPARE(text(form, "Bezeichnung21"), QString("LZ"));
    // Gap mode labels itself "LZ", moves Bild6 and shows luecke6 and luecke12 while luecke10 stays
    // hidden.
    QCOMPARE(panel->y(), 840 / 15);
    QVERIFY(child(form, "luecke6")->isVisible());
    QVERIFY(child(form, "luecke12")->isVisible());
    QVERIFY(!child(form, "luecke10")->isVisible());

    const int points = form->score().points();
    // A solved gap problem has its own title and text, gives three points and one marker step, and
    // the next problem is again a gap problem.
    solveProblem(form);
    QCOMPARE(program.dialogs.last().title, QString("Lückenaufgabe"));
    QCOMPARE(program.dialogs.last().text, QString("\rDie Aufgabe wurde richtig gelöst.\r"));
    QCOMPARE(form->score().points(), points + 3);
    QCOMPARE(markerSteps(form), 1);
    QCOMPARE(text(form, "Bezeichnung21"), QString("LZ")); // the next problem is a gap problem

    QTest::mouseClick(child<QPushButton>(form, "Befehl13"), Qt::LeftButton); // mal H
    // Choosing mal H leaves gap mode: Bild6 goes back to its first height and the mode label reads
    // "H".
    QCOMPARE(panel->y(), 6000 / 15);
    QCOMPARE(text(form, "Bezeichnung21"), QString("H"));
    QVERIFY(child(form, "Bezeichnung19")->isVisible());

    // "Ende" leaves gap mode: the next visit starts with single problems.
    QTest::mouseClick(child<QPushButton>(form, "Befehl12"), Qt::LeftButton);
    // Ende right after re-entering gap mode; the visit after it keeps mal H but drops the gap.
    QTest::mouseClick(child<QPushButton>(form, "Befehl1"), Qt::LeftButton);
    program.openOneRow();
    QCOMPARE(text(form, "Bezeichnung21"), QString("H"));
    QCOMPARE(panel->y(), 6000 / 15);
}

void OneRowWindowTest::gapProblemShowsItsCarries_data()
{
    QTest::addColumn<QString>("modeButton");
    QTest::addColumn<int>("multiplicand");
    QTest::addColumn<int>("m");
    QTest::newRow("mal E, 1502 * 5: the tens carry nothing") << "Befehl21" << 1502 << 5;
    QTest::newRow("mal Z, 4321 * 7") << "Befehl20" << 4321 << 7;
    QTest::newRow("mal H, 1999 * 9: the largest carries") << "Befehl13" << 1999 << 9;
    QTest::newRow("mal E, 1001 * 2: nothing carried") << "Befehl21" << 1001 << 2;
}

// A gap problem is the whole written multiplication with a few digits left out: its
// carries stand where the single problem has its carry boxes, with the digits the single
// problem expects there.
void OneRowWindowTest::gapProblemShowsItsCarries()
{
    QFETCH(QString, modeButton);
    QFETCH(int, multiplicand);
    QFETCH(int, m);

    Program program;
    OneRowWindow *form = program.openOneRow();
    QTest::mouseClick(child<QPushButton>(form, qPrintable(modeButton)), Qt::LeftButton);

    // The same problem is built here to find the smallest blanking pattern, from 1 to 4, with
    // exactly one solution; the QVERIFY fails the row if no pattern up to 4 has one.
    const WrittenMultiplication problem = oneRowProblem(multiplicand, m, OneRowMode::E);
    int pattern = 1;
    while (gapSolutionCount(problem, oneRowGapBlanks(problem, pattern)) != 1)
        QVERIFY(++pattern <= 4);
    // Draws in the order the trainer takes them: four multiplicand digits, the multiplier, then
    // the pattern, all of them used by the Lücke click.
    for (auto [value, n, k] : {std::tuple{multiplicand / 1000, 9, 1}, {multiplicand / 100 % 10, 10, 0},
                               {multiplicand / 10 % 10, 10, 0}, {multiplicand % 10, 9, 1}, {m, 8, 2},
                               {pattern, 4, 1}})
        program.random.pushInt(value, n, k);
    QTest::mouseClick(child<QPushButton>(form, "Befehl12"), Qt::LeftButton); // Lücke
    QCOMPARE(program.random.remaining(), 0);
    QCOMPARE(form->exercise().written().multiplicand(), multiplicand);

    // The carries of the full product, as the single problem has them written.
    Exercise single = oneRowSingle(problem);
    const CellTable singleCells = oneRowCells(OneRowMode::E);
    // Each gap label pairs with the carry box of the same carry. For 1502 · 5,
    // luecke7/Bezeichnung9 holds 1 (2·5=10), luecke8/Bezeichnung8 holds 0 (0·5+1=1) and
    // luecke9/Bezeichnung7 holds 2 (5·5=25).
    const struct {
        const char *gap;
        const char *single;
    } carries[] = {{"luecke7", "Bezeichnung9"}, {"luecke8", "Bezeichnung8"}, {"luecke9", "Bezeichnung7"}};
    const QWidget *singleLayout = child<QWidget>(form, "singleLayout");
    const QWidget *panel = child<QWidget>(form, "Bild6");
    for (const auto &carry : carries) {
        const Cell cell = *cellNamed(singleCells, QLatin1String(carry.single));
        const int digit = single.expectedDigit(cell);
        // A Right verdict on the separate single exercise confirms that this digit is the carry
        // the single problem wants.
        QCOMPARE(single.drop(cell, digit), Exercise::Verdict::Right);
        const QString expected = QString::number(digit);

        QLabel *shown = child(form, carry.gap);
        QVERIFY2(shown->isVisible(), carry.gap);
        QCOMPARE(shown->text(), expected);
        // In the place of the single problem's carry box, in its small type.
        QLabel *box = child(form, carry.single);
        QVERIFY(!shown->accessibleDescription().isEmpty());
        QCOMPARE(shown->accessibleDescription(), box->accessibleDescription());
        // Each position is taken within its own layout, Bild6 for the gap label and singleLayout
        // for the box, so both must stand at the same place there.
        QCOMPARE(QRect(shown->mapTo(panel, QPoint()), shown->size()),
                 QRect(box->mapTo(singleLayout, QPoint()), box->size()));
        QCOMPARE(shown->font().pixelSize(), box->font().pixelSize());

        // Shown, not filled: a digit on it is no answer and changes nothing.
        QVERIFY(!shown->acceptDrops());
        QVERIFY(!focusOrder(form).contains(carry.gap));
        // The trainer must refuse the drop outright, leaving the label's text unchanged.
        QCOMPARE(dropOnField(form, carry.gap, expected.at(0)), TrainerWindow::DropResult::Refused);
        QCOMPARE(shown->text(), expected);
    }
    // After all three tries nothing has been scored, counted or shown.
    QCOMPARE(form->score().points(), 0);
    QCOMPARE(form->errors(), 0);
    QVERIFY(program.dialogs.calls.isEmpty());
}

void OneRowWindowTest::helpMessage()
{
    Program program;
    OneRowWindow *form = program.openOneRow();
    // Befehl15 shows the help box, whose text is compared line by line with its carriage returns.
    QTest::mouseClick(child<QPushButton>(form, "Befehl15"), Qt::LeftButton);
    QCOMPARE(program.dialogs.last().title, QString("Hilfe"));
    QCOMPARE(program.dialogs.last().text,
             QString("Schiebe die Ziffern vom unteren Fensterrand\r"
                     "mit der Maus in das gewünschte Lösungsfeld.\r"
                     "Für jede richtige Zahl gibt es einen Punkt und\r"
                     "alle 50 Punkte gibt es ein Belohnungsspiel.\r"));
    // "Neue Aufgabe" deals another problem and clears the boxes.
    dropOnField(form, "Bezeichnung17", expectedDigit(form, "Bezeichnung17").at(0));
    // Befehl22 deals a new problem, so the digit just placed must be gone.
    QTest::mouseClick(child<QPushButton>(form, "Befehl22"), Qt::LeftButton);
    QVERIFY(text(form, "Bezeichnung17").isEmpty());
}

QTEST_MAIN(OneRowWindowTest)
#include "tst_one_row_window.moc"
