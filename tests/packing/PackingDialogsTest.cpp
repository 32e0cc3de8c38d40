// The pallet dimensions and carton sorting dialogs against the recording database: the
// pallet list and its editor, the update per opener and a refusal; the cartons moved
// between the two lists, Process's carton moves and repack (the suffix on the repack
// only), the dimensions read from the opener, and a refused move or repack.

#include "controls/ComboBox.h"
#include "controls/FlexGrid.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "framework/Globals.h"
#include "packing/frmCartonPacking.h"
#include "packing/frmDespatchPallet.h"
#include "tests/support/ScreenFixture.h"

#include <QPointer>

namespace {

using testsupport::Response;
using namespace controls;

// Drives two dialogs by calling their handlers directly, then compares the procedure calls they
// sent, text for text, with what is expected. The fixture scripts the database answers before each
// test, and its helpers fill a dialog's boxes, load it, activate it and hand it over ready to use.
// A test that needs a different answer must register it before the dialog makes that call. Stored
// pallet numbers carry the suffix set in SetUp, so P10 in an answer or an update is P1 on the
// screen.
const QStringList kPalletColumns{"pallet_no", "Height", "Depth", "Width", "weight", "packing_unit", "pack_count"};

class PackingDialogsTest : public testsupport::ScreenTest {
protected:
    // The base SetUp comes first, then the suffix and the answers, all before a dialog exists,
    // because the dialogs read their data while they open.
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_sPalletSuffix = QStringLiteral("0");
        QList<QVariantList> layout;
        // One row per grid column, seven in all, titled C0 to C6, matching the number of columns
        // in the pallet answer.
        for (int i = 0; i < 7; ++i)
            layout.append({QStringLiteral("C%1").arg(i), 8, "L", 0});
        db.on("system_gridtitle_get", Response::rows({"col_title", "col_width", "col_align", "form_width"}, layout));
        db.on("delivery_pallet_get",
              Response::rows(kPalletColumns, {{"P10", 1200, 1000, 800, 120.5, "PALLET", 1},
                                              {"P20", QVariant(), QVariant(), QVariant(), QVariant(), "DRUM", 2}}));
        db.on("delivery_pallet_update", Response::status(0, "Pallet P1 updated."));
        // Registered with its parameters, so that the source pallet P1 and the destination P2 get
        // different cartons from the same procedure.
        db.on("product_serial_pallet_carton_get  N'DEMO',  N'SO1',  N'P1'",
              Response::rows({"Carton No", "Qty", "On Pallet"}, {{"CT1", 12, "Y"}, {"CT2", 8, "Y"}, {"CT5", 3, "Y"}}));
        db.on("product_serial_pallet_carton_get  N'DEMO',  N'SO1',  N'P2'",
              Response::rows({"Carton No", "Qty", "On Pallet"}, {{"CT9", 4, "Y"}}));
        db.on("despatch_carton_pallet_update", Response::status(0));
        db.on("update_despatch_repack", Response::status(0));
    }
    // Unloads the dialogs while the base fixture and the openers still exist; the openers are
    // freed only when the fixture object itself is destroyed. A dialog that has already been
    // deleted reads as null through its QPointer and is skipped.
    void TearDown() override
    {
        for (QPointer<QWidget> dialog : dialogs_)
            if (framework::Form* form = dialog ? framework::asForm(dialog) : nullptr)
                form->Unload();
        ScreenTest::TearDown();
    }

    // The pallet dialog as an opener fills it.
    frmDespatchPallet* pallets(const QString& customer = QString(), const QString& delivery = QString())
    {
        auto* dialog = new frmDespatchPallet;
        dialogs_ << dialog;
        dialog->txtClient->setText(QStringLiteral("DEMO"));
        dialog->txtSalesOrder->setText(QStringLiteral("SO1"));
        // An empty argument leaves the box untouched, and the update then sends NULL in that
        // place.
        if (!customer.isEmpty())
            dialog->txtCustomer->setText(customer);
        if (!delivery.isEmpty())
            dialog->txtDeliveryOrder->setText(delivery);
        // The boxes must be filled before this, since loading and activating read the pallets of
        // the client and order typed above.
        dialog->Load();
        dialog->Form_Activate();
        return dialog;
    }

    // The sorting dialog opened from `opener` (its dimension boxes), P1 to P2, line 7.
    frmCartonPacking* sorting(QWidget* opener)
    {
        auto* dialog = new frmCartonPacking;
        dialogs_ << dialog;
        dialog->frmCaller = opener;
        dialog->txtClient->setText(QStringLiteral("DEMO"));
        dialog->txtSalesOrder->setText(QStringLiteral("SO1"));
        dialog->txtSourcePallet->setText(QStringLiteral("P1"));
        // The line number travels in the tag of the source pallet box and comes out as the 7 in
        // the repack call.
        controls::setTag(dialog->txtSourcePallet, QStringLiteral("7"));
        dialog->txtDestPallet->setText(QStringLiteral("P2"));
        dialog->Load();
        dialog->Form_Activate();
        // Forgets the calls made while opening, so a test counts only what its own steps send.
        db.clearCalls();
        return dialog;
    }

    // An opener with the destination's dimension boxes.
    QWidget* opener(const char* height, const char* depth, const char* width, const char* weight)
    {
        // The fixture owns the form and the form owns its boxes, so the dialog's pointer to its
        // opener stays valid until the test is over.
        auto* form = new QWidget;
        owned_.emplace_back(form);
        const std::pair<const char*, const char*> boxes[] = {
            {"txtHeight", height}, {"txtDepth", depth}, {"txtWidth", width}, {"txtWeight", weight}};
        for (const auto& [name, text] : boxes) {
            auto* box = new TextBox(form);
            // The boxes can be told apart only by object name, so these names have to stay as they
            // are.
            box->setObjectName(QString::fromLatin1(name));
            box->setText(QString::fromLatin1(text));
        }
        return form;
    }

    // The carton moves and repacks sent.
    QStringList writes() const
    {
        // Moves are listed first and repacks second whatever order they were sent in, so this
        // suits checks that nothing was written, not checks of sequence.
        return db.textsTo("despatch_carton_pallet_update") + db.textsTo("update_despatch_repack");
    }
    static QStringList column(const FlexGrid* grid, int col)
    {
        QStringList out;
        // Row 0 holds the headings, so data starts at row 1 and a grid with no data gives an empty
        // list.
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, col);
        return out;
    }
    // Sets the current row and calls the handler directly, without a mouse event. The row counts
    // as the grid stands at that moment, and moving a carton out shifts the rows below it up.
    static void click(FlexGrid* grid, int row, void (frmCartonPacking::*handler)(), frmCartonPacking* dialog)
    {
        grid->setRow(row);
        (dialog->*handler)();
    }

    QList<QPointer<QWidget>> dialogs_;
    std::vector<std::unique_ptr<QWidget>> owned_;
};

TEST_F(PackingDialogsTest, PalletListFillsTheEditorAndUpdatesPerOpener)
{
    frmDespatchPallet* dialog = pallets(QStringLiteral("CUST01"));
    EXPECT_EQ(db.textsTo("delivery_pallet_get"), QStringList{"delivery_pallet_get  N'DEMO',  N'SO1'"});
    // Answered in the stored form, shown as every screen shows pallets.
    EXPECT_EQ(column(dialog->Grid, 0), (QStringList{"P1", "P2"}));
    // The first pallet is already in the editor after opening, without a click.
    EXPECT_EQ(dialog->txtPallet->Text(), "P1");
    EXPECT_EQ(dialog->txtWeight->Text(), "120.5");
    EXPECT_EQ(dialog->cboPackingUnit->Text(), "PALLET");

    // A packing type that is none of the three leaves none chosen.
    dialog->Grid->setRow(2);
    dialog->Grid_Click();
    EXPECT_EQ(dialog->txtPallet->Text(), "P2");
    EXPECT_EQ(dialog->cboPackingUnit->ListIndex(), -1);

    dialog->Grid->setRow(1);
    dialog->Grid_Click();
    dialog->TxtWidth->setText(QStringLiteral("850"));
    dialog->txtHeight->setText(QStringLiteral("high"));
    db.clearCalls();
    dialog->cmdUpdate_Click();
    // P1 on the screen goes out as P10, the height "high" as null, and the width as the typed 850
    // instead of the 800 that was read. Depth, weight and pack count go back unchanged, and the
    // NULL after the order is the delivery order this opener did not give.
    EXPECT_EQ(db.textsTo("delivery_pallet_update"),
              QStringList{"delivery_pallet_update  N'DEMO',  N'P10', null, 1000, 850, 120.5,  N'SO1', NULL,  N'CUST01',"
                          "  N'PALLET', 1,  N'ADMIN',  N'Y'"})
        << "a measure that is no number goes as NULL";
    EXPECT_EQ(db.textsTo("delivery_pallet_get").size(), 1) << "the list is read again";

    // From the truck loading screen, with customer and delivery order; a refusal is shown.
    frmDespatchPallet* fromTrucks = pallets(QStringLiteral("CUST01"), QStringLiteral("DO1"));
    // Replaces the success answer from SetUp for the rest of this test.
    db.on("delivery_pallet_update", Response::status(-1, "Pallet P1 is not a pallet of sales order SO1."));
    db.clearCalls();
    ui().clear();
    fromTrucks->cmdUpdate_Click();
    EXPECT_TRUE(db.textsTo("delivery_pallet_update").value(0).contains("N'SO1',  N'DO1',  N'CUST01'"));
    ASSERT_EQ(ui().messages().size(), 1);
    EXPECT_TRUE(ui().messages()[0].prompt.startsWith("Pallet P1 is not a pallet of sales order SO1."));
}

TEST_F(PackingDialogsTest, OrderWithoutPalletsShowsAnEmptyList)
{
    db.on("delivery_pallet_get", Response::empty());
    frmDespatchPallet* dialog = pallets();
    // One row means the headings alone.
    EXPECT_EQ(dialog->Grid->Rows(), 1);
    EXPECT_TRUE(ui().messages().isEmpty());
    EXPECT_EQ(dialog->cboPackingUnit->Text(), "PALLET");
    dialog->cmdUpdate_Click();
    // The boxes left blank go as NULL, while the packing unit still sends its preselected PALLET.
    EXPECT_EQ(db.textsTo("delivery_pallet_update"),
              QStringList{"delivery_pallet_update  N'DEMO', NULL, NULL, NULL, NULL, NULL,  N'SO1', NULL, NULL,"
                          "  N'PALLET', NULL,  N'ADMIN',  N'Y'"});
}

TEST_F(PackingDialogsTest, DimensionsAreReadFromTheOpenerRoundedHalfToEven)
{
    struct Case {
        const char *height, *depth, *width, *weight;
        long h, d, w;
        double kg;
    };
    // A half goes to the even neighbour: 120.5 gives 120 but 121.5 gives 122, and both 1.5 and 2.5
    // give 2. Empty or non-numeric text counts as 0. The weight is not rounded, and "12kg" is read
    // up to its first non-digit, giving 12.
    const Case cases[] = {{"120.5", "121.5", "80", "350.75", 120, 122, 80, 350.75},
                          {"", "abc", "99.49", "12kg", 0, 0, 99, 12},
                          {"0.5", "1.5", "2.5", "0", 0, 2, 2, 0}};
    for (const Case& c : cases) {
        frmCartonPacking* dialog = sorting(opener(c.height, c.depth, c.width, c.weight));
        EXPECT_EQ(dialog->height(), c.h) << c.height;
        EXPECT_EQ(dialog->depth(), c.d) << c.depth;
        EXPECT_EQ(dialog->width(), c.w) << c.width;
        EXPECT_DOUBLE_EQ(dialog->weight(), c.kg) << c.weight;
    }
}

TEST_F(PackingDialogsTest, SortedCartonsAreMovedThenRepackedWithTheSuffix)
{
    frmCartonPacking* dialog = sorting(opener("120.5", "100", "80", "350.75"));
    EXPECT_EQ(column(dialog->grdSource, 0), (QStringList{"CT1", "CT2", "CT5"}));
    EXPECT_EQ(column(dialog->grdDestination, 0), QStringList{"CT9"});

    // CT1 and CT2 across; CT5 across and back; the carton the destination held stays.
    click(dialog->grdSource, 1, &frmCartonPacking::cmdSelect_Click, dialog);
    // Row 1 again on purpose: once CT1 has left, CT2 is the first row, and after it CT5.
    click(dialog->grdSource, 1, &frmCartonPacking::cmdSelect_Click, dialog);
    click(dialog->grdSource, 1, &frmCartonPacking::cmdSelect_Click, dialog);
    // The destination now holds CT9, CT1, CT2 and CT5 in that order, so row 4 sends CT5 back and
    // row 1 below tries CT9.
    click(dialog->grdDestination, 4, &frmCartonPacking::cmdUnselect_Click, dialog);
    click(dialog->grdDestination, 1, &frmCartonPacking::cmdUnselect_Click, dialog);
    // Only the text before the first bullet character is compared.
    EXPECT_EQ(ui().prompts().value(0).section(QChar(0x2022), 0, 0).trimmed(),
              "Carton originally on pallet. Cannot be unselect.");
    EXPECT_EQ(column(dialog->grdDestination, 0), (QStringList{"CT9", "CT1", "CT2"}));
    // The third column tells the two kinds apart: Y for a carton read from the database as on the
    // pallet, N for one moved over in the dialog. Process sends only the N rows.
    EXPECT_EQ(column(dialog->grdDestination, 2), (QStringList{"Y", "N", "N"}));
    EXPECT_EQ(column(dialog->grdSource, 0), QStringList{"CT5"});
    EXPECT_TRUE(writes().isEmpty()) << "nothing is written before Process";

    dialog->cmdProcess_Click();
    EXPECT_EQ(db.textsTo("despatch_carton_pallet_update"),
              (QStringList{"despatch_carton_pallet_update  N'ADMIN',  N'DEMO',  N'SO1',  N'P1',  N'P2',  N'CT1'",
                           "despatch_carton_pallet_update  N'ADMIN',  N'DEMO',  N'SO1',  N'P1',  N'P2',  N'CT2'"}));
    // The quantity 20 is CT1's 12 plus CT2's 8; the 4 of CT9, already there, is left out. The
    // height 120.5 arrives as 120, and P2 takes its suffix here, though the moves above send both
    // pallets without it.
    EXPECT_EQ(db.textsTo("update_despatch_repack"),
              QStringList{"update_despatch_repack  N'DEMO',  N'SO1', 7,  N'P20', 20,  N'ADMIN', 120, 100, 80, 350.75"});
    EXPECT_TRUE(dialog->Unloaded());
}

TEST_F(PackingDialogsTest, ProcessWithNothingToMove)
{
    // An empty destination: nothing happens and the dialog stays.
    db.on("product_serial_pallet_carton_get  N'DEMO',  N'SO1',  N'P2'", Response::empty());
    frmCartonPacking* empty = sorting(opener("1", "1", "1", "1"));
    empty->cmdProcess_Click();
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_FALSE(empty->Unloaded());

    // Only cartons the destination held: nothing sent, the dialog closes.
    db.on("product_serial_pallet_carton_get  N'DEMO',  N'SO1',  N'P2'",
          Response::rows({"Carton No", "Qty", "On Pallet"}, {{"CT9", 4, "Y"}}));
    // The answer for P2 has been put back first, because the empty one would otherwise still apply
    // to this new dialog.
    frmCartonPacking* held = sorting(opener("1", "1", "1", "1"));
    held->cmdProcess_Click();
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_TRUE(held->Unloaded());
}

TEST_F(PackingDialogsTest, ARefusedMoveOrRepackStopsAndKeepsTheDialogOpen)
{
    // The second carton's move is refused: no repack, the message, both lists read anew.
    frmCartonPacking* dialog = sorting(opener("1", "1", "1", "1"));
    click(dialog->grdSource, 1, &frmCartonPacking::cmdSelect_Click, dialog);
    click(dialog->grdSource, 1, &frmCartonPacking::cmdSelect_Click, dialog);
    // Queued answers are used up in order by the next calls, so they are set only after the dialog
    // has opened and the cartons are chosen. The first goes to CT1's move, the second to CT2's.
    db.queue(Response::status(0));
    db.queue(Response::status(-1, "Carton CT2 of sales order SO1 is not on pallet P1."));
    dialog->cmdProcess_Click();
    // The refused move counts too, as it was sent before the answer came back.
    EXPECT_EQ(db.textsTo("despatch_carton_pallet_update").size(), 2);
    EXPECT_TRUE(db.textsTo("update_despatch_repack").isEmpty());
    EXPECT_TRUE(ui().prompts().value(0).startsWith("Carton CT2 of sales order SO1 is not on pallet P1."));
    // One read for each pallet after the refusal; the reads made on opening were cleared by the
    // helper.
    EXPECT_EQ(db.textsTo("product_serial_pallet_carton_get").size(), 2);
    EXPECT_FALSE(dialog->Unloaded());

    // A refused repack is shown and the dialog stays.
    ui().clear();
    db.on("update_despatch_repack", Response::status(-1, "The quantity to repack must be above 0 and at most 5."));
    // The lists were read anew from the same scripted answers, so CT1 is back in row 1 of the
    // source and can be chosen again.
    click(dialog->grdSource, 1, &frmCartonPacking::cmdSelect_Click, dialog);
    dialog->cmdProcess_Click();
    EXPECT_TRUE(ui().prompts().value(0).startsWith("The quantity to repack must be above 0 and at most 5."));
    EXPECT_FALSE(dialog->Unloaded());
}

} // namespace
