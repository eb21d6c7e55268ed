/*
 * Sets up the application's shared services, the class room and the window registry, and keeps
 * them in step. Each window is built by a factory registered with the registry. When the class or
 * the child changes, only the windows built so far are told: trainers start over, and Memory keeps
 * or switches its children's games. prepareInAdvance queues work that builds and prepares the
 * trainers ahead of use, one step per turn of the event loop, so the windows stay responsive
 * meanwhile.
 */
#include "shell/application.h"

#include <QTime>

#include "games/catching/catching_window.h"
#include "games/memory/memory_window.h"
#include "platform/qt_clipboard.h"
#include "platform/printer_on_demand.h"
#include "shell/class_room.h"
#include "shell/info_window.h"
#include "shell/main_menu.h"
#include "trainers/common/trainer_window.h"
#include "trainers/one_row/one_row_window.h"
#include "trainers/three_row/three_row_window.h"
#include "trainers/two_row/two_row_window.h"

#include <QTimer>

// A null printer or clipboard makes the application create and own a system one; the services then
// refer to it.
Application::Application(Dialogs &dialogs, RandomSource &random, Printer *printer,
                         Clipboard *clipboard)
    : m_systemPrinter(printer ? nullptr : std::make_unique<PrinterOnDemand>())
    , m_systemClipboard(clipboard ? nullptr : std::make_unique<QtClipboard>())
    , m_services{dialogs,
                 random,
                 m_registry,
                 printer ? *printer : *m_systemPrinter,
                 clipboard ? *clipboard : *m_systemClipboard,
                 m_training}
{
    m_classRoom = std::make_unique<ClassRoom>(m_training, dialogs);
    // m_stepper is the context object, so these connections end when it is destroyed.
    QObject::connect(m_classRoom.get(), &ClassRoom::childChanged, &m_stepper, [this] { showChild(); });
    // Only a Memory window already built is trimmed. Without a class the list stays empty and is
    // passed as it is.
    QObject::connect(m_classRoom.get(), &ClassRoom::classChanged, &m_stepper, [this] {
        if (auto *memory = qobject_cast<MemoryWindow *>(m_registry.built(WindowId::Memory))) {
            QList<qint64> children;
            if (m_classRoom->hasClass()) {
                for (const ChildEntry &child : m_classRoom->children())
                    children << child.id;
            }
            memory->keepOnly(children);
        }
    });
    m_registry.registerWindow(WindowId::Menu, [this] {
        auto *menu = new MainMenu(m_services);
        menu->setClassRoom(m_classRoom.get());
        return menu;
    });
    m_registry.registerWindow(WindowId::OneRow, [this] { return new OneRowWindow(m_services); });
    m_registry.registerWindow(WindowId::TwoRow, [this] { return new TwoRowWindow(m_services); });
    m_registry.registerWindow(WindowId::ThreeRow, [this] { return new ThreeRowWindow(m_services); });
    // showChild reaches only windows already built, so a Memory built after a child was picked
    // switches to that child here.
    m_registry.registerWindow(WindowId::Memory, [this] {
        auto *memory = new MemoryWindow(m_services);
        QObject::connect(memory, &MemoryWindow::childGameChanged, m_classRoom.get(), &ClassRoom::keepMemory);
        if (m_classRoom->child())
            memory->switchChild(m_classRoom->child()->id, m_classRoom->childMemory());
        return memory;
    });
    m_registry.registerWindow(WindowId::Catching, [this] { return new CatchingWindow(m_services); });
    m_registry.registerWindow(WindowId::Info, [this] {
        auto *info = new InfoWindow(m_services);
        // Closing the info window by its frame unloads it from the registry, so the next switch
        // builds it afresh.
        QObject::connect(info, &InfoWindow::closedByFrame, info,
                         [this] { m_registry.unload(WindowId::Info); });
        QObject::connect(info, &InfoWindow::newChildConfirmed, info, [this] { startNewChild(); });
        info->setClassRoom(m_classRoom.get());
        QObject::connect(info, &InfoWindow::changeChildRequested, info, [this] { changeChild(); });
        return info;
    });
}

Application::~Application() = default;

void Application::start()
{
    m_registry.switchTo(WindowId::Menu);
}

// Order matters: the training is reset and timed before the menu is shown and the built windows
// are told of the new child.
void Application::startNewChild()
{
    m_training.startNewChild();
    m_training.statistics.newChildAt = QTime::currentTime();
    // A trainer deals a fresh problem whenever it is shown, and Zahlfange starts afresh.
    if (m_registry.current() != WindowId::Menu)
        m_registry.switchTo(WindowId::Menu);
    showChild();
}

// Returns to the menu before leaving the class room; the class room's signals then drive showChild
// and the Memory trimming.
void Application::changeChild()
{
    if (m_registry.current() != WindowId::Menu)
        m_registry.switchTo(WindowId::Menu);
    m_classRoom->leave();
}

// With a class, Memory is switched to the current child, or to none when no child is picked;
// without a class it starts over.
void Application::showChild()
{
    for (WindowId id : {WindowId::OneRow, WindowId::TwoRow, WindowId::ThreeRow}) {
        if (auto *trainer = qobject_cast<TrainerWindow *>(m_registry.built(id)))
            trainer->startNewChild();
    }
    if (auto *memory = qobject_cast<MemoryWindow *>(m_registry.built(WindowId::Memory))) {
        // A class child's Memory waits for it while others practise.
        if (m_classRoom->hasClass())
            memory->switchChild(m_classRoom->child() ? std::optional<qint64>(m_classRoom->child()->id) : std::nullopt,
                                m_classRoom->childMemory());
        else
            memory->startNewChild();
    }
}

// Two steps per trainer: the first builds the window and is dropped after one call; the second
// runs again each turn while prepareFirstShowing returns true.
void Application::prepareInAdvance()
{
    const bool idle = m_steps.isEmpty();
    for (const WindowId id : {WindowId::OneRow, WindowId::TwoRow, WindowId::ThreeRow}) {
        m_steps.append([this, id] {
            m_registry.window(id);
            return false;
        });
        m_steps.append([this, id] {
            return static_cast<TrainerWindow *>(m_registry.window(id))->prepareFirstShowing();
        });
    }
    // A chain already running reschedules itself, so a timer is started only when the queue was
    // empty; a second call just appends more steps.
    if (idle)
        QTimer::singleShot(0, &m_stepper, [this] { takeNextStep(); });
}

// Runs one step per event-loop turn through zero-delay timers on m_stepper.
void Application::takeNextStep()
{
    if (m_steps.isEmpty())
        return;
    // A step that has more to do stays first.
    if (!m_steps.first()())
        m_steps.removeFirst();
    if (!m_steps.isEmpty())
        QTimer::singleShot(0, &m_stepper, [this] { takeNextStep(); });
}
