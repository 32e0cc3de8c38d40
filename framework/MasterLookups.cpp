/*
 * Fills a field with a code chosen in a look-up, or with the current client or company. Each
 * look-up puts its arguments into numbered slots of a search list, hands the list to Popup_Help
 * and, on a choice, writes the code to the target and the name to the name control before it calls
 * sendTabLater. Client_Help and Company_Help also change the shared current values, which the two
 * Show_Current functions read. Those two and Company_Client_Help take the user's group from
 * g_oLogin, so it must be set before they run.
 */
#include "framework/MasterLookups.h"

#include "controls/ComboBox.h"
#include "controls/Control.h"
#include "controls/TextBox.h"
#include "framework/ClientParameters.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "framework/Lookup.h"
#include "framework/LookupDrivers.h"
#include "framework/Getters.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

using namespace framework::lookup;

namespace framework {

// The arguments go in the order entity, value, user. The user ID is read when the text is built,
// so the record belongs to whoever is signed on at that moment.
QString lastAccessedRecord(const QString& entity, const QString& value)
{
    const QString c = QStringLiteral("C");
    return QStringLiteral("last_entity_accessed_update ") + Sql_Value(entity, c)
        + QStringLiteral(", ") + Sql_Value(value, c) + QStringLiteral(", ")
        + Sql_Value(g_oLogin->User_ID(), c);
}

} // namespace framework

namespace {

// The code alone in a combo box, or as a text box's text; other controls keep theirs.
void showCode(QWidget* target, const QString& code)
{
    if (auto* combo = qobject_cast<controls::ComboBox*>(target)) {
        // Clearing first leaves the new code as the one row, so index 0 is certain to select it.
        combo->Clear();
        combo->AddItem(code, 0);
        combo->setListIndex(0);
    } else if (auto* box = qobject_cast<controls::TextBox*>(target)) {
        box->setText(code);
    }
}

// The code alone in a combo box, or as the Text of any other control.
void putCode(QWidget* target, const QString& code)
{
    if (auto* combo = qobject_cast<controls::ComboBox*>(target)) {
        combo->Clear();
        combo->AddItem(code, 0);
        combo->setListIndex(0);
    } else {
        controls::setText(target, code);
    }
}

// True tells the caller to stop, the message having been shown. Only a zero-length client is
// refused; one made of spaces passes.
bool refuseEmptyClient(const QString& client)
{
    if (!client.isEmpty())
        return false;
    platform::ui().msgBox(QStringLiteral("Please specify client code"), platform::vbInformation,
                          g_sAppTitle);
    return true;
}

} // namespace

void Client_Help(QWidget* target, QString& client, const QString& filter, QWidget* nameControl,
                 bool offerAll)
{
    QStringList search = framework::newSearchList(QStringLiteral("CLIENT"));
    search[1] = framework::searchPattern(vb::Trim(client));
    search[2] = QStringLiteral("GROUP");
    search[3] = g_oLogin->User_Group();
    search[4] = filter;
    search[5] = offerAll ? QStringLiteral("True") : QStringLiteral("False");
    QStringList result = framework::newResultList();
    QString echoed, name;

    if (Popup_Help(search, result, echoed, name, client)) {
        showCode(target, client);
        setNameText(nameControl, name);
        // "All Clients" is a choice for this field only, never the current client.
        if (client.toUpper() != QLatin1String("ALL CLIENTS"))
            g_sCurrentClient = client;
        // After "All Clients" g_sCurrentClient still holds the earlier client, and that one is
        // recorded again. With "A1" current, the field shows "All Clients" while the server gets
        // "A1". With no current client nothing is sent.
        if (!g_sCurrentClient.isEmpty())
            Execute_Command(framework::lastAccessedRecord(QStringLiteral("LAST_CLIENT_ACCESSED"),
                                                          g_sCurrentClient));
        sendTabLater(target);
    } else {
        // On Cancel the combo box is not cleared, unlike in showCode, so the rows it already has
        // stay in the list.
        if (auto* combo = qobject_cast<controls::ComboBox*>(target)) {
            combo->AddItem(g_sCurrentClient, 0);
            combo->setListIndex(0);
        } else {
            controls::setText(target, g_sCurrentClient);
        }
        // A cancelled look-up supplies no name, so it is fetched for the code just put into the
        // field.
        if (nameControl)
            setNameText(nameControl,
                        Get_Client_Field(controls::text(target), QStringLiteral("client_name")));
    }
    // Runs after a choice and after Cancel alike, and goes by g_sCurrentClient rather than by
    // client, which may hold "All Clients".
    g_sClientWarehouse = Get_Client_Warehouse(g_sCurrentClient);
}

void Company_Help(QWidget* target, QString& company, QWidget* nameControl)
{
    QStringList search = framework::newSearchList(QStringLiteral("COMPANY"));
    search[1] = framework::searchPattern(company);
    search[2] = QStringLiteral("GROUP");
    search[3] = g_oLogin->User_Group();
    QStringList result = framework::newResultList();
    QString echoed, name;
    // Cancel leaves here before anything is written, so the field, the name and the current
    // company all stay as they were.
    if (!Popup_Help(search, result, echoed, name, company))
        return;

    showCode(target, company);
    setNameText(nameControl, name);
    g_sCurrentCompany = company;
    // A blank choice still becomes the current company but is not recorded on the server, where
    // the last real company stays in place.
    if (!vb::Trim(company).isEmpty()) {
        g_sLastSQL = framework::lastAccessedRecord(QStringLiteral("LAST_COMPANY_ACCESSED"),
                                                   g_sCurrentCompany);
        Execute_Command(g_sLastSQL);
    }
    sendTabLater(target);
}

void Company_Client_Help(QWidget* target, const QString& company, QString& client,
                         QWidget* nameControl)
{
    QStringList search = framework::newSearchList(QStringLiteral("COMPANY CLIENT"));
    // Company and client go in as they stand, without searchPattern. The client text is copied
    // into the list before Popup_Help can overwrite the variable with the choice.
    search[1] = company;
    search[2] = client;
    search[3] = g_oLogin->User_Group();
    QStringList result = framework::newResultList();
    QString echoed, name;
    if (!Popup_Help(search, result, echoed, name, client))
        return;
    controls::setText(target, client);
    setNameText(nameControl, name);
    sendTabLater(target);
}

void Customer_Help(QWidget* target, const QString& client, const QString& typed,
                   const QString& searchField, QWidget* nameControl)
{
    if (refuseEmptyClient(client))
        return;
    QStringList search = framework::newSearchList(QStringLiteral("CUSTOMER"));
    search[1] = client;
    search[2] = framework::searchPattern(typed);
    search[3] = searchField;
    QStringList result = framework::newResultList();
    // The typed text is read-only here, so the chosen code reaches the caller through the target
    // control alone. On Cancel the field keeps its content and gets the focus back.
    QString echoed, name, customer;
    if (Popup_Help(search, result, echoed, name, customer)) {
        putCode(target, customer);
        setNameText(nameControl, name);
        sendTabLater(target);
    } else {
        Set_Focus(target);
    }
}

void Item_Help(QWidget* target, const QString& client, QString& item, const QString& mode,
               const QString& status, QWidget* nameControl, const QString& extra)
{
    if (refuseEmptyClient(client))
        return;
    QStringList search = framework::newSearchList(QStringLiteral("ITEM"));
    search[1] = client;
    search[2] = framework::searchPattern(item);
    search[3] = mode;
    search[4] = status;
    search[5] = extra;
    QStringList result = framework::newResultList();
    QString echoed, name;
    if (!Popup_Help(search, result, echoed, name, item))
        return;
    // The caller's item already holds the choice at this point. A target that is neither a combo
    // box nor a text box keeps its old content, and only the variable carries the code.
    showCode(target, item);
    setNameText(nameControl, name);
    sendTabLater(target);
}

void Supplier_Help(QWidget* target, const QString& client, const QString& typed,
                   const QString& status, QWidget* nameControl)
{
    QStringList search = framework::newSearchList(QStringLiteral("SUPPLIER"));
    search[1] = client;
    search[2] = framework::searchPattern(typed);
    search[3] = status;
    QStringList result = framework::newResultList();
    QString echoed, name, supplier;
    if (Popup_Help(search, result, echoed, name, supplier)) {
        putCode(target, supplier);
        setNameText(nameControl, name);
        // After Cancel the focus goes back to the field only while it is enabled, since a disabled
        // widget cannot take it.
        sendTabLater(target);
    } else if (controls::enabled(target)) {
        Set_Focus(target);
    }
}

void Show_Current_Client(QWidget* target, QWidget* nameControl)
{
    // A field that already has text is left alone, and so is its name control. With "B2" in the
    // field and "A1" current, nothing changes.
    if (!target || !controls::text(target).isEmpty() || g_sCurrentClient.isEmpty())
        return;
    putCode(target, g_sCurrentClient);
    if (nameControl)
        setNameText(nameControl,
                    Get_Client_Field(controls::text(target), QStringLiteral("client_name")));
}

void Show_Current_Company(QWidget* target, QWidget* nameControl)
{
    // Without a current company the field and the name control keep their content; they are not
    // cleared.
    if (!target || g_sCurrentCompany.isEmpty())
        return;
    putCode(target, g_sCurrentCompany);
    if (nameControl)
        setNameText(nameControl, Get_Account_Company_Name(g_sCurrentCompany));
}
