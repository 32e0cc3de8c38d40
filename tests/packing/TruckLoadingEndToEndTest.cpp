// Truck loading end to end on the demo installation: the screen opened from its menu
// node, client DEMO typed and left (its pending delivery orders listed), a pending order
// clicked (its despatch data written), selected with a new load reference, a second one
// double-clicked onto it, then the manifest and the summary printed (to PDF): the load is
// despatched and the screen no longer shows it.

#include "controls/Controls.h"
#include "packing/frmTruckLoading.h"
#include "tests/packing/PackingWalk.h"

#include <QDir>

namespace {

using namespace controls;
using testsupport::settle;

class TruckLoadingE2E : public packingtest::PackingWalkTest {
protected:
    QString scalar(const char* sql)
    {
        return installation_->scalar(QByteArray(sql)).toString();
    }
};

TEST_P(TruckLoadingE2E, SelectTwoOrdersOntoANewLoadAndPrintIt)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    auto* screen = qobject_cast<frmTruckLoading*>(
        openOption(QStringLiteral("mnuOperations"), QStringLiteral("mnuTruckLoading"), QStringLiteral("frmTruckLoading")));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->cboWarehouse->Text(), "WH01");

    typeInto(screen, "cboClient", QStringLiteral("demo"));
    press(screen, Qt::Key_Tab);
    ASSERT_EQ(screen->grdUnSelected->Rows(), 6) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(screen->grdUnSelected->TextMatrix(1, 1), "DO00000101");

    // A click writes the order's despatch data; Select asks for a new load reference.
    screen->cboCarrier->setText(QStringLiteral("HAULCO"));
    clickRow(screen->grdUnSelected, 1);
    EXPECT_EQ(scalar("SELECT carrier FROM sales_order WHERE sales_order = 'SO00000107'"), "HAULCO");
    ui().clear();
    ui().queueAnswer(platform::vbYes); // Create New Load Reference?
    clickButton(screen, "cmdSelect");
    const QString load = screen->cboLoadRef->Text();
    ASSERT_FALSE(load.isEmpty()) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(screen->grdSelected->Rows(), 2);
    EXPECT_EQ(screen->grdUnSelected->Rows(), 5);

    // A double-click selects the next one onto the same load.
    const QRect cell = screen->grdUnSelected->visualRect(screen->grdUnSelected->model()->index(1, 2));
    QTest::mouseDClick(screen->grdUnSelected->viewport(), Qt::LeftButton, {}, cell.center());
    settle();
    EXPECT_EQ(screen->grdSelected->Rows(), 3) << ui().prompts().join(u'|').toStdString();
    EXPECT_EQ(screen->txtNumDO->Text(), "2");
    EXPECT_EQ(screen->toolBarLetters(), "CGPV");

    // Manifest and summary, one copy each, typed over the boxes' counts.
    typeOver(screen, "txtCopy(0)", QStringLiteral("1"));
    typeOver(screen, "txtCopy(3)", QStringLiteral("1"));
    EXPECT_EQ(screen->txtCopy[0]->Text(), "1");
    ui().clear();
    QWidget* print = mainWindowChild(QStringLiteral("cmdPrint"));
    ASSERT_TRUE(print);
    QTest::mouseClick(print, Qt::LeftButton);
    settle();
    const QDir printouts(platform::localPath(platform::report::printOutFolder()));
    // Manifest and summary are documents of their own.
    EXPECT_EQ(printouts.entryList({"Load Manifest_*.pdf"}, QDir::Files).size(), 1)
        << ui().prompts().join(u'|').toStdString() << printouts.entryList().join(u' ').toStdString();
    EXPECT_EQ(printouts.entryList({"Load Summary_*.pdf"}, QDir::Files).size(), 1);
    EXPECT_TRUE(ui().prompts().isEmpty() || !ui().prompts().join(u'|').contains("no sales order"));
    EXPECT_EQ(screen->grdSelected->Rows(), 1);
    EXPECT_TRUE(screen->cboLoadRef->Text().isEmpty());
    // The load that left takes its totals with it.
    EXPECT_EQ(screen->txtNumDO->Text(), "");
    for (const char* total : {"lblItemCount", "lblItemQty", "lblVolume", "lblWeight"})
        EXPECT_EQ(c<controls::Label>(screen, total)->Caption(), "") << total;
    EXPECT_EQ(screen->toolBarLetters(), "G");
    EXPECT_EQ(installation_->scalar("SELECT COUNT(*) FROM delivery_order WHERE load_ref = ?1 AND status = 'DESPATCHED'",
                                    {load})
                  .toInt(),
              2);
    EXPECT_EQ(installation_->scalar("SELECT status FROM load_reference WHERE load_ref = ?1", {load}).toString(), "CLOSED");
}

TORVEKA_ON_BOTH_ENGINES(TruckLoadingE2E);

} // namespace
