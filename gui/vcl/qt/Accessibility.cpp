// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "vcl/qt/Accessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

#include "vcl/qt/FieldAccessible.h"
#include "vcl/qt/Widgets.h"

namespace vcl::qt {

namespace {

// A form's window is a plain top-level QWidget; Qt exposes it as a client
// area ("filler"), screen readers expect a frame.
QAccessibleInterface* FormWindowAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String("QWidget") || object == nullptr || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (!widget->isWindow() || widget->metaObject() != &QWidget::staticMetaObject)
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

// The form's fields (FieldAccessible.h), in place of Qt's own interface
// for a QLineEdit, which Qt makes only where no installed factory answers.
QAccessibleInterface* FieldAccessibleFor(const QString& className, QObject* object)
{
    if (className != QLatin1String("QLineEdit"))
        return nullptr;
    auto* field = dynamic_cast<EditWidget*>(object);
    return field != nullptr ? new FieldAccessible(*field) : nullptr;
}

// What is announced: a child of the widget it is news from, with no
// widget of its own.
class Announcement : public QObject {
public:
    static constexpr char kName[] = "vcl-announcement";

    explicit Announcement(QWidget& source) : QObject(&source) { setObjectName(QLatin1String(kName)); }
    QString Text;
};

class AnnouncementAccessible : public QAccessibleObject {
public:
    explicit AnnouncementAccessible(Announcement& announcement)
        : QAccessibleObject(&announcement), announcement_(announcement)
    {
    }

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(announcement_.parent());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? announcement_.Text : QString();
    }

private:
    Announcement& announcement_;
};

} // namespace

void InstallAccessibility()
{
    QAccessible::installFactory(&FieldAccessibleFor);
    QAccessible::installFactory(&FormWindowAccessible);
}

void Announce(QWidget& source, const QString& text)
{
    if (!QAccessible::isActive())
        return;
    // Found by its name: it has no meta-object of its own.
    auto* announcement = static_cast<Announcement*>(
        source.findChild<QObject*>(QLatin1String(Announcement::kName), Qt::FindDirectChildrenOnly));
    if (announcement == nullptr) {
        announcement = new Announcement(source);
        QAccessible::registerAccessibleInterface(new AnnouncementAccessible(*announcement));
    }
    announcement->Text = text;
    QAccessibleEvent shown(announcement, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace vcl::qt
