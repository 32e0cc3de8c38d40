#pragma once
// The image list: pictures numbered from 1, optionally keyed, that tree views and
// other controls take by number or key. It is a control of its form (found by name)
// that never shows.

#include "controls/Control.h"

#include <QIcon>
#include <QPixmap>
#include <QVariant>
#include <QWidget>

namespace controls {

class ImageList : public QWidget, public ControlBase {
    Q_OBJECT
public:
    explicit ImageList(QWidget* parent = nullptr);

    int Count() const { return int(images_.size()); }
    // At position `index` (1 to Count + 1; 0 appends); answers the position, or 0 when
    // nothing was added (position out of range, or a key another picture has).
    int Add(const QPixmap& picture, const QString& key = QString(), int index = 0);
    bool Remove(int index);
    bool Remove(const QString& key);
    void Clear() { images_.clear(); }
    // 0 when no picture has the key.
    int IndexOf(const QString& key) const;
    QString Key(int index) const;
    QPixmap Picture(int index) const;
    QPixmap Picture(const QString& key) const { return Picture(IndexOf(key)); }
    // A number (from 1) or a key, as controls name their pictures.
    QIcon icon(const QVariant& indexOrKey) const;

private:
    struct Entry {
        QString key;
        QPixmap picture;
    };
    QList<Entry> images_;
};

} // namespace controls
