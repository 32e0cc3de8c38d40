#pragma once
// Every control and form carries a free text `Tag`, kept as a dynamic property.

#include <QObject>
#include <QString>
#include <QVariant>

namespace controls {

inline QString tag(const QObject* object)
{
    return object ? object->property("Tag").toString() : QString();
}

inline void setTag(QObject* object, const QString& value)
{
    if (object)
        object->setProperty("Tag", value);
}

} // namespace controls
