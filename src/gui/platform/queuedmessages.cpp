#include "platform/queuedmessages.h"

#include <QMetaObject>

#include <utility>

namespace velmora {

QueuedMessages::QueuedMessages(Prompts& target, QObject* parent) : QObject(parent), m_target(target) {}

void QueuedMessages::inform(std::string_view text)
{
    const QString message = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Each keystroke of a wrong entry repeats the message; the user needs to see it once.
    if (!m_pending.contains(message)) m_pending.append(message);
    if (m_scheduled) return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &QueuedMessages::Flush, Qt::QueuedConnection);
}

void QueuedMessages::Flush()
{
    // A message box may bring more messages in while it is open; they wait for the next round
    // rather than stacking boxes.
    m_scheduled = true;
    const QStringList messages = std::exchange(m_pending, {});
    for (const QString& message : messages)
        m_target.inform(message.toStdString());
    m_scheduled = false;
    if (!m_pending.isEmpty()) {
        m_scheduled = true;
        QMetaObject::invokeMethod(this, &QueuedMessages::Flush, Qt::QueuedConnection);
    }
}

} // namespace velmora
