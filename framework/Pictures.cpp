/*
 * Finds, loads, shows and stores pictures. What is to be displayed passes through setPicture,
 * which hides the differences between the widget classes, and a null pixmap there empties the
 * control. Load_Image_From_Path gets its bytes from fetch, which reads a file or waits for a
 * download in a local event loop. Upload_Logo wraps Save_Picture_To_Table, which takes the
 * caller's select text apart, checks the file by decoding it and writes the bytes with an update
 * of its own; the flag passed between the two keeps the user from being told twice.
 */
#include "framework/Pictures.h"

#include "controls/PictureBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/Files.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/Products.h"
#include "framework/VbRuntime.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPixmap>
#include <QRegularExpression>
#include <QTimer>

namespace {

// Read by fetch for each download; setPictureDownloadTimeout keeps it at 1 or more.
int g_downloadSeconds = 30;

// The casts are tried in turn and the first that fits is used; a null pointer or a widget of
// another class is left untouched.
void setPicture(QWidget* image, const QPixmap& picture)
{
    if (auto* i = qobject_cast<controls::Image*>(image))
        i->setPicture(picture);
    else if (auto* box = qobject_cast<controls::PictureBox*>(image))
        box->setPicture(picture);
    else if (auto* label = qobject_cast<QLabel*>(image))
        label->setPixmap(picture);
}

QString imageFolder()
{
    return g_oLogin ? g_oLogin->ImagePath() : QString();
}

// The bytes at a web address or in a file; false with the reason when it cannot be read.
bool fetch(const QString& location, QByteArray* bytes, QString* reason)
{
    if (!location.startsWith(QLatin1String("http"))) {
        QFile file(platform::localPath(location));
        if (!platform::fileExists(location) || !file.open(QIODevice::ReadOnly)) {
            *reason = location;
            return false;
        }
        *bytes = file.readAll();
        return true;
    }
    QNetworkAccessManager network;
    QNetworkRequest request{QUrl(location)};
    // Redirects are followed, except from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(g_downloadSeconds * 1000);
    QNetworkReply* reply = network.get(request);
    // The picture is waited for, as the control would wait for its stream.
    QEventLoop loop;
    // A transfer on which no bytes move within the timeout is aborted, and that also emits
    // finished, so the loop below ends on failure as well as on success.
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // User input is held back during the wait, so a second click cannot start another action in
    // the middle of this one; timers and other events still run.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    const bool ok = reply->error() == QNetworkReply::NoError;
    if (ok)
        *bytes = reply->readAll();
    else
        *reason = location + QStringLiteral("\r") + reply->errorString();
    reply->deleteLater();
    return ok;
}

// A table and its key column count only as a pair: client_master with the column company is
// refused.
struct PictureTable {
    const char* table;
    const char* keyColumn;
};

// The select texts the logo buttons send, by table: the only rows a picture is stored in.
constexpr PictureTable kPictureTables[] = {
    {"client_master", "client"},
    {"company_master", "company"},
};

} // namespace

namespace framework {

void setPictureDownloadTimeout(int seconds)
{
    // Zero would switch Qt's transfer timeout off and let fetch wait without limit, so 0 or -5
    // becomes 1 second.
    g_downloadSeconds = std::max(1, seconds);
}

} // namespace framework

QString Get_Product_Image_File(const QString& client, const QString& item)
{
    QString file = Get_Product_Field(client, item, QStringLiteral("image_filename"));
    // The item code is tried only when the product names no file. A named file that does not exist
    // leads straight to NoPhoto.JPG.
    if (file.isEmpty())
        file = item + QStringLiteral(".JPG");
    QString path = Build_Path(file, imageFolder());
    if (platform::fileExists(path))
        return path;
    path = Build_Path(QStringLiteral("NoPhoto.JPG"), imageFolder());
    if (platform::fileExists(path))
        return path;
    return QString::fromLatin1(framework::kNoPictureFile);
}

QString Show_Product_Image(QWidget* image, const QString& client, const QString& item)
{
    const QString file = Get_Product_Image_File(client, item);
    // Emptying the control first keeps the previous product's picture from standing beside the new
    // item when loading fails.
    setPicture(image, QPixmap());
    if (file != QLatin1String(framework::kNoPictureFile)) {
        QPixmap picture;
        if (picture.load(platform::localPath(file)))
            setPicture(image, picture);
    }
    return file;
}

void Load_Image_From_Path(QWidget* image, const QString& path)
{
    if (path.isEmpty()) {
        setPicture(image, QPixmap());
        return;
    }
    // The two parts are joined without a separator, so the help path must end with one or `path`
    // must begin with one.
    QString location = (g_oLogin ? g_oLogin->HelpPath() : QString()) + path;
    // The same prefix test as in fetch decides the slashes: "logos\a.gif" becomes "logos/a.gif"
    // under a web address, and the reverse happens for a folder.
    if (location.startsWith(QLatin1String("http")))
        location.replace(u'\\', u'/');
    else
        location.replace(u'/', u'\\');

    QByteArray bytes;
    QString reason;
    if (!fetch(location, &bytes, &reason)) {
        Show_Message(QStringLiteral("Path / File or Method not supported."), reason, platform::vbCritical);
        return;
    }
    // The picture is read from the bytes fetched, never through a copy on disk.
    QPixmap picture;
    if (!picture.loadFromData(bytes)) {
        Show_Message(QStringLiteral("Image format not support."), QStringLiteral("Accept only .bmp amd .gif only"),
                     platform::vbCritical);
        return;
    }
    setPicture(image, picture);
}

void Show_Picture_Bytes(QWidget* image, const QVariant& bytes)
{
    QPixmap picture;
    if (!bytes.isNull())
        picture.loadFromData(bytes.toByteArray());
    // This runs for a null column too, so moving to a row without a logo clears the last row's
    // picture.
    setPicture(image, picture);
}

bool Save_Picture_To_Table(const QString& file, const QString& selectText, bool* toldUser)
{
    if (toldUser)
        *toldUser = false;
    // The select text is never run, only taken apart into table, key column and quoted key. The
    // pattern is anchored at both ends, so further conditions or a second statement after the key
    // make it fail.
    static const QRegularExpression select(
        QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+(\\w+)\\s+where\\s+(\\w+)\\s*=\\s*N?'((?:[^']|'')*)'\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = select.match(selectText);
    if (!m.hasMatch())
        return false;
    const PictureTable* target = nullptr;
    for (const PictureTable& t : kPictureTables) {
        if (m.captured(1).compare(QLatin1String(t.table), Qt::CaseInsensitive) == 0
            && m.captured(2).compare(QLatin1String(t.keyColumn), Qt::CaseInsensitive) == 0)
            target = &t;
    }
    if (!target)
        return false;
    // The key is bound as a parameter later, so it must be the plain value: 'A''B' in the text has
    // to become A'B, or the update would look for a key with two quotes.
    const QString key = m.captured(3).replace(QLatin1String("''"), QLatin1String("'"));

    QFile picture(platform::localPath(file));
    QImageReader reader(&picture);
    if (!platform::fileExists(file) || reader.read().isNull()) {
        platform::ui().msgBox(QStringLiteral("Invalid Picture File!"), platform::vbOKOnly, QStringLiteral("Oops!"));
        if (toldUser)
            *toldUser = true;
        return false;
    }
    // Decoding has moved the read position, so the file is closed and opened again for readAll to
    // deliver it from its first byte.
    picture.close();
    if (!picture.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = picture.readAll();

    platform::DbError error;
    // The connection is opened on first need and stays in the global for later use.
    if (!g_oDatabase && !g_sConnectString.isEmpty())
        g_oDatabase = platform::OpenDatabase(g_sConnectString, &error);
    if (!g_oDatabase)
        return false;
    // Only the names from kPictureTables enter the statement text; the bytes and the key follow as
    // bound values, in the order of the question marks.
    const QString statement = QStringLiteral("update %1 set logo = ? where %2 = ?")
                                  .arg(QLatin1String(target->table), QLatin1String(target->keyColumn));
    const bool stored = g_oDatabase->ExecuteBound(statement, {bytes, key}, &error);
    vb::DoEvents();
    return stored;
}

bool Upload_Logo(const QString& file, const QString& selectText)
{
    // A file that is no picture has been refused with its own box already; a second one
    // would only name formats the program does not limit itself to.
    bool told = false;
    if (Save_Picture_To_Table(file, selectText, &told))
        return true;
    // The flag is still false after a refused select text, a file that would not reopen, a missing
    // database or a failed update, so those cases get their box here.
    if (!told)
        Show_Message(QStringLiteral("Unable to upload Logo. Only JPG, GIF and BMP is accepted"), QString(),
                     platform::vbCritical);
    return false;
}
