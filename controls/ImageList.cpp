/*
 * Keeps pictures at positions counted from 1 over a QList counted from 0, so the methods shift by
 * one. Position 0 stands for no picture: IndexOf answers it for an unknown key, and Remove and
 * Picture refuse it as out of range, so the calls by key need no check of their own.
 */
#include "controls/ImageList.h"

namespace controls {

ImageList::ImageList(QWidget* parent)
    : QWidget(parent), ControlBase(this, Kind::ImageList, vbButtonFace, vbButtonText)
{
    setAttribute(Qt::WA_DontShowOnScreen);
    setVisible(false);
    setFocusPolicy(Qt::NoFocus);
}

int ImageList::Add(const QPixmap& picture, const QString& key, int index)
{
    // With two pictures held, 0 becomes 3, which is also the highest position accepted.
    if (index == 0)
        index = Count() + 1;
    if (index < 1 || index > Count() + 1 || (!key.isEmpty() && IndexOf(key) > 0))
        return 0;
    images_.insert(index - 1, Entry{key, picture});
    return index;
}

bool ImageList::Remove(int index)
{
    if (index < 1 || index > Count())
        return false;
    images_.removeAt(index - 1);
    return true;
}

bool ImageList::Remove(const QString& key)
{
    return Remove(IndexOf(key));
}

int ImageList::IndexOf(const QString& key) const
{
    // Pictures added without a key are stored under an empty one and must not be found by it.
    if (key.isEmpty())
        return 0;
    for (int i = 0; i < images_.size(); ++i)
        if (images_[i].key == key)
            return i + 1;
    return 0;
}

QString ImageList::Key(int index) const
{
    return index >= 1 && index <= Count() ? images_[index - 1].key : QString();
}

QPixmap ImageList::Picture(int index) const
{
    return index >= 1 && index <= Count() ? images_[index - 1].picture : QPixmap();
}

QIcon ImageList::icon(const QVariant& indexOrKey) const
{
    if (!indexOrKey.isValid() || indexOrKey.isNull())
        return QIcon();
    // A string is taken as a key even when it reads as a number: "3" looks for that key, the
    // integer 3 takes the third picture.
    bool number = false;
    const int index = indexOrKey.toInt(&number);
    const QPixmap picture = number && indexOrKey.typeId() != QMetaType::QString
                                ? Picture(index)
                                : Picture(indexOrKey.toString());
    return picture.isNull() ? QIcon() : QIcon(picture);
}

} // namespace controls
