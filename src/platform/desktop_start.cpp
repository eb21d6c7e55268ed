/*
 * Explains why the toolkit could not reach a desktop display, instead of leaving a bare toolkit
 * error. While a DesktopStart object lives, holdBack is installed as the message handler and keeps
 * every message that is not fatal. A fatal message makes it print a plain reason from
 * whyNoDesktop, then the kept messages, then that fatal message, and end the process. When the
 * object is destroyed, the previous handler is put back and the kept messages are passed on to it.
 */
#include "platform/desktop_start.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Gives tr() the translation context DesktopStart, so these texts translate without a QObject.
struct StartText
{
    Q_DECLARE_TR_FUNCTIONS(DesktopStart)
};


// One message kept back until the handler is removed or the program fails.
struct Held
{
    QtMsgType type;
    const char *category; // a logging category's name lives as long as the program
    QString text;
};

// Filled by holdBack and emptied by the destructor.
QList<Held> held;

void holdBack(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Only a fatal message ends the wait.
    if (type != QtFatalMsg) {
        held.append(Held{type, context.category, text});
        return;
    }
    const QString why = DesktopStart::whyNoDesktop(qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"),
                                                   qgetenv("QT_QPA_PLATFORM"));
    QString details;
    for (const Held &message : std::as_const(held))
        details += QStringLiteral("  ") + QString::fromLatin1(message.category ? message.category : "")
                   + QStringLiteral(": ") + message.text + QLatin1Char('\n');
    // Only the first line of the fatal message is shown.
    details += QStringLiteral("  ") + text.section(QLatin1Char('\n'), 0, 0) + QLatin1Char('\n');
    std::fprintf(stderr, "%s\n\n%s\n%s", qPrintable(why),
                 qPrintable(StartText::tr("Einzelheiten für die Systembetreuung:")), qPrintable(details));
    std::fflush(stderr);
    // The toolkit is half started: nothing of it may run any more.
    std::_Exit(EXIT_FAILURE);
}

} // namespace

DesktopStart::DesktopStart()
    : m_previous(qInstallMessageHandler(holdBack))
{
}

// The previous handler must be restored first: otherwise qt_message_output would hand each
// replayed message back to holdBack, appending to the list being read.
DesktopStart::~DesktopStart()
{
    qInstallMessageHandler(m_previous);
    // The context carries only the category, since file, line and function were not kept.
    for (const Held &message : std::as_const(held))
        qt_message_output(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category),
                          message.text);
    held.clear();
}

// Checks run in this order and the first match decides. For example, QT_QPA_PLATFORM "offscreen"
// names that platform; with no platform and DISPLAY ":0" the message names ":0". WAYLAND_DISPLAY
// is named only when DISPLAY is empty.
QString DesktopStart::whyNoDesktop(const QByteArray &display, const QByteArray &waylandDisplay,
                                   const QByteArray &platform)
{
    const QString needs = StartText::tr("Malrechnen braucht eine grafische Oberfläche (einen Desktop) "
                                        "und kann deshalb nicht starten.\n");
    const QString hint = StartText::tr("Bitte Malrechnen auf einem Desktop starten, zum Beispiel über "
                                       "das Startmenü, nicht ohne Anzeige oder über eine "
                                       "Fernverbindung ohne Grafik.");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return needs + StartText::tr("Die gewählte Bildschirmausgabe „%1“ ließ sich nicht öffnen.\n")
                           .arg(QString::fromLocal8Bit(platform))
               + hint;
    if (display.isEmpty() && waylandDisplay.isEmpty())
        return needs + StartText::tr("Es ist keine Anzeige eingestellt (die Umgebungsvariable "
                                     "DISPLAY ist leer).\n")
               + hint;
    if (!display.isEmpty())
        return needs + StartText::tr("Die Anzeige „%1“ ist nicht erreichbar.\n")
                           .arg(QString::fromLocal8Bit(display))
               + hint;
    return needs + StartText::tr("Die Anzeige „%1“ ist nicht erreichbar.\n")
                       .arg(QString::fromLocal8Bit(waylandDisplay))
           + hint;
}
