// Customer and supplier item codes on the demo installation: a code saved from either
// place reads back in all three shapes of its read, its price and currency are what the
// price getters answer for that partner, refusals write nothing, the delete and the
// product delete remove it, and the parts list's data holds it.

#include "framework/DatabaseAccess.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServerCalls.h"
#include "tests/support/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::CallAnswer;
using testsupport::statusOf;

// Adds nothing to the server fixture but a name of its own, under which these tests are grouped
// and instantiated at the end.
class PartnerCodesServer : public testsupport::ServerTest {};

} // namespace

// Saves one customer code and one supplier code for ITEM002, then follows them through the reads,
// the price getters and the parts list. Later steps build on what the earlier ones stored.
TEST_P(PartnerCodesServer, ACodeReadsBackEverywhereAndCarriesThePartnersPrice)
{
    // The code is sent in small letters on purpose, to be read back as PS-OIL-2. The tenth
    // argument, N'Y', is the QA flag.
    ASSERT_EQ(statusOf("upd_customer_product N'DEMO', N'CUST02', N'ITEM002', N'ps-oil-2', N'Minyak 2L', N'SGD',"
                       " 12.9, 0, N'ADMIN', N'Y'")
                  .status,
              0);
    // The supplier's save has nine arguments: after the price 2.5 comes the lead time, 21 days,
    // and there is no QA flag.
    ASSERT_EQ(statusOf("supplier_item_xref_update N'DEMO', N'SUP01', N'ITEM002', N'GFS-OIL', NULL, N'USD', 2.5, 21,"
                       " N'ADMIN'")
                  .status,
              0);

    // First shape: customer and item given, one row with the details of the code.
    CallAnswer one("get_customer_product N'DEMO', N'CUST02', N'ITEM002'");
    EXPECT_EQ(one["XRef"], "PS-OIL-2") << "partner codes are kept in upper case";
    EXPECT_EQ(one["Description"], "Minyak 2L");
    // The product's own name, next to the customer's wording in Description.
    EXPECT_EQ(one["item_description"], "Cooking Oil 2L");
    EXPECT_EQ(one["unit_price"], "12.9");
    EXPECT_EQ(one["maker"], "ADMIN");
    // Second shape: without an item the answer lists the customer's codes, with the item in column
    // 0. Comparing the whole column also shows that CUST02 has no other code.
    EXPECT_EQ(CallAnswer("get_customer_product N'DEMO', N'CUST02'").column(0), QStringList{"ITEM002"});
    EXPECT_EQ(CallAnswer("get_customer_product N'DEMO', N'CUST02'").column(6), QStringList{"Y"}) << "the QA flag";
    // Third shape: no customer, but an item and PRODUCTOWNER. The rows are now partners, with the
    // name in column 1.
    EXPECT_EQ(CallAnswer("exec get_customer_product N'DEMO', NULL, N'ITEM002', N'PRODUCTOWNER'").column(1),
              QStringList{"Pasaraya Sentosa"});
    // The supplier's read has the same item-first shape under PRODUCTSUPPLIER, with the lead time
    // in column 6.
    EXPECT_EQ(CallAnswer("supplier_item_get N'DEMO', NULL, N'ITEM002', N'PRODUCTSUPPLIER'").column(6), QStringList{"21"});
    EXPECT_EQ(CallAnswer("supplier_item_get N'DEMO', N'SUP01', N'ITEM002'")["supplier_item_no"], "GFS-OIL");

    // The price getters answer the partner's price and currency.
    CallAnswer selling("get_selling_price N'DEMO', N'CUST02', N'ITEM002'");
    EXPECT_EQ(selling["unit_price"], "12.9");
    EXPECT_EQ(selling["Currency"], "SGD");
    CallAnswer cost("item_cost_get N'DEMO', N'SUP01', N'ITEM002'");
    EXPECT_EQ(cost["unit_price"], "2.5");
    EXPECT_EQ(cost["Currency"], "USD");

    // The product tab's save sends no QA flag: the stored one stays.
    ASSERT_EQ(statusOf("exec upd_customer_product N'DEMO', N'CUST02', N'ITEM002', N'PS-OIL-2', N'Minyak 2L', N'SGD',"
                       " 13.5, 0, N'ADMIN'")
                  .status,
              0);
    EXPECT_EQ(CallAnswer("get_customer_product N'DEMO', N'CUST02'").column(6), QStringList{"Y"});
    // The same save did take effect: the price went from 12.9 to 13.5 while the flag stayed.
    EXPECT_EQ(CallAnswer("get_selling_price N'DEMO', N'CUST02', N'ITEM002'")["unit_price"], "13.5");

    // The parts list holds the partner's codes of both kinds.
    EXPECT_EQ(CallAnswer("rpt_customer_parts_list N'DEMO', N'SUP01'").column("partner_item"),
              (QStringList{"GFS-88001", "GFS-OIL"}));
    // The same report call takes a supplier or a customer as its partner and names the code column
    // partner_item for both.
    EXPECT_EQ(CallAnswer("rpt_customer_parts_list N'DEMO', N'CUST03'").column("partner_item"),
              QStringList{"ND-NOODLE-01"});
    EXPECT_EQ(CallAnswer("get_selling_price N'DEMO', N'CUST03', N'ITEM001'")["unit_price"], "4.2")
        << "the demo's code keeps the customer's price";
}

// Sends saves that must be refused, checks that nothing was stored, then removes codes in two
// ways: by their own delete and along with their product.
TEST_P(PartnerCodesServer, BadCodesAreRefusedAndDeletesRemoveThem)
{
    struct Case {
        const char* call;
        const char* message;
    };
    // Each call has one thing wrong. The NULL customer is reported as an empty name, hence the two
    // spaces in "Customer  of client". Two blanks count as no code, and the long code has 31
    // characters, one more than the limit.
    const Case cases[] = {
        {"upd_customer_product N'DEMO', N'CUST02', N'NOSUCH', N'X', NULL, NULL, 1, 0, N'ADMIN'",
         "Product NOSUCH of client DEMO does not exist."},
        {"upd_customer_product N'DEMO', N'NOBODY', N'ITEM002', N'X', NULL, NULL, 1, 0, N'ADMIN'",
         "Customer NOBODY of client DEMO does not exist."},
        {"upd_customer_product N'DEMO', NULL, N'ITEM002', N'X', NULL, NULL, 1, 0, N'ADMIN'",
         "Customer  of client DEMO does not exist."},
        {"supplier_item_xref_update N'DEMO', N'SUP01', N'ITEM002', N'  ', NULL, NULL, 1, 0, N'ADMIN'",
         "Please specify the supplier's item code."},
        {"supplier_item_xref_update N'DEMO', N'SUP01', N'ITEM002', N'1234567890123456789012345678901', NULL, NULL, 1,"
         " 0, N'ADMIN'",
         "The supplier's item code cannot be longer than 30 characters."},
        {"upd_customer_product N'DEMO', N'CUST02', N'ITEM002', N'X', NULL, N'XYZ', 1, 0, N'ADMIN'",
         "Currency XYZ does not exist."},
        {"upd_customer_product N'DEMO', N'CUST02', N'ITEM002', N'X', NULL, NULL, -1, 0, N'ADMIN'",
         "Unit Price cannot be below 0."},
        {"supplier_item_xref_update N'DEMO', N'SUP01', N'ITEM002', N'X', NULL, NULL, 1, -3, N'ADMIN'",
         "Lead time (days) cannot be below 0."},
    };
    for (const Case& k : cases) {
        const testsupport::StatusAnswer answer = statusOf(QString::fromLatin1(k.call));
        EXPECT_EQ(answer.status, -1) << k.message;
        EXPECT_EQ(answer.message, QString::fromLatin1(k.message));
    }
    // This needs CUST02 to start without any code, so the ones stored by the test above must not
    // carry over.
    EXPECT_FALSE(CallAnswer("get_customer_product N'DEMO', N'CUST02'").any());
    EXPECT_FALSE(CallAnswer("supplier_item_get N'DEMO', N'SUP01', N'ITEM002'").any());

    // Removes a code that the demo data brings along, the one the parts list showed for SUP01.
    EXPECT_EQ(statusOf("supplier_item_xref_delete N'DEMO', N'SUP01', N'ITEM001', N'GFS-88001', N'ADMIN'").status, 0);
    EXPECT_FALSE(CallAnswer("supplier_item_get N'DEMO', N'SUP01', N'ITEM001'").any());
    // Deleting the same code again is refused with a message, not passed over in silence.
    EXPECT_EQ(statusOf("supplier_item_xref_delete N'DEMO', N'SUP01', N'ITEM001', N'GFS-88001', N'ADMIN'").message,
              "Supplier SUP01 has no item code for ITEM001.");
    // Gives ITEM006 a code first, so that the product delete has something to take with it.
    ASSERT_EQ(statusOf("upd_customer_product N'DEMO', N'CUST02', N'ITEM006', N'PS-KETTLE', NULL, NULL, 30, 0,"
                       " N'ADMIN'")
                  .status,
              0);
    const testsupport::StatusAnswer deleted = statusOf("delete_product N'DEMO', N'ITEM006', N'ADMIN'");
    ASSERT_EQ(deleted.status, 0) << deleted.message.toStdString();
    // That code was the customer's only one, so the answer must be empty.
    EXPECT_FALSE(CallAnswer("get_customer_product N'DEMO', N'CUST02'").any()) << "the product delete removes its codes";
}

// Reads the client setting on which the product screen decides whether an owner's code defaults to
// the alternate code.
TEST_P(PartnerCodesServer, TheClientSaysWhetherItsCustomersOwnStock)
{
    EXPECT_EQ(CallAnswer("client_master_field_get N'DEMO', 'customer_owner'")["data_string"], "N");
    // Sets the flag directly in the table, so that the second read has a changed value to answer.
    ASSERT_TRUE(installation_->exec("UPDATE client SET customer_owner = 'Y' WHERE client = 'DEMO'"));
    EXPECT_EQ(CallAnswer("client_master_field_get N'DEMO', 'customer_owner'")["data_string"], "Y");
}

// Tests written with TEST_P run only once their suite is instantiated, so without this line none
// of the above would run.
TORVEKA_ON_BOTH_ENGINES(PartnerCodesServer);
