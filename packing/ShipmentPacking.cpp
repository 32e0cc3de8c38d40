// The shipment packing record's calls, shared by the packing screens.

#include "packing/ShipmentPacking.h"

#include "framework/DatabaseAccess.h"
#include "controls/ComboBox.h"
#include "controls/Label.h"
#include "controls/TextBox.h"
#include "framework/ListSearch.h"
#include "framework/Getters.h"
#include "framework/LoginClass.h"
#include "framework/DialogDrivers.h"
#include "framework/Numbering.h"
#include "framework/Globals.h"
#include "framework/LookupDrivers.h"
#include "framework/Messages.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Database.h"
#include "platform/UiServices.h"
#include "stock/StockSupport.h"

namespace packing::ShipmentPacking {

namespace {

QString C(const QString& text)
{
    return Sql_Value(text, QStringLiteral("C"));
}

QString D(const QString& text)
{
    return Sql_Value(text, QStringLiteral("DATE"));
}

// Runs a call and reads the first row of its answer. No recordset or no row gives the default
// answer, whose status is 0, so callers must test `answered` before they take a status of 0 for
// success.
PackingAnswer run(const QString& call)
{
    PackingAnswer answer;
    auto rs = ExecuteSQL(call);
    if (!rs || rs->Eof())
        return answer;
    answer.answered = true;
    answer.status = int(Text_To_Number(rs->Text(QStringLiteral("sqlstatus"))));
    answer.message = rs->Text(QStringLiteral("sqlmsg"));
    answer.detail = rs->Text(QStringLiteral("sqlmsg2"));
    // One reader serves several calls whose rows differ, so these two columns are read just when
    // the row has them; otherwise their fields stay empty.
    if (rs->HasField(QStringLiteral("shipment_no")))
        answer.shipment = rs->Text(QStringLiteral("shipment_no"));
    if (rs->HasField(QStringLiteral("Status")))
        answer.packingStatus = rs->Text(QStringLiteral("Status"));
    rs->Close();
    return answer;
}

} // namespace

// Returns the call as text without running it, unlike writeHeader, assign and changeStatus, so the
// caller must execute it and deal with a missing row itself.
QString readCall(const QString& client, const QString& shipment)
{
    return QStringLiteral("shipment_packing_get ") + C(client) + QStringLiteral(", ") + C(shipment);
}

QString headerWriteCall(const PackingHeader& h)
{
    // The values go by position and are all strings: a swapped pair would still compile and reach
    // the server in the wrong places. Dates go through D, everything else through C, and an added
    // value must take the same place here as in the server's call.
    const QStringList values{C(h.user),         C(h.client),   C(h.shipment),    C(h.customer), D(h.packingDate),
                             C(h.carrier),      C(h.vehicle),  C(h.driver),      C(h.route),    D(h.despatchDate),
                             D(h.etd),          D(h.eta),      C(h.shipMode),    C(h.awb),      C(h.hawb),
                             C(h.billOfLading), C(h.vessel),   C(h.voyage),      C(h.container), C(h.remarks)};
    return QStringLiteral("shipment_packing_master_update ") + values.join(QStringLiteral(", "));
}

QString assignmentCall(const QString& user, const QString& client, const QString& customer, const QString& key1,
                       const QString& key2, const QString& shipment, bool assign)
{
    // One call serves both directions: the last value is Y to assign the picked order to the
    // shipment and N to take the assignment back.
    return framework::callText(QStringLiteral("so_picked_shipment_no_update "),
                               {user, client, customer, key1, key2, shipment,
                                assign ? QStringLiteral("Y") : QStringLiteral("N")});
}

QString statusCall(bool close, const QString& client, const QString& shipment, const QString& user)
{
    return framework::callText(close ? QStringLiteral("shipment_packing_close ")
                                     : QStringLiteral("shipment_packing_reopen "),
                               {client, shipment, user});
}

PackingAnswer writeHeader(const PackingHeader& header)
{
    return run(headerWriteCall(header));
}

PackingAnswer assign(const QString& user, const QString& client, const QString& customer, const QString& key1,
                     const QString& key2, const QString& shipment, bool assignIt)
{
    return run(assignmentCall(user, client, customer, key1, key2, shipment, assignIt));
}

PackingAnswer changeStatus(bool close, const QString& client, const QString& shipment, const QString& user)
{
    return run(statusCall(close, client, shipment, user));
}

void showStatusChange(const PackingAnswer& answer, controls::Label* statusLabel)
{
    // Must come first, because an unanswered call still has status 0, which the tests below count
    // as success: the label would then be blanked and an empty message shown.
    if (!answer.answered)
        return;
    if (answer.status >= 0)
        statusLabel->setCaption(answer.packingStatus);
    Show_Message(answer.message, answer.detail, answer.status >= 0 ? platform::vbInformation : platform::vbCritical);
}

QString newNumber()
{
    return Get_Next_Seq(g_sClientWarehouse, QStringLiteral("SHIPMENT_NO"), QString());
}

// The result tells whether both keys were filled in, not whether anything was printed: it is also
// true when there is no report runner. Keys made of spaces alone count as blank, since they are
// trimmed before the test.
bool printPackingList(const QString& client, const QString& shipment, const QString& user, bool preview)
{
    if (vb::Trim(client).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Invalid Client!"), platform::vbCritical, g_sAppTitle);
        return false;
    }
    if (vb::Trim(shipment).isEmpty()) {
        platform::ui().msgBox(QStringLiteral("Invalid Shipment Packing Reference!"), platform::vbCritical, g_sAppTitle);
        return false;
    }
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return true;
    runner->setReportName(Get_Report_Template(client, QStringLiteral("REPORT_TEMPLATE_PACKING"), QString(), true));
    runner->Parm_List(1, vb::Trim(client));
    runner->Parm_List(2, vb::Trim(shipment));
    runner->Parm_List(3, user);
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 1;
        runner->Print_Report(copies);
    }
    return true;
}

void lookUp(QWidget* target, const QString& client, const QString& shipment)
{
    Popup_Help_Ex(QStringLiteral("SHIP PACK"), target, {client, shipment});
}

} // namespace packing::ShipmentPacking

namespace packing {

// The handlers run after this call has returned, so they capture the struct by value; the boxes it
// points to must outlive the connections. Box texts are read at drop-down time, so a look-up uses
// what is typed or chosen by then.
void connectTransportLookUps(const TransportBoxes& b)
{
    stock::lookUpOnDropDown(b.carrier, [b] {
        Popup_Help_Ex(QStringLiteral("ENTITY"), b.carrier,
                      {b.carrier->Text(), QStringLiteral("CARRIER"), g_oLogin->User_Group()});
    });
    stock::lookUpOnDropDown(b.vehicle, [b] {
        Popup_Help_Ex(QStringLiteral("EQUIPMENT"), b.vehicle, {QStringLiteral("TRUCK"), b.vehicle->Text()});
    });
    stock::lookUpOnDropDown(b.driver, [b] { Parameter_Help(QStringLiteral("DRIVER"), b.driver); });
    stock::lookUpOnDropDown(b.shipMode, [b] { Parameter_Help(QStringLiteral("SHIP MODE"), b.shipMode); });
    stock::lookUpOnDropDown(b.route, [b] {
        Popup_Help_Ex(QStringLiteral("ROUTE"), b.route,
                      {b.warehouse ? b.warehouse->Text() : g_sClientWarehouse, b.route->Text()});
    });
}

void loadPackage(const PackageBoxes& b, const QString& client, const QString& shipment, const QString& kind,
                 const QString& number)
{
    auto rs = ExecuteSQL(framework::callText(QStringLiteral("shipment_packing_package_get "),
                                             {client, shipment, kind, number}));
    if (!rs || rs->Eof())
        return;
    const auto text = [&rs](const char* column) { return rs->Text(QString::fromLatin1(column)); };
    // For a pallet the carton boxes are not touched, so a caller that loads only pallets may leave
    // those pointers null. The pallet dimensions below are filled for either kind.
    if (kind != u"PALLET") {
        b.boxHeight->setText(text("box_height"));
        b.boxDepth->setText(text("box_depth"));
        b.boxWidth->setText(text("box_width"));
        b.boxWeight->setText(text("box_weight"));
        if (b.packId)
            b.packId->setText(text("pack_id"));
        b.numPack->setText(text("num_pack"));
        b.shipPacking->setText(text("ship_packing"));
        const QString pallet = text("pallet_no");
        // A pallet already in the list is chosen by the search itself, which palletLeft relies on
        // too. Otherwise it goes in at index 0 and is selected there: a list of P1, P2 with a
        // stored P7 becomes P7, P1, P2. A carton without a pallet gets a blank entry the same way.
        if (pallet.isEmpty() || !Find_In_List(pallet, b.pallet)) {
            b.pallet->AddItem(pallet, 0);
            b.pallet->setListIndex(0);
        }
    }
    b.palletHeight->setText(text("plt_height"));
    b.palletDepth->setText(text("plt_depth"));
    b.palletWidth->setText(text("plt_width"));
    b.palletWeight->setText(text("plt_weight"));
    rs->Close();
}

void palletLeft(const PackageBoxes& b, const QString& client, const QString& shipment)
{
    // Emptied before the read, because loadPackage leaves the boxes untouched when no row is
    // stored: a new pallet would otherwise show the measures of the one before. A blank pallet
    // ends here with empty dimensions.
    for (controls::TextBox* box : {b.palletHeight, b.palletDepth, b.palletWidth, b.palletWeight})
        box->setText(QString());
    const QString pallet = vb::Trim(b.pallet->Text());
    if (pallet.isEmpty())
        return;
    if (!Find_In_List(pallet, b.pallet)) {
        b.pallet->AddItem(pallet);
        // Called again for its effect, not its result: it selects the entry just added.
        Find_In_List(pallet, b.pallet);
    }
    loadPackage(b, client, shipment, QStringLiteral("PALLET"), pallet);
}

} // namespace packing
