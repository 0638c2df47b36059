#include "help/guidehelp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "help/guidetargets.h"
#include "help/tformhjalp.h"
#include "program/programstate.h"

namespace velmora {
namespace {
GuideHelp* g_instance = nullptr;
}

GuideHelp::GuideHelp(const ProgramState& state, QObject* parent) : QObject(parent), m_state(state) {}

GuideHelp::~GuideHelp() { delete m_window.data(); }

GuideHelp* GuideHelp::Install(const ProgramState& state)
{
    delete g_instance;
    g_instance = new GuideHelp(state, qApp);
    qApp->installEventFilter(g_instance);
    connect(g_instance, &QObject::destroyed, [] { g_instance = nullptr; });
    return g_instance;
}

GuideHelp* GuideHelp::Instance() { return g_instance; }

TFormHjalp* GuideHelp::Window() const { return m_window.data(); }

void GuideHelp::OpenFor(const QWidget* from)
{
    if (!m_window) m_window = new TFormHjalp;
    // A modal dialog blocks every window but its own: the guide opened from it becomes its window
    // for the time, and goes back to being on its own otherwise.
    QWidget* owner = QApplication::activeModalWidget();
    if (owner == m_window.data()) owner = nullptr;
    // Opened from a window that stays on top, the guide stays on top too, or it would open behind it.
    const bool onTop = from && from != m_window.data() && (from->window()->windowFlags() & Qt::WindowStaysOnTopHint);
    if (m_window->parentWidget() != owner || m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
        const bool wasVisible = m_window->isVisible();
        const QRect place = m_window->geometry();
        m_window->setParent(owner, Qt::Window);
        m_window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        if (wasVisible) m_window->setGeometry(place);
    }
    const GuideTarget target = GuideTargetFor(from == m_window.data() ? nullptr : from);
    m_window->ShowPage(GuideAddress(target, GuideLanguage(m_state.texts.languageCode)));
}

bool GuideHelp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
        static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier || !watched->isWidgetType())
        return false;
    // Taken where it is first seen, at the focus widget, so it never travels on to the parents.
    const QWidget* widget = static_cast<QWidget*>(watched);
    if (widget->window() == m_window.data()) return true;
    OpenFor(widget);
    return true;
}

void OpenGuideFor(const QWidget* from)
{
    if (GuideHelp* help = GuideHelp::Instance()) help->OpenFor(from);
}

}  // namespace velmora
