/*
 * Tests every way a pupil can put a digit into a trainer field: dragging, tapping a key and then
 * the field, typing, and the number pad, across the three trainers. Each test drives a TestProgram
 * whose dialogs and random draws are scripted. The local enter helper sends one digit by one
 * method, and the tests then read back the field label, the score, the error count and the
 * recorded dialogs. Later tests follow the orange frame on the field awaiting input: it moves in
 * written order, skips carries of 0, grows with the window and stays off fields under the sheet.
 * Each test builds its own Program, so no state passes between rows.
 */
#include "fake_dialogs.h"
#include "pupil_actions.h"
#include "scripted_random.h"
#include "shell/application.h"
#include "test_program.h"
#include "trainers/common/digit_key.h"
#include "trainers/common/drop_field.h"
#include "trainers/common/trainer_window.h"

#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>

// Registers WindowId so it can serve as a QTest data column and a QFETCH type.
Q_DECLARE_METATYPE(WindowId)

namespace {

// Ways a digit reaches a field; enter turns each one into the matching simulated mouse or key
// input.
enum class Method { Drag, Click, Type, Keypad };

struct Program : TestProgram
{
    // Opens the given trainer through the shared test program and returns it typed as
    // TrainerWindow.
    TrainerWindow *open(WindowId id) { return TestProgram::open<TrainerWindow>(id); }
};

QString text(QWidget *window, const QString &name)
{
    return window->findChild<QLabel *>(name)->text();
}

// Puts one digit into the named field by the given method; for Click it also asserts that the key
// is chosen only between the two taps.
void enter(TrainerWindow *form, const QString &field, QChar digit, Method method)
{
    auto *target = form->findChild<QWidget *>(field);
    switch (method) {
    case Method::Drag:
        dropKey(target, digit);
        break;
    case Method::Click: {
        // Digit keys are named from their value plus 2, so digit 3 is Befehl5 and digit 0 is
        // Befehl2.
        auto *key = form->findChild<QPushButton *>(QStringLiteral("Befehl%1").arg(digit.digitValue() + 2));
        QTest::mouseClick(key, Qt::LeftButton);
        QVERIFY(key->isChecked()); // chosen, and shown as chosen
        QCOMPARE(form->chosenKey(), std::optional<QChar>(digit));
        // Tapping the field with a key chosen hands that digit to the field, right or wrong, and
        // must release the key, as the next two checks require.
        QTest::mouseClick(target, Qt::LeftButton);
        QVERIFY(!key->isChecked());
        QCOMPARE(form->chosenKey(), std::nullopt);
        break;
    }
    case Method::Type:
        // Qt key codes for 0 to 9 run consecutively from Qt::Key_0, so adding the digit's value
        // gives its key.
        QTest::keyClick(target, Qt::Key(Qt::Key_0 + digit.digitValue()));
        break;
    case Method::Keypad:
        // The same key with KeypadModifier, as the number pad sends it.
        QTest::keyClick(target, Qt::Key(Qt::Key_0 + digit.digitValue()), Qt::KeypadModifier);
        break;
    }
}

} // namespace

class InputMethodsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyMethodGoesThroughTheDropRule_data();
    void everyMethodGoesThroughTheDropRule();
    void choosingAKeyAgainLetsItGo();
    void keyboardAloneSolvesAProblem();
    void tabAndArrowsMoveBetweenFields();
    void frameMovesOnAfterEveryRightDigit_data();
    void frameMovesOnAfterEveryRightDigit();
    void frameGrowsWithTheWindow();
    void frameSkipsAZeroCarry_data();
    void frameSkipsAZeroCarry();
    void nothingReachesAFieldUnderTheSheet_data();
    void nothingReachesAFieldUnderTheSheet();
};

void InputMethodsTest::everyMethodGoesThroughTheDropRule_data()
{
    QTest::addColumn<WindowId>("trainer");
    QTest::addColumn<Method>("method");
    QTest::addColumn<bool>("right");
    // Three trainers times four methods times right or wrong gives 24 rows, named like "two-row,
    // keypad, wrong".
    const struct { const char *name; WindowId id; } trainers[] = {
        {"one-row", WindowId::OneRow}, {"two-row", WindowId::TwoRow}, {"three-row", WindowId::ThreeRow}};
    const struct { const char *name; Method method; } methods[] = {
        {"drag", Method::Drag}, {"click", Method::Click}, {"type", Method::Type}, {"keypad", Method::Keypad}};
    for (const auto &t : trainers) {
        for (const auto &m : methods) {
            for (bool right : {true, false}) {
                QTest::addRow("%s, %s, %s", t.name, m.name, right ? "right" : "wrong")
                    << t.id << m.method << right;
            }
        }
    }
}

void InputMethodsTest::everyMethodGoesThroughTheDropRule()
{
    QFETCH(WindowId, trainer);
    QFETCH(Method, method);
    QFETCH(bool, right);
    Program program;
    TrainerWindow *form = program.open(trainer);
    // QList::value gives an empty string when the order is empty, and the next check turns that
    // into a failure.
    const QString field = focusOrder(form).value(0);
    QVERIFY(!field.isEmpty());
    QCOMPARE(form->focusWidget()->objectName(), field); // a new problem focuses its first field
    const int expected = expectedDigit(form, field).toInt();
    // A wrong digit is the expected one plus 1, modulo 10, so an expected 9 is tested with 0 and
    // can never match.
    const QChar digit(u'0' + (right ? expected : (expected + 1) % 10));

    enter(form, field, digit, method);

    // A right digit stays and scores one point. A wrong one is cleared, counted once and answered
    // with one "Fehler" box. Either way Bezeichnung22 and Bezeichnung23 must mirror the score and
    // the error count.
    QCOMPARE(text(form, field), right ? QString(digit) : QString());
    QCOMPARE(form->score().points(), right ? 1 : 0);
    QCOMPARE(form->errors(), right ? 0 : 1);
    QCOMPARE(text(form, "Bezeichnung22"), QString::number(form->score().points()));
    QCOMPARE(text(form, "Bezeichnung23"), QString::number(form->errors()));
    QCOMPARE(program.dialogs.count("Fehler"), right ? 0 : 1);
}

void InputMethodsTest::choosingAKeyAgainLetsItGo()
{
    Program program;
    TrainerWindow *form = program.open(WindowId::OneRow);
    // By the key naming in enter, Befehl5 carries digit 3 and Befehl7 digit 5.
    auto *three = form->findChild<QPushButton *>("Befehl5");
    auto *five = form->findChild<QPushButton *>("Befehl7");
    QTest::mouseClick(three, Qt::LeftButton);
    QTest::mouseClick(five, Qt::LeftButton); // another key takes over
    QVERIFY(!three->isChecked());
    QVERIFY(five->isChecked());
    // Clicking the chosen key again releases it, so the tap on the first field below has no digit
    // to place.
    QTest::mouseClick(five, Qt::LeftButton);
    QVERIFY(!five->isChecked());
    QTest::mouseClick(form->findChild<QWidget *>(focusOrder(form).value(0)), Qt::LeftButton);
    QCOMPARE(form->score().points() + form->errors(), 0); // nothing chosen, nothing placed
}

void InputMethodsTest::keyboardAloneSolvesAProblem()
{
    Program program;
    // 4326 * 7 = 30282, carries 4, 1, 2
    for (auto [value, n, k] : {std::tuple{4, 9, 1}, {3, 10, 0}, {2, 10, 0}, {6, 9, 1}, {7, 8, 2}})
        program.random.pushInt(value, n, k);
    TrainerWindow *form = program.open(WindowId::OneRow);
    // Written order for 4326 · 7: 6·7=42 puts 2 in Bezeichnung17 and carry 4 in Bezeichnung9. Then
    // 2·7+4=18 gives 8 and carry 1, 3·7+1=22 gives 2 and carry 2, and 4·7+2=30 gives 0 and the
    // leading 3.
    const QList<std::pair<const char *, char>> written = {
        {"Bezeichnung17", '2'}, {"Bezeichnung9", '4'}, {"Bezeichnung13", '8'}, {"Bezeichnung8", '1'},
        {"Bezeichnung12", '2'}, {"Bezeichnung7", '2'}, {"Bezeichnung11", '0'}, {"Bezeichnung10", '3'}};
    // Each digit is typed on whatever widget holds focus, so the loop also proves focus moves to
    // the next field after every right digit.
    for (const auto &[field, digit] : written) {
        QWidget *focused = form->focusWidget();
        QCOMPARE(focused->objectName(), QString(field));
        QTest::keyClick(focused, Qt::Key(digit));
    }
    // Eight right digits give eight points and one "Malaufgabe" box, and focus returns to the
    // first field of the next problem.
    QCOMPARE(program.dialogs.count("Malaufgabe"), 1);
    QCOMPARE(form->score().points(), 8);
    QCOMPARE(form->focusWidget()->objectName(), focusOrder(form).value(0));
}

void InputMethodsTest::tabAndArrowsMoveBetweenFields()
{
    Program program;
    // 4326 * 7: every carry box takes a carry other than 0
    for (auto [value, n, k] : {std::tuple{4, 9, 1}, {3, 10, 0}, {2, 10, 0}, {6, 9, 1}, {7, 8, 2}})
        program.random.pushInt(value, n, k);
    TrainerWindow *form = program.open(WindowId::OneRow);
    const auto focused = [form] { return form->focusWidget()->objectName(); };
    // Tab and Shift+Backtab step through the written order and wrap at both ends. Arrows move by
    // position: Right goes from Bezeichnung10 to 11, Up from there to its carry 7, Right to carry
    // 8, and Down to 12, which has nothing below it.
    QCOMPARE(focused(), QString("Bezeichnung17"));
    QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
    QCOMPARE(focused(), QString("Bezeichnung9"));
    QTest::keyClick(form->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focused(), QString("Bezeichnung17"));
    QTest::keyClick(form->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier); // wraps round
    QCOMPARE(focused(), QString("Bezeichnung10"));

    QTest::keyClick(form->focusWidget(), Qt::Key_Right);
    QCOMPARE(focused(), QString("Bezeichnung11"));
    QTest::keyClick(form->focusWidget(), Qt::Key_Up);
    QCOMPARE(focused(), QString("Bezeichnung7")); // the carry above it
    QTest::keyClick(form->focusWidget(), Qt::Key_Right);
    QCOMPARE(focused(), QString("Bezeichnung8"));
    QTest::keyClick(form->focusWidget(), Qt::Key_Down);
    QCOMPARE(focused(), QString("Bezeichnung12"));
    QTest::keyClick(form->focusWidget(), Qt::Key_Down); // nothing below: stays
    QCOMPARE(focused(), QString("Bezeichnung12"));
}

namespace {

// The three trainers, single and gap problems, with every way a pupil enters a digit.
void addTrainerMethodRows(bool withGap)
{
    QTest::addColumn<WindowId>("trainer");
    QTest::addColumn<bool>("gap");
    QTest::addColumn<Method>("method");
    const struct { const char *name; WindowId id; } trainers[] = {
        {"one-row", WindowId::OneRow}, {"two-row", WindowId::TwoRow}, {"three-row", WindowId::ThreeRow}};
    // Keypad is left out of these rows, and the Click rows are named "tap".
    const struct { const char *name; Method method; } methods[] = {
        {"drag", Method::Drag}, {"tap", Method::Click}, {"type", Method::Type}};
    for (const auto &t : trainers) {
        // With withGap false only single rows are made, three per trainer; with it true each
        // trainer gets six.
        for (bool gap : withGap ? QList<bool>{false, true} : QList<bool>{false}) {
            for (const auto &m : methods)
                QTest::addRow("%s, %s, %s", t.name, gap ? "gap" : "single", m.name) << t.id << gap << m.method;
        }
    }
}

// Clicks Befehl12 on the one-row trainer and Befehl13 on the other two, the button the gap rows
// rely on.
void chooseGapMode(TrainerWindow *form, WindowId trainer)
{
    form->findChild<QPushButton *>(trainer == WindowId::OneRow ? "Befehl12" : "Befehl13")->click();
}

// The fields that show the orange frame.
QStringList framed(TrainerWindow *form)
{
    QStringList names;
    // A field counts as framed when isMarked says so; the tests expect exactly one such field at a
    // time.
    for (const DropField *field : form->findChildren<DropField *>()) {
        if (field->isMarked())
            names << field->objectName();
    }
    return names;
}

bool isOrange(QRgb pixel)
{
    // Accepts a band of colours rather than one value: strong red, middling green and little blue.
    return qRed(pixel) > 200 && qGreen(pixel) > 90 && qGreen(pixel) < 170 && qBlue(pixel) < 90;
}

// How many pixel rows of orange the field shows at the top of its box.
int frameThickness(QWidget *field)
{
    // Renders the field with grab and counts orange pixels down the middle column of its top half;
    // the pixels need not be contiguous.
    const QImage image = field->grab().toImage();
    int rows = 0;
    for (int y = 0; y < image.height() / 2; ++y)
        rows += isOrange(image.pixel(image.width() / 2, y)) ? 1 : 0;
    return rows;
}

} // namespace

// Whichever way a right digit comes, the frame (and with it the keyboard) moves on to the
// next field in written order; a wrong one leaves it on the field that refused it.
void InputMethodsTest::frameMovesOnAfterEveryRightDigit_data()
{
    addTrainerMethodRows(true);
}

void InputMethodsTest::frameMovesOnAfterEveryRightDigit()
{
    QFETCH(WindowId, trainer);
    QFETCH(bool, gap);
    QFETCH(Method, method);
    Program program;
    TrainerWindow *form = program.open(trainer);
    if (gap)
        chooseGapMode(form, trainer);
    const QStringList order = focusOrder(form);
    // Two fields are needed so the wrong digit can go to a field other than the framed first one.
    QVERIFY(order.size() >= 2);
    QCOMPARE(framed(form), QStringList{order.first()});
    // Samples one pixel near the top edge of the first field, so the frame must be painted and not
    // only flagged.
    QVERIFY(isOrange(form->findChild<QWidget *>(order.first())->grab().toImage().pixel(20, 1)));

    const auto expected = [form](const QString &field) { return expectedDigit(form, field).at(0); };
    // The wrong digit goes to the second field while the frame sits on the first; after the
    // "Fehler" box the frame and focus move to the refused field.
    enter(form, order.at(1), QChar(u'0' + (expected(order.at(1)).digitValue() + 1) % 10), method);
    QCOMPARE(program.dialogs.count("Fehler"), 1);
    QCOMPARE(framed(form), QStringList{order.at(1)}); // after the message box, on the field it refused
    QCOMPARE(form->focusWidget()->objectName(), order.at(1));

    // Right digits from the first field on move the frame to each next field in turn; framed,
    // markedField and focus must agree at every step.
    for (int i = 0; i + 1 < order.size(); ++i) {
        enter(form, order.at(i), expected(order.at(i)), method);
        QCOMPARE(framed(form), QStringList{order.at(i + 1)});
        QCOMPARE(markedField(form), order.at(i + 1));
        QCOMPARE(form->focusWidget()->objectName(), order.at(i + 1));
    }
    // The last right digit solves the problem and makes the second recorded dialog; focusOrder is
    // then read again, from the new problem.
    enter(form, order.last(), expected(order.last()), method);
    QCOMPARE(program.dialogs.count("Fehler"), 1);
    QCOMPARE(program.dialogs.calls.size(), 2); // the problem was solved
    QCOMPARE(framed(form), QStringList{focusOrder(form).first()});
}

void InputMethodsTest::frameGrowsWithTheWindow()
{
    Program program;
    TrainerWindow *form = program.open(WindowId::OneRow);
    QWidget *field = form->findChild<QWidget *>(markedField(form));
    // At least two rows thick at design size, so that doubling can be measured.
    const int atDesignSize = frameThickness(field);
    QVERIFY(atDesignSize >= 2);
    form->resize(form->size() * 2);
    // Doubling the window must double the thickness, less one pixel for rounding: 3 rows must
    // become at least 5.
    QVERIFY2(frameThickness(field) >= 2 * atDesignSize - 1,
             qPrintable(QStringLiteral("%1 then %2").arg(atDesignSize).arg(frameThickness(field))));
}

void InputMethodsTest::frameSkipsAZeroCarry_data()
{
    QTest::addColumn<WindowId>("trainer");
    QTest::addColumn<QString>("button"); // a mode or display button clicked first, or none
    QTest::addColumn<QString>("problem");

    QTest::newRow("mal E, 2021 * 2: nothing carried") << WindowId::OneRow << "Befehl21" << "2021 · 2";
    QTest::newRow("mal Z, 4326 * 30: 1, then 0 and 0") << WindowId::OneRow << "Befehl20" << "4326 · 3";
    QTest::newRow("mal H, 4326 * 300") << WindowId::OneRow << "Befehl13" << "4326 · 3";
    // Rows with an empty button click nothing before the problem is scripted.
    QTest::newRow("two rows, Bündig, 9311 * 55") << WindowId::TwoRow << "" << "9311 · 55";
    QTest::newRow("two rows, Treppe, 9311 * 55") << WindowId::TwoRow << "Befehl12" << "9311 · 55";
    QTest::newRow("three rows, Bündig, 9311 * 555") << WindowId::ThreeRow << "" << "9311 · 555";
    QTest::newRow("three rows, Treppe, 9311 * 555") << WindowId::ThreeRow << "Befehl12" << "9311 · 555";
}

// An exercise book writes no 0 carry: typing the digits where the frame stands, the frame
// passes every carry box whose carry is 0 and rests on every other carry box, and the
// problem is solved without a "Fehler". A 0 dropped on such a box is still right.
void InputMethodsTest::frameSkipsAZeroCarry()
{
    QFETCH(WindowId, trainer);
    QFETCH(QString, button);
    QFETCH(QString, problem);
    Program program;
    TrainerWindow *form = program.open(trainer);
    if (!button.isEmpty())
        QTest::mouseClick(form->findChild<QPushButton *>(button), Qt::LeftButton);
    // scriptProblem queues the draws for the named problem and NextProblem deals it;
    // remaining()==0 proves every scripted draw was used.
    scriptProblem(program.random, trainer, problem);
    form->NextProblem();
    QCOMPARE(program.random.remaining(), 0);

    QStringList zeroCarries, otherCarries;
    // Only visible carry boxes are sorted, by whether the problem expects a 0 there; each row must
    // contain at least one zero carry.
    for (const QString &field : fieldNames(form)) {
        const std::optional<Cell> cell = cellOf(form, field);
        if (!isCarry(*cell) || !form->findChild<QWidget *>(field)->isVisible())
            continue;
        (expectedDigit(form, field) == QLatin1String("0") ? zeroCarries : otherCarries) << field;
    }
    QVERIFY(!zeroCarries.isEmpty());

    QStringList walked;
    // Types the expected digit wherever the frame stands until the solved box appears; the limit
    // of 60 steps ends the loop if the frame never finishes.
    while (program.dialogs.count("Malaufgabe") == 0 && walked.size() < 60) {
        const QString field = markedField(form);
        QCOMPARE(form->focusWidget()->objectName(), field);
        walked << field;
        QTest::keyClick(form->focusWidget(), Qt::Key(Qt::Key_0 + expectedDigit(form, field).toInt()));
        QCOMPARE(program.dialogs.count("Fehler"), 0);
        // Done once, after the first digit, so the drop by hand lands while the problem is still
        // open.
        if (walked.size() == 1) {
            // Into the box the frame passes, by hand: right, and a point.
            const int points = form->score().points();
            QCOMPARE(dropOnField(form, zeroCarries.first(), u'0'), TrainerWindow::DropResult::Accepted);
            QCOMPARE(form->score().points(), points + 1);
            QCOMPARE(program.dialogs.count("Fehler"), 0);
        }
    }
    QCOMPARE(program.dialogs.count("Malaufgabe"), 1);
    // No zero carry may ever have held the frame, and every other carry must have.
    for (const QString &carry : std::as_const(zeroCarries))
        QVERIFY2(!walked.contains(carry), qPrintable(carry + QLatin1String(": ") + walked.join(u' ')));
    for (const QString &carry : std::as_const(otherCarries))
        QVERIFY2(walked.contains(carry), qPrintable(carry + QLatin1String(": ") + walked.join(u' ')));
}

// While "Blatt" shows the sheet over the problem, the fields under it take no digit in
// any way and Tab passes them by; "Abbruch" gives the focus back to the field that had it.
void InputMethodsTest::nothingReachesAFieldUnderTheSheet_data()
{
    addTrainerMethodRows(false);
}

void InputMethodsTest::nothingReachesAFieldUnderTheSheet()
{
    QFETCH(WindowId, trainer);
    QFETCH(Method, method);
    Program program;
    TrainerWindow *form = program.open(trainer);
    // The second field, reached by one Tab, lets the check after Abbruch tell a restored focus
    // apart from the first field.
    const QString field = focusOrder(form).at(1);
    QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
    QCOMPARE(form->focusWidget()->objectName(), field);

    // Befehl14 shows the sheet Liste5, which must take the focus.
    form->findChild<QPushButton *>("Befehl14")->click();
    auto *sheet = form->findChild<QListWidget *>("Liste5");
    QCOMPARE(form->focusWidget(), sheet);
    const QChar right = expectedDigit(form, field).at(0);
    QWidget *covered = form->findChild<QWidget *>(field);
    // Both the right digit and a wrong one are tried, so neither a point nor an error may come of
    // them.
    for (const QChar digit : {right, QChar(u'0' + (right.digitValue() + 1) % 10)}) {
        if (method == Method::Click) { // the tap lands where the field is on screen
            auto *key = form->findChild<QPushButton *>(QStringLiteral("Befehl%1").arg(digit.digitValue() + 2));
            QTest::mouseClick(key, Qt::LeftButton);
            // The click goes through the window handle at the field's centre, reaching whatever
            // lies over it; a direct click on the field follows. This branch skips enter, whose
            // Click path asserts that the key is released, and releases the key itself with
            // chooseKey.
            QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                              covered->mapTo(form, covered->rect().center()));
            QTest::mouseClick(covered, Qt::LeftButton);
            form->chooseKey(digit); // let it go
        } else {
            enter(form, field, digit, method);
        }
        // Also types the digit on the focused widget, whichever it is.
        QTest::keyClick(form->focusWidget(), Qt::Key(digit.unicode()));
    }
    QCOMPARE(form->score().points(), 0);
    QCOMPARE(form->errors(), 0);
    QVERIFY(program.dialogs.calls.isEmpty());
    QCOMPARE(shownDigit(form, field), QString());

    // Forty Tabs must never land on a drop field while the sheet is shown.
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
        QVERIFY2(!qobject_cast<DropField *>(form->focusWidget()), qPrintable(form->focusWidget()->objectName()));
    }

    // Befehl16 closes the sheet. Focus and frame return to the field, which then takes a right
    // digit and scores.
    form->findChild<QPushButton *>("Befehl16")->click();
    QCOMPARE(form->focusWidget()->objectName(), field);
    QCOMPARE(framed(form), QStringList{field});
    enter(form, field, right, method);
    QCOMPARE(form->score().points(), 1);
}

QTEST_MAIN(InputMethodsTest)
#include "tst_input_methods.moc"
