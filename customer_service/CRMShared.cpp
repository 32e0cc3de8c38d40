#include "customer_service/CRMShared.h"

#include "controls/Control.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/ListSearch.h"
#include "framework/Lookup.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Database.h"

#include <QComboBox>
#include <QPointer>
#include <QTimer>

namespace crm {

namespace lists = framework::lists;

int say(const QString& text, int style)
{
    return platform::ui().msgBox(text, style, g_sAppTitle);
}

QString callOf(const QString& head, const QStringList& literals)
{
    return head + literals.join(QStringLiteral(", "));
}

QString C(const QString& text)
{
    return Sql_Value(text, QStringLiteral("C"));
}

QString D(const QVariant& date)
{
    return Sql_Value(date, QStringLiteral("DATE"));
}

QString N(const QString& number)
{
    return Sql_Value(number, QStringLiteral("N"));
}

QString textOf(const QWidget* form, const char* name)
{
    return controls::text(controls::findControl(form, QString::fromLatin1(name)));
}

void setTextOf(QWidget* form, const char* name, const QString& text)
{
    controls::setText(controls::findControl(form, QString::fromLatin1(name)), text);
}

QString fieldText(const platform::Recordset& rs, const QString& column)
{
    const QVariant value = rs.Fields(column);
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return vb::Format(value, g_sDateFormat);
    return rs.Text(column);
}

void showInList(QWidget* combo, const QString& value)
{
    const QString trimmed = vb::Trim(value);
    if (Find_In_List(trimmed, combo) || trimmed.isEmpty())
        return;
    lists::addItem(combo, trimmed, 0);
    lists::setListIndex(combo, 0);
}

void closeListAfterLookUp(QWidget* combo)
{
    QPointer<QComboBox> list(qobject_cast<QComboBox*>(combo));
    QTimer::singleShot(0, combo, [list] {
        if (list)
            list->hidePopup();
    });
}

std::unique_ptr<platform::Recordset> readConsumer(const QString& custNo)
{
    if (vb::Trim(custNo).isEmpty())
        return nullptr;
    auto rs = ExecuteSQL(callOf(QStringLiteral("crm_customer_master_get "), {C(custNo)}));
    if (!rs || rs->Eof())
        return nullptr;
    return rs;
}

bool lookUpConsumer(const QStringList& values, QString& custNo)
{
    if (vb::Trim(values.mid(0, 12).join(QString())).isEmpty()) {
        say(QStringLiteral("Please specify at least one search criteria"));
        return false;
    }
    QStringList request = framework::newSearchList(QStringLiteral("CRM CUSTOMER"));
    for (int i = 0; i < 13; ++i)
        request[i + 1] = values.value(i);
    QStringList chosenRow = framework::newResultList();
    QString client, nric, number;
    Popup_Help(request, chosenRow, client, nric, number);
    custNo = number;
    return true;
}

int extensionMonths(const QString& period)
{
    const double months = vb::Round(vb::Val(vb::Left(period, vb::InStr(period, QStringLiteral(" ")))));
    // A whole number as the run-time keeps one: a longer count reads as no extension.
    return months > 32767 ? 0 : int(months);
}

QString extendedDate(const QString& dateText, int months)
{
    if (vb::Trim(dateText).isEmpty() || !vb::IsDate(dateText))
        return QString();
    const QDateTime date = vb::CDate(dateText);
    return vb::Format(date.date().addMonths(months), g_sDateFormat);
}

} // namespace crm
