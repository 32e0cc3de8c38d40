// The address pop-up against the recording database: the request read from the Tag, the
// look and the loads of each mode, Update by mode (approval refused and granted), and
// what the opener reads back; the redirect and the owner's address on both engines.

#include "controls/CommandButton.h"
#include "controls/Tag.h"
#include "framework/DatabaseAccess.h"
#include "parties/address/frmAddress.h"
#include "shell/frmAuthorise.h"
#include "tests/parties/CustomerFixture.h"
#include "tests/support/ServerFixture.h"

using namespace customertest;
using testsupport::scriptedLookups;
using testsupport::scriptedUi;

namespace {

// The dialog is heap-allocated and outlives its modal run: ShowModal returns once the queued
// closure has finished, yet the tests go on reading its controls, as the opener would. So each
// test ends by calling Unload itself, and nothing in this class deletes the dialog.
class AddressDialog : public ::testing::Test {
protected:
    // The answers are scripted before a dialog exists, because opening one can already send calls.
    // The two longer delivery keys start with the general one, and the tests need the longer key
    // to win: the bare call lists the codes, while a call that names MAIN or STORE2 returns that
    // one address.
    void SetUp() override
    {
        g_sAppTitle = QStringLiteral("Warehouse Management System");
        g_oLogin->setUser_ID(QStringLiteral("JOHN"));
        scriptedLookups().install();
        scriptedUi().clear();
        // The approval pop-up is created through the registry by name, so without this entry the
        // approval test would have no window to fill in.
        forms::registerForm(QStringLiteral("frmAuthorise"), [] { return new frmAuthorise; });
        db.on(QStringLiteral("get_customer_info"),
              Response::row({"customer_name", "Street", "Building", "Street3", "Town", "State", "Country", "post_code",
                             "Phone", "contact_person"},
                            {"Northern Distributors", "9 Lebuh Pantai", "", "", "Penang", "PNG", "MY", "10300",
                             "+60 4 111", "Lim"}));
        db.on(QStringLiteral("get_customer_delivery"), Response::rows({"delivery"}, {{"MAIN"}, {"STORE2"}}));
        // The two blanks after the procedure name and after each comma belong to the key. Quoted
        // text arguments are written with a leading blank of their own, while NULL and numbers are
        // not, and the recorded calls are compared to the letter.
        db.on(QStringLiteral("get_customer_delivery  N'DEMO',  N'CUST03',  N'MAIN'"), deliveryRow("Main store"));
        db.on(QStringLiteral("get_customer_delivery  N'DEMO',  N'CUST03',  N'STORE2'"), deliveryRow("Store 2"));
    }
    // The login object is global and one test raises its level to 1, so the level goes back to 0
    // for the next test. Deleting the opener also frees any text box a test has put on it, and the
    // flush lets pending events run before the registry is emptied.
    void TearDown() override
    {
        g_oLogin->m_authorisationLevel = 0;
        delete opener;
        flushEvents();
        forms::resetRegistry();
    }
    // Both codes get the same address under a different name, so only txtEntityName tells which of
    // them is on show.
    static Response deliveryRow(const char* name)
    {
        return Response::row({"DELIVER_TO", "deliver_street", "deliver_building", "deliver_street3", "deliver_town",
                              "deliver_state", "deliver_country", "deliver_postcode", "deliver_phone",
                              "deliver_contact"},
                             {name, "21 Jalan Burma", "", "", "Penang", "PNG", "MY", "10250", "+60 4 222", "Tan"});
    }

    // Opens the dialog with `tag`; `inside` runs while it is shown modally.
    void show(const QString& tag, std::function<void(parties::frmAddress&)> inside = {})
    {
        // Overwrites the pointer without unloading the previous dialog, so a test that calls this
        // in a loop must Unload between rounds.
        dialog = new parties::frmAddress;
        dialog->frmCaller = opener;
        // The tag carries the whole request, fields parted by semicolons with the mode first, so
        // it has to be in place before the dialog is shown.
        dialog->setTag(tag);
        // Queued before ShowModal, which runs the closure in place of a user. The events are
        // flushed first, so that work posted while the dialog was opening is done by the time a
        // test looks at it.
        scriptedUi().queueModal([inside](QWidget* window) {
            flushEvents();
            // Calling an empty std::function throws, and several tests pass none.
            if (inside)
                inside(*static_cast<parties::frmAddress*>(window));
            return 0;
        });
        dialog->ShowModal();
    }
    // Works on the current dialog, also after it has hidden itself, but not after Unload.
    QString field(const char* name) const { return controls::text(controls::findControl(dialog, QLatin1String(name))); }
    bool locked(const char* name) const { return controls::locked(controls::findControl(dialog, QLatin1String(name))); }
    // Setting the button's value to true is how a click is made from code here; it runs the same
    // Update a user would start.
    void update() const { controls::ctl<controls::CommandButton>(dialog, QStringLiteral("cmdUpdate"))->setValue(true); }

    testsupport::RecordingDatabase db;
    // Becomes null by itself when the dialog is destroyed, so it cannot dangle after Unload.
    QPointer<parties::frmAddress> dialog;
    QPointer<QWidget> opener = new QWidget;
};

} // namespace

// The second case shows how the parts are cut. "ADDRESS;P0002;O;BRIEN & CO;7;" holds a semicolon
// inside the name, so the mode and owner are taken from the front, the id from the back, and what
// lies between is joined again as "O;BRIEN & CO". The short tags must give blank parts and not
// fail.
TEST_F(AddressDialog, TheRequestIsReadOnceInUpperCaseWithMissingFieldsBlank)
{
    const struct {
        const char* tag;
        const char* mode;
        const char* owner;
        const char* name;
        const char* id;
    } cases[] = {
        {"address;p0001;siti aminah;12;", "ADDRESS", "P0001", "SITI AMINAH", "12"},
        {"ADDRESS;P0002;O;BRIEN & CO;7;", "ADDRESS", "P0002", "O;BRIEN & CO", "7"},
        {"ADDRESS;P0003", "ADDRESS", "P0003", "", ""},
        {"EDIT;", "EDIT", "", "", ""},
    };
    // With no row coming back, the name shown can only have come from the tag.
    db.on(QStringLiteral("address_master_get"), Response::empty());
    for (const auto& c : cases) {
        db.clearCalls();
        show(QString::fromLatin1(c.tag));
        EXPECT_EQ(dialog->mode(), c.mode) << c.tag;
        EXPECT_EQ(dialog->part(1), c.owner) << c.tag;
        EXPECT_EQ(dialog->part(2), c.name) << c.tag;
        EXPECT_EQ(dialog->part(3), c.id) << c.tag;
        if (QLatin1String(c.mode) == QLatin1String("ADDRESS")) {
            // A blank id goes out as the bare word NULL and a given one as an unquoted number:
            // "12" gives "address_master_get 12".
            EXPECT_EQ(field("txtEntityName"), c.name);
            EXPECT_EQ(db.textsTo(QStringLiteral("address_master_get")),
                      QStringList{QStringLiteral("address_master_get %1").arg(*c.id ? QString::fromLatin1(c.id) : "NULL")});
        } else {
            EXPECT_TRUE(db.texts().filter(QStringLiteral("address_master")).isEmpty());
        }
        // Each round makes a new dialog, so the old one goes before its pointer is overwritten.
        dialog->Unload();
    }
    // A blank mode sets nothing up, reads nothing and closes at once.
    db.clearCalls();
    // Two blanks stand for the mode, so blank means empty after trimming; the other fields are
    // filled to show that they do not matter then.
    show(QStringLiteral("  ;DEMO;CUST03;SO1;"));
    flushEvents();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(db.texts().filter(QStringLiteral("get_")).isEmpty());
    EXPECT_EQ(field("fraEntity"), "");
    dialog->Unload();
}

// One modal run goes through the look-up, a refusal and an approval in turn. The order counts: the
// refusal needs the level still at 0, and the approved update hides the dialog, so it comes last.
TEST_F(AddressDialog, CustomerModeReassignsOnlyAfterAnotherUsersApproval)
{
    show(QStringLiteral("customer;demo;cust01;so00000101;"), [this](parties::frmAddress& d) {
        EXPECT_EQ(controls::caption(controls::findControl(&d, QStringLiteral("fraEntity"))), "CUSTOMER");
        EXPECT_EQ(field("cboEntity"), "CUST01");
        EXPECT_TRUE(locked("txtAddress1"));
        // The last argument picks one button out of the array sharing that name; index 0 is the
        // state look-up, which has no use while the address is locked.
        EXPECT_TRUE(controls::findControl(&d, QStringLiteral("cmdPopupHelp"), 0)->isHidden());
        EXPECT_EQ(field("txtAddress1"), "");
        // Leaving the code shows the customer.
        controls::setText(controls::findControl(&d, QStringLiteral("cboEntity")), QStringLiteral("CUST03"));
        // Setting the text does not load anything; leaving the field does, so the signal is sent
        // by hand. The single recorded call confirms that neither opening with CUST01 nor typing
        // CUST03 asked for a customer.
        emit controls::ctl<controls::ComboBox>(&d, QStringLiteral("cboEntity"))->LostFocus();
        EXPECT_EQ(db.textsTo(QStringLiteral("get_customer_info")),
                  QStringList{"get_customer_info  N'DEMO',  N'CUST03'"});
        EXPECT_EQ(field("txtEntityName"), "Northern Distributors");
        EXPECT_EQ(field("txtPhone"), "+60 4 111");
        EXPECT_EQ(field("txtContact"), "Lim");
        // A code without a match keeps what is shown.
        db.on(QStringLiteral("get_customer_info"), Response::empty());
        emit controls::ctl<controls::ComboBox>(&d, QStringLiteral("cboEntity"))->LostFocus();
        EXPECT_EQ(scriptedUi().prompts(), QStringList{"No matching data/"});
        EXPECT_EQ(field("txtAddress1"), "9 Lebuh Pantai");

        // Approvals off: refused without a call.
        scriptedUi().clear();
        // The level is 0 here, so Update stops before any window or call, and the dialog stays
        // open for another try.
        update();
        EXPECT_EQ(scriptedUi().prompts(), QStringList{"Reassign aborted"});
        EXPECT_EQ(db.count(QStringLiteral("sales_order_customer_reassign")), 0);
        EXPECT_TRUE(d.isVisible());

        // Approved by a supervisor: the reassignment goes and the dialog hides itself.
        g_oLogin->m_authorisationLevel = 1;
        db.on(QStringLiteral("authorisation_checks"), Response::status(0, "Approved by SUPER."));
        db.on(QStringLiteral("sales_order_customer_reassign"),
              Response::status(0, "Sales order SO00000101 reassigned to customer CUST03."));
        scriptedUi().clear();
        // A second modal window opens while the first is still running. Its closure must be queued
        // before Update is pressed, as the window appears inside that call.
        scriptedUi().queueModal([](QWidget* authorise) {
            controls::setText(controls::findControl(authorise, QStringLiteral("txtAuthoriser")), "SUPER");
            controls::setText(controls::findControl(authorise, QStringLiteral("txtPswd")), "SECRET");
            controls::ctl<controls::CommandButton>(authorise, QStringLiteral("cmdOk"))->setValue(true);
            return 0;
        });
        update();
        // The order number comes from the tag, in upper case, and the customer from the box:
        // CUST03 as typed, not the CUST01 the dialog was opened with.
        EXPECT_EQ(db.textsTo(QStringLiteral("sales_order_customer_reassign")),
                  QStringList{"sales_order_customer_reassign  N'JOHN',  N'DEMO',  N'SO00000101',  N'CUST03'"});
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(field("cboEntity"), "CUST03");
    // The button's Tag is the sign to the opener that the update went through; together with the
    // code in the box it is readable because the dialog only hides and is not destroyed.
    EXPECT_EQ(controls::ctl<controls::CommandButton>(dialog, QStringLiteral("cmdUpdate"))->Tag(), "Y");
    dialog->Unload();
}

// Approvals stay off here and the redirect still goes out, so this mode does not pass through the
// approval pop-up.
TEST_F(AddressDialog, DeliveryModeShowsTheChosenCodesAddressAndSendsWhatIsShown)
{
    show(QStringLiteral("DELIVERY;DEMO;CUST03;SO00000102;"), [this](parties::frmAddress& d) {
        auto* codes = controls::ctl<controls::ComboBox>(&d, QStringLiteral("cboEntity"));
        EXPECT_EQ(codes->ListCount(), 2);
        // The first code's address is there from the start, with no choice made in the list.
        EXPECT_EQ(field("txtEntityName"), "Main store");
        EXPECT_FALSE(locked("txtAddress1"));
        EXPECT_FALSE(controls::findControl(&d, QStringLiteral("cmdPopupHelp"), 1)->isHidden());
        // Choosing another code shows that address.
        codes->setListIndex(1);
        EXPECT_EQ(field("txtEntityName"), "Store 2");
        controls::setText(controls::findControl(&d, QStringLiteral("txtAddress2")), QStringLiteral("Back gate"));
        db.on(QStringLiteral("delivery_redirect_update"), Response::status(0, "Delivery redirected."));
        db.clearCalls();
        update();
        // Every field on the screen is sent, changed or not: the typed "Back gate" goes in the
        // second address line, and the blank third line becomes NULL, not an empty string.
        EXPECT_EQ(db.textsTo(QStringLiteral("delivery_redirect_update")),
                  QStringList{"delivery_redirect_update  N'JOHN',  N'DEMO',  N'CUST03',  N'SO00000102',  N'STORE2', "
                              " N'Store 2',  N'21 Jalan Burma',  N'Back gate', NULL,  N'Penang',  N'PNG',  N'MY', "
                              " N'10250',  N'+60 4 222',  N'Tan'"});
        EXPECT_EQ(scriptedUi().prompts(), QStringList{"Delivery redirected."});
        // Unlike the customer mode, a successful update leaves this dialog open.
        EXPECT_TRUE(d.isVisible());
        // The state look-up needs a country first.
        controls::setText(controls::findControl(&d, QStringLiteral("txtCountry")), QString());
        // Drops the redirect's message so that the list holds the look-up's prompt alone.
        scriptedUi().clear();
        controls::ctl<controls::CommandButton>(&d, QStringLiteral("cmdPopupHelp"), 0)->setValue(true);
        EXPECT_EQ(scriptedUi().prompts(), QStringList{"Please specify Country."});
    });
    dialog->Unload();
}

TEST_F(AddressDialog, AddressModeWritesTheSavedAddressIntoTheOpener)
{
    // The dialog finds its target by this object name, so the box must exist on the opener before
    // the dialog saves. As the opener's child it is freed with it.
    auto* box = new controls::TextBox(opener);
    box->setObjectName(QStringLiteral("txtAddress"));
    db.on(QStringLiteral("address_master_get"),
          Response::row({"address1", "address2", "address3", "city", "State", "Country", "PostCode"},
                        {"1 Jalan Satu", "", "", "Ipoh", "PRK", "MY", "30000"}));
    db.on(QStringLiteral("address_master_update"),
          Response::row({"address", "address_id"}, {"1 Jalan Satu, Ipoh, PRK, MY, 30000", 12}));
    show(QStringLiteral("ADDRESS;P0001;Siti;12;"), [this](parties::frmAddress& d) {
        EXPECT_FALSE(controls::enabled(controls::findControl(&d, QStringLiteral("cboEntity"))));
        EXPECT_EQ(field("cboEntity"), "P0001");
        EXPECT_EQ(field("txtAddress4"), "Ipoh");
        // Neither is kept by the address record: neither takes typing.
        EXPECT_TRUE(locked("txtPhone"));
        EXPECT_TRUE(locked("txtContact"));
        EXPECT_FALSE(locked("txtAddress1"));
        // No approval window is queued and the level is 0: this mode saves straight away.
        update();
    });
    EXPECT_EQ(db.textsTo(QStringLiteral("address_master_update")),
              QStringList{"address_master_update 12,  N'P0001',  N'1 Jalan Satu', NULL, NULL,  N'Ipoh',  N'PRK', "
                          " N'MY',  N'30000'"});
    EXPECT_EQ(box->Text(), "1 Jalan Satu, Ipoh, PRK, MY, 30000");
    // The opener gets both halves of the answer: the one-line address as the text and the id as
    // the box's tag, from where it can be passed back in the next request.
    EXPECT_EQ(controls::tag(box), "12");
    EXPECT_FALSE(dialog->isVisible());
    dialog->Unload();
}

// ---- the procedures on both engines ---------------------------------------------------------

namespace {

class AddressServer : public testsupport::ServerTest {
protected:
    // A missing answer is recorded as a failure and the test goes on. ASSERT cannot be used here,
    // since it needs a function that returns void.
    StatusRow statusOf(const QString& call)
    {
        auto rs = ExecuteSQL(call);
        if (!rs || rs->Eof()) {
            ADD_FAILURE() << "no status: " << call.toStdString();
            return {};
        }
        return StatusRow::read(*rs);
    }
};

} // namespace

// The steps build on each other. The order starts with CUST01 and must have moved to CUST03 before
// the redirect, because the redirect is checked against the order's present customer.
TEST_P(AddressServer, AnOrderIsReassignedAndRedirectedAndAnOwnersAddressKept)
{
    const QString read = QStringLiteral("get_sales_order N'DEMO', NULL, N'SO00000001'");
    const StatusRow unknown =
        statusOf(QStringLiteral("sales_order_customer_reassign N'ADMIN', N'DEMO', N'SO00000001', N'NOBODY'"));
    EXPECT_EQ(unknown.sqlmsg, "Customer NOBODY does not exist.");
    // The refused reassignment has left the order as it was.
    EXPECT_EQ(firstRow(read).value("Customer").toString(), "CUST01");

    // Sent in lower case; the order must then hold the code as CUST03.
    const StatusRow moved =
        statusOf(QStringLiteral("sales_order_customer_reassign N'ADMIN', N'DEMO', N'SO00000001', N'cust03'"));
    EXPECT_EQ(moved.sqlstatus, 0) << moved.sqlmsg.toStdString();
    QVariantMap header = firstRow(read);
    EXPECT_EQ(header.value("Customer").toString(), "CUST03");
    EXPECT_EQ(header.value("customer_name").toString(), "Northern Distributors");

    // The placeholder stands for the customer, so the same redirect can be sent for the wrong one
    // and the right one.
    const QString redirect = QStringLiteral(
        "delivery_redirect_update N'ADMIN', N'DEMO', N'%1', N'SO00000001', N'STORE2', N'Store 2',"
        " N'21 Jalan Burma', N'Back gate', NULL, N'Penang', N'PNG', N'MY', N'10250', N'+60 4 222', N'Tan'");
    // The order no longer belongs to CUST01, so the same values that pass for CUST03 in the next
    // line are refused here.
    EXPECT_EQ(statusOf(redirect.arg("CUST01")).sqlstatus, -1);
    EXPECT_EQ(statusOf(redirect.arg("CUST03")).sqlstatus, 0);
    // The map is a copy of the row read earlier, so the order is read again to see the redirect.
    header = firstRow(read);
    EXPECT_EQ(header.value("Dlvr_code").toString(), "STORE2");
    EXPECT_EQ(header.value("dlvr_bldg").toString(), "Back gate");
    EXPECT_EQ(header.value("dlvr_postcode").toString(), "10250");
    // An order that has left the warehouse keeps its customer.
    EXPECT_EQ(statusOf(QStringLiteral("sales_order_customer_reassign N'ADMIN', N'DEMO', N'NOSUCH', N'CUST03'"))
                  .sqlmsg,
              "Sales order NOSUCH does not exist.");

    // An owner's address: made without an id, then changed under the id it was given.
    QVariantMap made = firstRow(QStringLiteral(
        "address_master_update NULL, N'P0001', N'1 Jalan Satu', NULL, NULL, N'Ipoh', N'PRK', N'MY', N'30000'"));
    EXPECT_EQ(made.value("address").toString(), "1 Jalan Satu, Ipoh, PRK, MY, 30000");
    // The id is chosen by the server, so it is read from the answer and not assumed.
    const QString id = made.value("address_id").toString();
    // The id is pasted into the next calls; going on without one would only send broken
    // statements.
    ASSERT_FALSE(id.isEmpty());
    made = firstRow(QStringLiteral("address_master_update %1, N'P0001', N'2 Jalan Dua', N'Blok C', NULL, N'Ipoh',"
                                   " N'PRK', N'MY', N'30010'")
                        .arg(id));
    // The same id coming back means that the record was changed in place and no second one was
    // made.
    EXPECT_EQ(made.value("address_id").toString(), id);
    const QVariantMap back = firstRow(QStringLiteral("address_master_get %1").arg(id));
    EXPECT_EQ(back.value("address2").toString(), "Blok C");
    EXPECT_EQ(back.value("PostCode").toString(), "30010");
    // A null id finds nothing; it does not mean every address.
    EXPECT_EQ(rowCount(QStringLiteral("address_master_get NULL")), 0);
}

// A TEST_P suite runs only when it is instantiated, which is done here once for both engines.
TORVEKA_ON_BOTH_ENGINES(AddressServer);
