/*
 * Turns screen values into the argument text of trip calls, runs those calls and puts the answers
 * back into the controls. Each value is bound by its kind and added to one command string;
 * tripAnswerRow runs the string and hands over an open recordset, which its caller reads and
 * closes. No state is kept here between calls: what the passed controls show is what carries over.
 */
#include "trips_yard/TripHeader.h"

#include "controls/ComboBox.h"
#include "controls/DTPicker.h"
#include "controls/TextBox.h"
#include "framework/Checks.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/LookupDrivers.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

namespace trips_yard {

QString tripArg(const QString& text)
{
    return Sql_Value(text, QStringLiteral("C"));
}

QString tripUser()
{
    return g_oLogin ? g_oLogin->User_ID() : QString();
}

// The value is put into g_sDateFormat before it is bound as a date; a null value skips the
// formatting and is bound as an empty QVariant.
QString tripDateArg(const controls::DTPicker* picker)
{
    const QVariant value = picker->Value();
    return Sql_Value(value.isNull() ? QVariant() : QVariant(vb::Format(value, g_sDateFormat)), QStringLiteral("DATE"));
}

// The trimmed text decides the form: " 12 " is bound as the number 12, while "12A" or a blank box
// gives the bare word NULL, without quotes.
QString tripVoyageArg(const QString& voyage)
{
    const QString trimmed = vb::Trim(voyage);
    return vb::IsNumeric(trimmed) ? Sql_Value(trimmed, QStringLiteral("N")) : QStringLiteral("NULL");
}

QString tripHeaderText(const QString& trip)
{
    return QStringLiteral("trip_master_get ") + tripArg(trip);
}

std::unique_ptr<platform::Recordset> tripAnswerRow(const QString& text)
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(text);
    if (!rs)
        return nullptr;
    if (rs->Eof()) {
        rs->Close();
        return nullptr;
    }
    return rs;
}

void connectTripLookUps(QObject* owner, controls::ComboBox* vessel, controls::TextBox* maximum,
                        controls::ComboBox* captain, controls::ComboBox* from, controls::ComboBox* to)
{
    using controls::ComboBox;
    // The owner is the connection's context, so Qt drops the handlers when it is destroyed. The
    // captured controls must live as long as the connections do.
    QObject::connect(vessel, &ComboBox::DropDown, owner, [vessel] {
        Popup_Help_Ex(QStringLiteral("EQUIPMENT"), vessel, {QStringLiteral("VESSEL"), vessel->Text()});
        framework::lookup::closeListAfterLookUp(vessel);
    });
    QObject::connect(vessel, &ComboBox::Click, owner, [vessel, maximum] { showVesselCapacity(vessel, maximum); });
    QObject::connect(captain, &ComboBox::DropDown, owner, [captain] {
        Parameter_Help(QStringLiteral("DRIVER"), captain);
        framework::lookup::closeListAfterLookUp(captain);
    });
    for (ComboBox* port : {from, to})
        QObject::connect(port, &ComboBox::DropDown, owner, [port, from, to] {
            lookUpPort(port, from, to);
            framework::lookup::closeListAfterLookUp(port);
        });
}

void showVesselCapacity(const controls::ComboBox* vessel, controls::TextBox* maximum)
{
    const QString name = vb::Trim(vessel->Text());
    if (name.isEmpty())
        return;
    maximum->setText(QString::number(Get_Asset_Load_Unit(QStringLiteral("VESSEL"), name)));
}

void lookUpPort(controls::ComboBox* port, const controls::ComboBox* from, const controls::ComboBox* to)
{
    // The look-up comes first because the test below compares the boxes as they stand after it.
    // `port` must be one of the two, or emptying it would not end the match.
    Parameter_Help(QStringLiteral("TERMINAL"), port);
    if (from->Text() != to->Text())
        return;
    Show_Message(QStringLiteral("Port From and Port To cannot be the same"), QStringLiteral("Please correct"),
                 platform::vbCritical);
    port->Clear();
    port->setText(QString());
}

void runTripSave(const QString& text, controls::ComboBox* trip)
{
    std::unique_ptr<platform::Recordset> rs = tripAnswerRow(text);
    if (!rs)
        return;
    const StatusRow status = StatusRow::read(*rs);
    const QString answered = rs->Text(QStringLiteral("trip_no"));
    // Status 0 with a blank trip number empties the box; status -1 with a blank number keeps the
    // typed one, and -1 with a number still shows that number.
    if (status.sqlstatus >= 0 || !answered.isEmpty())
        trip->setText(answered);
    // The status and the number were read above, so the recordset can close before the message is
    // shown.
    rs->Close();
    Show_Message(status.sqlmsg, status.sqlmsg2, status.sqlstatus < 0 ? platform::vbCritical : platform::vbInformation);
}

void runSystemReport(const QString& templateName, const QString& parameter, bool preview)
{
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    runner->setReportName(Get_System_Report_Template(templateName));
    runner->Parm_List(1, parameter);
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 1;
        runner->Print_Report(copies);
    }
}

void Print_Trip_Manifest(const QString& trip, bool preview)
{
    runSystemReport(QStringLiteral("SYSRPT - PCS TRIP MANIFEST"), trip, preview);
}

} // namespace trips_yard
