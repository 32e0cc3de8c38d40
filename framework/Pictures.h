#pragma once
// Pictures: a product's picture from the image folder with its fallbacks, a picture
// fetched from the help location (a folder or a web address) into an image control, and
// a picture file stored whole in the `logo` column of a client or a billing company.

#include <QString>

class QVariant;
class QWidget;

// The product's picture file: its `image_filename`, else the item code and ".JPG", in
// the image folder; else "NoPhoto.JPG" there; else the marker text "No Phote file.".
QString Get_Product_Image_File(const QString& client, const QString& item);

// Shows the product's picture in `image` (an Image or PictureBox control) and answers
// Get_Product_Image_File's text; the control is emptied first and stays empty when there
// is no picture or the file is no picture.
QString Show_Product_Image(QWidget* image, const QString& client, const QString& item);

// Loads the picture at `path`, relative to the help location (which may be a web
// address), into `image`; an empty path empties the control. On a failure the control
// keeps its picture, and a file that cannot be reached ("Path / File or Method not
// supported.") or that is no picture ("Image format not support.") is reported. The
// picture is read in memory; no copy of it is written anywhere.
void Load_Image_From_Path(QWidget* image, const QString& path);

// Shows the picture whose bytes a row's `logo` column holds in `image` (an Image or
// PictureBox control): read in memory, never through a file; no bytes, or bytes that are
// no picture, leave the control empty.
void Show_Picture_Bytes(QWidget* image, const QVariant& bytes);

// Stores the bytes of the picture `file` as they are on disk in the `logo` column of the
// row that `selectText` names: "select * from client_master where client = N'...'" or
// "select * from company_master where company = N'...'" (any other text is refused). A
// file that is no picture shows "Invalid Picture File!" (and sets `*toldUser`, so that a
// caller does not add a second box about the same file); true when the row took the bytes.
bool Save_Picture_To_Table(const QString& file, const QString& selectText, bool* toldUser = nullptr);

// A screen's logo upload: Save_Picture_To_Table, and when the row did not take the
// picture one box says why: "Invalid Picture File!" for a file that is no picture, else
// "Unable to upload Logo. Only JPG, GIF and BMP is accepted". True when it was stored.
bool Upload_Logo(const QString& file, const QString& selectText);

namespace framework {

inline constexpr const char* kNoPictureFile = "No Phote file.";

// How long a picture from a web address may take, in seconds.
void setPictureDownloadTimeout(int seconds);

} // namespace framework
