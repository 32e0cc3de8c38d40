// Small shared routines of the interfaces: the warehouse-move workbook import, the
// message-centre entry, viewing a text file and colour texts.

#include "interfaces/ProcedureInterface.h"


#include "framework/DatabaseAccess.h"
#include "framework/Files.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"
#include "platform/Xls.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

bool Import_Whse_Move_Excel(QString& path, const QString& rangeName, const QString& newWarehouse)
{
    Q_UNUSED(rangeName); // the rows come from the workbook's first sheet, whatever its name
    // A workbook's name of either format, in any letter case, is taken as given: the
    // report export names its workbooks ".xlsx" (".XLSX" for a name in capitals).
    if (!path.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)
        && !path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xls");
    platform::xlsx::Workbook book;
    QString error;
    if (!platform::xls::readAnyWorkbook(path, &book, &error)) {
        Show_Message(error, QString(), platform::vbCritical);
        return false;
    }
    if (book.sheets.isEmpty()) {
        Show_Message(QStringLiteral("The workbook %1 holds no sheet.").arg(path), QString(), platform::vbCritical);
        return false;
    }
    vb::DoEvents();
    const platform::xlsx::Rows& rows = book.sheets.first().rows;
    const QString user = g_oLogin->User_ID();
    int sent = 0;
    // The first row holds the headings.
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const QVariantList row = rows.at(r);
        if (row.isEmpty() || row.first().isNull())
            continue;
        QStringList columns;
        for (int c = 0; c < 14; ++c)
            columns << interfaces::valueText(row.value(c));
        if (vb::Trim(columns.first()).isEmpty())
            continue;
        // Column 11 is read but not sent.
        QStringList arguments = columns.mid(0, 4);
        arguments << newWarehouse;
        arguments << columns.mid(4, 6) << columns.mid(11, 3) << user;
        QStringList literals;
        for (const QString& a : arguments)
            literals << Sql_Value(a, QStringLiteral("C"));
        // A row the server did not take ends the import: the command has shown why.
        if (!Execute_Command(QStringLiteral("whse_move_import ") + literals.join(QStringLiteral(" , "))))
            return false;
        ++sent;
    }
    if (sent == 0) {
        Show_Message(QStringLiteral("The workbook %1 holds no row to import.").arg(path), QString(),
                     platform::vbCritical);
        return false;
    }
    return true;
}

void Msg_Center_Update(const QString& kind, const QString& message, QString& recipient)
{
    if (vb::Trim(recipient).isEmpty())
        recipient = g_oLogin->User_ID();
    QStringList literals;
    for (const QString& a : {recipient, kind, message, g_oLogin->User_ID()})
        literals << Sql_Value(a, QStringLiteral("C"));
    Execute_Command(QStringLiteral("msg_center_update ") + literals.join(QStringLiteral(", ")));
}

void Msg_Center_Update(const QString& kind, const QString& message, QString&& recipient)
{
    QString r = std::move(recipient);
    Msg_Center_Update(kind, message, r);
}

void View_File_Notepad(const QString& path)
{
    // The desktop's own viewer, the path handed over as one argument.
    Open_Document(path);
}

QVariant Rgb_From_Text(const QString& text, bool* ok)
{
    if (ok)
        *ok = true;
    if (vb::Trim(text).isEmpty())
        return QVariant();
    const QStringList parts = text.split(u',');
    long rgb = 0;
    bool valid = parts.size() == 3;
    for (int i = 0; valid && i < 3; ++i) {
        bool number = false;
        const int component = parts.at(i).trimmed().toInt(&number);
        valid = number && component >= 0;
        rgb += long(std::min(component, 255)) << (8 * i);
    }
    if (!valid) {
        if (ok)
            *ok = false;
        return QVariant();
    }
    return QVariant::fromValue<qlonglong>(rgb);
}

namespace interfaces {

QString fileNamePart(const QString& path)
{
    return path.mid(std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')) + 1);
}

QString folderPart(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return cut < 0 ? QString() : path.left(cut);
}

bool moveKeepingEarlier(const QString& source, const QString& destination, const QString& suffix)
{
    const QString from = platform::findExisting(source);
    const QString to = platform::localPath(destination);
    if (from.isEmpty() || to.isEmpty())
        return false;
    if (QFileInfo::exists(to)) {
        int n = 1;
        while (QFileInfo::exists(to + suffix + QString::number(n)))
            ++n;
        if (!QFile::rename(to, to + suffix + QString::number(n)))
            return false;
    }
    return QFile::rename(from, to);
}

} // namespace interfaces
