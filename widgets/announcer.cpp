#include "widgets/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace widgets {

namespace {

// Takes no room and no clicks or keys; only assistive technology sees it.
class AnnouncementSign : public QWidget {
    Q_OBJECT
public:
    explicit AnnouncementSign(QWidget& window) : QWidget(&window)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
    }
};

QAccessibleInterface* NotificationForSign(const QString& className, QObject* object)
{
    if (className != QLatin1String(AnnouncementSign::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<AnnouncementSign*>(object), QAccessible::Notification);
}

}  // namespace

Announcer::Announcer(QWidget& window)
{
    // Installing the same factory again changes nothing.
    QAccessible::installFactory(NotificationForSign);
    sign_ = new AnnouncementSign(window);
    sign_->hide();
}

void Announcer::Announce(const QString& text)
{
    if (!sign_)
        return;
    // Showing it anew is what a screen reader hears, even for the same text twice.
    sign_->hide();
    sign_->setAccessibleName(text);
    sign_->show();
}

}  // namespace widgets

#include "announcer.moc"
