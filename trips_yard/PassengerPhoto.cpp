/*
 * Finds a passenger's photograph under the login's image path and shows it in a picture box;
 * without a login there is no path, and so no picture.
 */
#include "trips_yard/PassengerPhoto.h"

#include "controls/PictureBox.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/VbRuntime.h"
#include "platform/Paths.h"

#include <QPixmap>

namespace trips_yard {

QString passengerPhotoPath(const QString& passengerNo)
{
    const QString number = vb::Trim(passengerNo);
    if (number.isEmpty() || !g_oLogin)
        return QString();
    const QString name = number + QStringLiteral(".jpg");
    // A number that safeFileName would alter is refused, since the altered name could be another
    // passenger's file.
    if (platform::safeFileName(name) != name)
        return QString();
    return platform::joinPath(g_oLogin->ImagePath(), name);
}

void showPassengerPhoto(QWidget* picture, const QString& passengerNo)
{
    auto* box = qobject_cast<controls::PictureBox*>(picture);
    if (!box)
        return;
    // Cleared first, so a failed look-up never leaves the previous passenger's photograph showing.
    box->setPicture(QPixmap());
    const QString path = passengerPhotoPath(passengerNo);
    QPixmap loaded;
    if (!path.isEmpty() && platform::fileExists(path) && loaded.load(platform::localPath(path)))
        box->setPicture(loaded);
}

} // namespace trips_yard
