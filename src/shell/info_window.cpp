/*
 * Builds the program's info window: a notice and version line, four check boxes bound straight to
 * fields of the shared Training switches, and buttons for the report, the next child and, once a
 * class room is attached, class management. Everything is laid out in a fixed design size that
 * m_scaler sizes for the screen on the first programmatic show; after that it rescales on every
 * resize. Texts are refilled on each show. The print lock is forced on when the window is built
 * and when the frame closes it, but not when it is merely hidden. setClassRoom is optional; once
 * called, the next-child button emits changeChildRequested instead of asking a question.
 */
#include "shell/info_window.h"

#include "platform/qt_dialogs.h"
#include "seams/dialogs.h"
#include "seams/services.h"
#include "shell/class_dialogs.h"
#include "shell/class_room.h"
#include "shell/report_window.h"
#include "training/session_statistics.h"
#include "widgets/clickable_label.h"
#include "widgets/plain_look.h"
#include "widgets/window_geometry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QResizeEvent>
#include <QShowEvent>

namespace {

// The design size; every geometry in the constructor is in these units, and m_scaler is given this
// same size.
constexpr int infoWidth = 520;
constexpr int infoHeight = 388;

// Only marked for the "InfoWindow" context; fillTexts translates it with this class's tr().
const char *const noticeText = QT_TRANSLATE_NOOP("InfoWindow",
    "Freeware: Das Programm darf kostenlos benutzt und weitergegeben,\r\n"
    "aber nicht verkauft werden.");

const char *const newChildTitle = QT_TRANSLATE_NOOP("InfoWindow", "Neues Kind");
const char *const newChildText = QT_TRANSLATE_NOOP("InfoWindow",
    "Für das nächste Kind neu beginnen?\r"
    "\r"
    "Punkte, Fehler und Fortschritt aller Trainer und die\r"
    "Auswertung beginnen wieder bei null; ein angefangenes\r"
    "Memory beginnt neu.\r"
    "Die Auswertung vorher drucken oder kopieren, wenn sie noch\r"
    "gebraucht wird. Die Schalter und die Druckersperre bleiben.\r\r");

// MALRECHNEN_VERSION must be defined as a string at build time, because it is pasted into
// QStringLiteral.
QString contactText()
{
    return InfoWindow::tr("Malrechnen, Version %1\r\n"
                          "Übungsprogramm für die schriftliche Multiplikation")
        .arg(QStringLiteral(MALRECHNEN_VERSION));
}

} // namespace

InfoWindow::InfoWindow(Services &services, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_services(services)
    , m_scaler(this, QSize(infoWidth, infoHeight))
{
    setObjectName(QStringLiteral("ZEPLABEL"));
    setWindowTitle(tr("Programm-Info"));
    // Drawn at this size; opens scaled to the screen like the menu and scales with the window.
    setMinimumSize(infoWidth, infoHeight);
    resize(infoWidth, infoHeight);

    auto *banner = new QFrame(this);
    banner->setGeometry(0, 0, infoWidth, 64);
    banner->setAutoFillBackground(true);
    setColour(banner, QPalette::Window, QColor(0, 0, 128));
    auto *title = new QLabel(tr("M u l t i p l i k a t i o n"), banner);
    title->setObjectName(QStringLiteral("title"));
    title->setGeometry(88, 0, infoWidth - 100, 64);
    title->setFont(sizedFont(title->font(), 22, true));
    setColour(title, QPalette::WindowText, Qt::white);

    // This tile serves as a close button: its tooltip says so, and its click is connected to
    // HideWindow at the end of the constructor.
    m_picture = new TileLabel(QStringLiteral("×"), QColor(200, 140, 0), this);
    m_picture->setObjectName(QStringLiteral("Bild1"));
    m_picture->setGeometry(16, 4, 56, 56);
    m_picture->setFont(sizedFont(m_picture->font(), 18, true));
    m_picture->setCursor(Qt::PointingHandCursor);
    m_picture->setToolTip(tr("Schließen"));

    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("Bezeichnung6"));
    m_notice->setGeometry(24, 80, infoWidth - 48, 56);
    m_notice->setWordWrap(true);

    m_contact = new QLabel(this);
    m_contact->setObjectName(QStringLiteral("Bezeichnung7"));
    m_contact->setGeometry(24, 144, infoWidth - 48, 44);
    setColour(m_contact, QPalette::WindowText, QColor(0, 0, 96));

    // The switches of the run: each box shows its value and sets it.
    const auto runSwitch = [this](const char *caption, const char *name, int top, bool Training::*value,
                                  const char *tip) {
        auto *box = new QCheckBox(tr(caption), this);
        box->setObjectName(QLatin1String(name));
        box->setGeometry(24, top, 300, 28);
        // The pointer to member picks which Training field this box mirrors; the box reads it only
        // here, when it is built.
        box->setChecked(m_services.training.*value);
        box->setToolTip(tr(tip));
        // Each toggle writes straight into the shared Training, so the change holds at once for
        // every part that reads these services.
        connect(box, &QCheckBox::toggled, this, [this, value](bool on) { m_services.training.*value = on; });
    };
    // A new info window starts locked, whatever an earlier one was left at.
    services.training.printLocked = true;
    // printLocked was just set true, so this box always starts ticked.
    runSwitch(QT_TR_NOOP("  Druckmodus deaktivieren"), "Kontroll1", 196, &Training::printLocked,
              QT_TR_NOOP("Angekreuzt: Drucken nur mit Kennwort"));
    runSwitch(QT_TR_NOOP("  Tipps nach Fehlern zeigen"), "Tipps", 226, &Training::hintsShown,
              QT_TR_NOOP("Nach einer falschen Ziffer erklärt ein Tipp den Rechenschritt"));
    runSwitch(QT_TR_NOOP("  Überschlag rechnen"), "Ueberschlag", 256, &Training::estimateFirst,
              QT_TR_NOOP("Jede Malaufgabe beginnt mit einem Überschlag; gilt ab der nächsten Aufgabe"));
    runSwitch(QT_TR_NOOP("  Aufgaben passend zum Kind auswählen"), "Passend", 286, &Training::fitToChild,
              QT_TR_NOOP("Die Trainer wählen Aufgaben, die üben, was das Kind noch nicht sicher kann"));

    auto *report = new QPushButton(tr("Auswertung"), this);
    report->setObjectName(QStringLiteral("Auswertungsknopf"));
    // The three right-hand buttons share x = 520 - 24 - 160 = 336; the class button added later
    // continues the column at y 286.
    report->setGeometry(infoWidth - 24 - 160, 198, 160, 34);
    report->setToolTip(tr("Was in diesem Programmlauf geübt wurde, mit den Fehlern"));
    connect(report, &QPushButton::clicked, this, &InfoWindow::showReport);

    auto *newChild = new QPushButton(tr("Neues Kind"), this);
    newChild->setObjectName(QStringLiteral("NeuesKind"));
    newChild->setGeometry(infoWidth - 24 - 160, 242, 160, 34);
    newChild->setToolTip(
        tr("Punkte, Fehler, Fortschritt und Auswertung für das nächste Kind auf null"));
    connect(newChild, &QPushButton::clicked, this, &InfoWindow::askNewChild);

    auto *okay = new ClickableLabel(this);
    okay->setObjectName(QStringLiteral("Bezeichnung1"));
    okay->setText(tr("O k a y"));
    okay->setAlignment(Qt::AlignCenter);
    okay->setGeometry((infoWidth - 120) / 2, 336, 120, 36);
    okay->setCursor(Qt::PointingHandCursor);
    okay->setFont(sizedFont(okay->font(), 15, true));
    okay->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 128); color: white;"
                                       " border-radius: 6px;"));

    connect(m_picture, &ClickableLabel::clicked, this, &InfoWindow::HideWindow);
    connect(okay, &ClickableLabel::clicked, this, &InfoWindow::HideWindow);
}

// The report window is built on the first call and kept as a child of this window; later calls
// reuse it and return the same pointer.
ReportWindow *InfoWindow::showReport()
{
    if (!m_report)
    {
        m_report = new ReportWindow(m_services, this);
        // A class child's report reads its history of earlier lessons too.
        m_report->setHistorySpan([this]() -> QString {
            return m_room ? m_room->childHistorySpan() : QString();
        });
    }
    m_report->hide(); // shown anew: the report is written as the run stands now
    // On the screen of the info window.
    m_report->setScreen(screen());
    m_report->move(screen()->availableGeometry().topLeft());
    m_report->show();
    m_report->raise();
    m_report->activateWindow();
    return m_report;
}

// With a class, a child change is only requested by signal, and nothing is asked here. Without
// one, the question defaults to No, and only an explicit Yes emits newChildConfirmed. An open
// report is refreshed after that signal so it shows the run as it stands afterwards.
void InfoWindow::askNewChild()
{
    if (m_room && m_room->hasClass()) {
        Q_EMIT changeChildRequested();
        return;
    }
    const Answer answer = m_services.dialogs.question(tr(newChildTitle),
                                                      tr(newChildText),
                                                      MessageIcon::Question, Answer::No);
    if (answer != Answer::Yes)
        return;
    Q_EMIT newChildConfirmed();
    if (m_report && m_report->isVisible())
        m_report->refresh();
}

// Only hides the window. Unlike closeEvent, it neither relocks printing nor emits closedByFrame,
// so an unlock made here survives Okay, Escape or the tile.
void InfoWindow::HideWindow()
{
    hide();
}

// Called on each programmatic show rather than once in the constructor, so the texts are set again
// every time the window opens.
void InfoWindow::fillTexts()
{
    m_notice->setText(QtDialogs::displayText(tr(noticeText)));
    m_contact->setText(QtDialogs::displayText(contactText()));
}

// The tick boxes are styled for the current scale; for example, a scale of 1.5 gives qRound(19.5)
// = 20 px indicators. Every QCheckBox child gets this style sheet, replacing any it had.
void InfoWindow::fitToSize()
{
    m_scaler.apply();
    // The boxes to tick grow with their captions.
    const QString indicator = QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; }")
                                  .arg(qRound(13 * m_scaler.scale()));
    for (QCheckBox *box : findChildren<QCheckBox *>())
        box->setStyleSheet(indicator);
}

// Spontaneous shows, which come from the window system, are ignored. On the first programmatic
// show, sizeForScreenOnce runs while m_sized is still false, so any resize it causes does no
// scaling; m_sized is set after it, and the explicit fitToSize then scales once at the final size.
void InfoWindow::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        if (!m_sized) {
            m_scaler.sizeForScreenOnce();
            m_sized = true;
            fitToSize();
        }
        centreOnScreen(this, 4);
        fillTexts();
    }
    QWidget::showEvent(event);
}

void InfoWindow::resizeEvent(QResizeEvent *event)
{
    // Scaled once it has the size it opens at, not before.
    if (m_sized)
        fitToSize();
    QWidget::resizeEvent(event);
}

void InfoWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape hides the window just as Okay does.
    if (event->key() == Qt::Key_Escape)
        HideWindow();
    else
        QWidget::keyPressEvent(event);
}

// The close is always accepted. Relocking here means an unlock does not outlive a close through
// the frame; closedByFrame lets the receiver react to that close.
void InfoWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    // The window and the unlock with it are thrown away.
    m_services.training.printLocked = true;
    Q_EMIT closedByFrame();
}

// room must not be null, because showClassState dereferences m_room at once and on each signal.
// Each call creates its own button and state label.
void InfoWindow::setClassRoom(ClassRoom *room)
{
    m_room = room;
    m_classButton = new QPushButton(this);
    m_classButton->setObjectName(QStringLiteral("KlasseEinrichten"));
    m_classButton->setGeometry(infoWidth - 24 - 160, 286, 160, 34);
    connect(m_classButton, &QPushButton::clicked, this, &InfoWindow::openClass);
    m_storing = new QLabel(this);
    m_storing->setObjectName(QStringLiteral("Speicherstand"));
    m_storing->setGeometry(24, 321, infoWidth - 48, 15);
    m_storing->setFont(sizedFont(m_storing->font(), 11, false));
    connect(room, &ClassRoom::classChanged, this, &InfoWindow::showClassState);
    // The state line is refreshed first, so it is already current behind the warning dialog.
    connect(room, &ClassRoom::storingFailed, this, [this](const QString &text) {
        showClassState();
        m_services.dialogs.message(tr("Klasse"), text, MessageIcon::Warning);
    });
    showClassState();
}

// The next-child button is found by its object name, "NeuesKind", so that name and the one set in
// the constructor must stay the same.
void InfoWindow::showClassState()
{
    const bool hasClass = m_room->hasClass();
    m_classButton->setText(hasClass ? tr("Klasse verwalten") : tr("Klasse einrichten"));
    m_classButton->setToolTip(hasClass ? tr("Kinder, Auskunft und Löschen; mit der PIN der Lehrkraft")
                                       : tr("Eine Klasse anlegen: Malrechnen merkt sich dann jedes Kind"));
    if (auto *newChild = findChild<QPushButton *>(QStringLiteral("NeuesKind"))) {
        newChild->setText(hasClass ? tr("Kind wechseln") : tr("Neues Kind"));
        newChild->setToolTip(hasClass ? tr("Zurück zu „Wer rechnet?“; der Fortschritt bleibt gespeichert")
                                      : tr("Punkte, Fehler, Fortschritt und Auswertung für das nächste Kind auf null"));
    }
    const QString state = m_room->storingState();
    m_storing->setText(state);
    m_storing->setToolTip(state);
}

// Setting up a class needs no PIN. Managing an existing one needs an accepted PinDialog, and the
// state line is refreshed after the manage dialog returns.
void InfoWindow::openClass()
{
    if (!m_room->hasClass()) {
        ClassSetupDialog setup(*m_room, m_services.dialogs, this);
        setup.exec();
        return;
    }
    PinDialog pin(*m_room, this);
    if (pin.exec() != QDialog::Accepted)
        return;
    ClassDialog manage(*m_room, m_services, this);
    manage.exec();
    showClassState();
}
