#pragma once
// A passenger's photograph: the file named by the passenger number and ".jpg" directly
// under the image folder. The number is made one plain file name, so no number reaches
// another folder or a web address; a number that is not one plain name finds no photo.

#include <QString>

class QWidget;

namespace trips_yard {

// The photograph's path for `passengerNo`; empty for a blank number or one that is not a
// plain file name.
QString passengerPhotoPath(const QString& passengerNo);

// Shows the photograph in `picture` (a PictureBox), empty when there is none or the file
// holds no picture.
void showPassengerPhoto(QWidget* picture, const QString& passengerNo);

} // namespace trips_yard
