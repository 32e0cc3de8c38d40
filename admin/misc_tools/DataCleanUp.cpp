// The data clean-up tools of the miscellaneous tools screen: a client's data deleted, a
// client started anew, a client's stock zeroed, the installation initialised for a new
// deployment (each after a supervisor approval and a confirmation), and a client's data
// copied into another client.

#include "admin/misc_tools/frmMiscTool.h"

#include "controls/Controls.h"
#include "framework/Authoriser.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

namespace {

// With no login object the user goes to the server as an empty text instead of the pointer being
// followed.
QString cleanUpUser()
{
    return g_oLogin ? g_oLogin->User_ID() : QString();
}

QString cleanUpText(const QString& value)
{
    return Sql_Value(value, QStringLiteral("C"));
}

// The warning each reset shows in its frame.
struct ResetTool {
    // Compared with toolCode_ character by character, so the spelling must be that of
    // Run_Data_Tool: "DELETE CLIENT" has a space, "DB_NEWSTART" an underscore.
    const char* code;
    // Shown as written; unlike the other captions of this screen's data tools it does not go
    // through Translate.
    const char* warning;
};
// The table drives the warning and nothing else. A further reset also needs a branch in
// Run_Data_Tool and one in Run_Client_Data_Reset, which otherwise returns without doing anything.
const ResetTool kResetTools[] = {
    {"DELETE CLIENT", "This option delete all data related to the selected client.\n\n"
                      "These include but not limited to the following: \n\n"
                      "      1. All Item Codes \n\n"
                      "      2. All stock status \n\n"
                      "      3. All transaction history \n\n"
                      "      4. All orders - purchase, receipt and sale "},
    {"DB_NEWSTART", "This option set INVENTORY for selected client to ZERO\n"
                    "and delete all transactional records\n\n"
                    "THERE IS NO REVERSAL FOR THIS ACTION!\n\n"
                    "You strongly urge to backup before taking this action"},
    {"ZERO_BALANCE", "Function is designed to adjust client stock to ZERO.\n\n"
                     "Transactions are updated as Stock Adjustment.\n\n"
                     "Tranasaction reference is updated as Client + 'ZB' + YYYYMMYY"},
    {"DB_INITIATE", "This option TRUNCATE all tables in the Database for new deployment\n\n"
                    "THERE IS NO REVERSAL FOR THIS ACTION!\n\n"
                    "You strongly urge to backup before taking this action"},
};

// One text for the four resets, shown when the approval is not given.
const QString kRefusal = QStringLiteral("Invalid Authorisation, process cancelled!");

} // namespace

// Prepares the frame when a data tool is opened. A tool that is not in the table leaves the
// warning label untouched.
void frmMiscTool::Setup_Data_Tool()
{
    for (const ResetTool& tool : kResetTools)
        if (toolCode_ == QLatin1String(tool.code))
            controls::ctl<controls::Label>(this, "lblMsg")->setCaption(QLatin1String(tool.warning));
    if (toolCode_ == u"DB_INITIATE")
        controls::ctl<controls::TextBox>(this, "txtPassword")->setText(QString());
    // The copy borrows controls of other tools: the file name box holds the destination client and
    // chkHeader the choice of product IDs only. Copy_Client_Data reads them in that sense, so the
    // captions are changed here to suit.
    if (toolCode_ == u"CLT_DATA_COPY") {
        controls::ctl<controls::Label>(this, "lblFileLocation")->setCaption(Translate(QStringLiteral("Destination Client")));
        auto* idsOnly = controls::ctl<controls::CheckBox>(this, "chkHeader");
        idsOnly->setCaption(Translate(QStringLiteral("Copy Product IDs Only")));
        idsOnly->setVisible(true);
        auto* note = controls::ctl<controls::Label>(this, "lblProductData");
        note->setCaption(Translate(QStringLiteral("Create new Client data by Copying from an Existing Client: "))
                         + Translate(QStringLiteral("Product Data, Customer Date, Delivery Data and Client UDF "
                                                    "Parameter.")));
        note->setVisible(true);
    }
}

// Sends the open tool's action to its method, including the tools of the customs and database
// files. True means the tool code was known, not that the action succeeded: the methods return
// nothing and report to the user themselves.
bool frmMiscTool::Run_Data_Tool()
{
    if (toolCode_ == u"DELETE CLIENT")
        Run_Client_Data_Reset(QStringLiteral("Delete ALL DATA of selected client?"), kRefusal);
    else if (toolCode_ == u"DB_NEWSTART")
        Run_Client_Data_Reset(QStringLiteral("Clear all transaction data for selected client?"), kRefusal);
    else if (toolCode_ == u"ZERO_BALANCE")
        Run_Client_Data_Reset(QStringLiteral("ZEROIZE Stock Balance for selected client?"), kRefusal);
    else if (toolCode_ == u"DB_INITIATE")
        Run_Client_Data_Reset(QStringLiteral("Initiate database?"), kRefusal);
    else if (toolCode_ == u"CLT_DATA_COPY")
        Copy_Client_Data();
    else if (toolCode_ == u"SQL_QUERY")
        Run_SQL_Query();
    else if (toolCode_ == u"DB_BACKUP")
        Backup_Database();
    else if (toolCode_ == u"AUDIT TRAIL")
        Clear_System_Log();
    else if (toolCode_ == u"AR_EXPORT_NAVISION_AX")
        Export_AR_Debit_Notes();
    else if (toolCode_ == u"LOT_BATCH_UPDATE")
        Update_Receipt_Lot_Batch(controls::ctl<controls::ComboBox>(this, "cboReceiptNo")->Text());
    else if (toolCode_ == u"DEBONDING_TEMP_GRADE")
        Debond_Temp_Grade(controls::ctl<controls::ComboBox>(this, "cboReceiptNo")->Text());
    else
        return false;
    return true;
}

// Shared path of the four resets: a client must be chosen, then comes the approval, then the
// confirmation, and only then the server call. Leaving at any of these steps changes nothing in
// the database.
void frmMiscTool::Run_Client_Data_Reset(const QString& Msg, const QString& Refusal)
{
    // Trimming serves the blank test only; the call gets the client as the box shows it. The test
    // applies to DB_INITIATE as well.
    const QString client = vb::Trim(cboCode_->Text());
    if (client.isEmpty())
        return;
    // These tools always need an approval: with approvals switched off nobody can give one.
    AuthoriserClass authoriser;
    if (!authoriser.Authorised(Msg, QStringLiteral("Y"), QString())) {
        platform::ui().msgBox(Refusal, platform::vbCritical, g_sAppTitle);
        return;
    }
    // Read once, for both the question and the call, so the client that is reset is the very one
    // named in the confirmation.
    const QString shownClient = cboCode_->Text();
    QString question;
    QString call;
    // Each branch prepares the question together with its call, and nothing runs until the user
    // has answered.
    if (toolCode_ == u"DELETE CLIENT") {
        question = Translate(QStringLiteral("Delete all data including configuration related to ")) + shownClient
            + u'?';
        call = Call_Text(QStringLiteral("client_data_redundant_delete"), cleanUpText(shownClient))
            + QStringLiteral(", ") + cleanUpText(cleanUpUser());
    } else if (toolCode_ == u"DB_NEWSTART") {
        question = Translate(QStringLiteral("Clear inventory balance and all transactions data related to "))
            + shownClient;
        call = Call_Text(QStringLiteral("client_new_start"), cleanUpText(shownClient)) + QStringLiteral(", ")
            + cleanUpText(cleanUpUser());
    } else if (toolCode_ == u"ZERO_BALANCE") {
        question = Translate(QStringLiteral("ZEROISE stock balance related to ")) + shownClient;
        // The argument order differs here: the user comes first and the client second, the reverse
        // of the delete and new start calls.
        call = Call_Text(QStringLiteral("zero_balance_client_stock"), cleanUpText(cleanUpUser())) + QStringLiteral(", ")
            + cleanUpText(shownClient);
    } else if (toolCode_ == u"DB_INITIATE") {
        question = Translate(QStringLiteral("Initialise the database for new deployment?"));
        // This call carries no client and no user, only the password typed on the screen.
        call = Call_Text(QStringLiteral("db_initiate"),
                         cleanUpText(controls::ctl<controls::TextBox>(this, "txtPassword")->Text()));
    } else {
        return;
    }
    // The second button, No, is the default, so pressing Enter by habit does not start the reset.
    // Any answer but Yes ends it.
    if (platform::ui().msgBox(question + u'\r' + Translate(QStringLiteral("ARE YOU SURE?")),
                              platform::vbYesNo | platform::vbDefaultButton2 | platform::vbQuestion, g_sAppTitle)
        != platform::vbYes)
        return;
    framework::WaitCursor busy;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(call);
    if (!rs || rs->RecordCount() == 0)
        return;
    // A negative status is a refusal, zero or above is done. With -1 the message is shown as
    // critical and the client stays in the box; with 0 it is shown as information and the client
    // is cleared.
    const int status = rs->Fields(QStringLiteral("sqlstatus")).toInt();
    const QString message = rs->Text(QStringLiteral("sqlmsg"));
    rs->Close();
    // A refusal keeps the client, so the user can read the message against it.
    platform::ui().msgBox(message, status < 0 ? platform::vbCritical : platform::vbInformation, g_sAppTitle);
    if (status >= 0) {
        // The client is dropped after success, so running the same reset again needs a new choice.
        cboCode_->Clear();
        cboCode_->setText(QString());
    }
    // The password is wiped after either outcome, refused or done, so it has to be typed for each
    // attempt that gets an answer.
    if (toolCode_ == u"DB_INITIATE")
        controls::ctl<controls::TextBox>(this, "txtPassword")->setText(QString());
}

// Copies from the client in cboCode_ to the one in cboFileName_, in that order after the user. The
// check box goes as Y when its value is 1 and as N otherwise.
void frmMiscTool::Copy_Client_Data()
{
    const bool idsOnly = controls::ctl<controls::CheckBox>(this, "chkHeader")->Value() == 1;
    Execute_Update(Call_Text(QStringLiteral("sql_client_data_copy"), cleanUpText(cleanUpUser())) + QStringLiteral(", ")
                       + cleanUpText(cboCode_->Text()) + QStringLiteral(", ") + cleanUpText(cboFileName_->Text())
                       + QStringLiteral(", ") + cleanUpText(idsOnly ? QStringLiteral("Y") : QStringLiteral("N")),
                   false);
}
