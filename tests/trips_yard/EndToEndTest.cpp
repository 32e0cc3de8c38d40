// Shipment advices end to end on the demo installation, driven as a user drives them:
// the screen opened from the Remote Warehouse menu, DEMO chosen in the client look-up, a
// new import advice typed in and saved under a number of its type's series, chosen from
// the list of waiting shipments, two containers entered on the Containers tab, the advice
// found again by status and closed after the question. Keys and clicks go to the real
// widgets; the look-up window is the real one, answered by script. The screen is kept as
// a screenshot (tests/trips_yard/artifacts/shipment_advices.png in the build).

#include "framework/Lookup.h"
#include "tests/support/DemoWalk.h"
#include "tests/trips_yard/WalkLookUp.h"
#include "tests/support/GridCellClick.h"

#include <QDir>
#include <iostream>

void torveka_register_trips_yard();

namespace {

using namespace controls;
using testsupport::settle;

class ShipmentsE2E : public testsupport::DemoWalkTest {
protected:
    void SetUp() override
    {
        startProgram(QStringLiteral("ZEV"), QStringLiteral("Warehouse Management System"));
        torveka_register_trips_yard();
        showMainWindow();
    }

    static void onLookUp(const QString& code) { tripswalk::onLookUp(code); }

    static int rowOf(FlexGrid* grid, int column, const QString& text)
    {
        for (int row = 1; row < grid->Rows(); ++row)
            if (grid->TextMatrix(row, column) == text)
                return row;
        return 0;
    }

    void chooseStatus(QWidget* form, const QString& status)
    {
        auto* list = c<ComboBox>(form, "cboReqStatus");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < list->ListCount() && list->Text() != status; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        settle();
    }
};

TEST_P(ShipmentsE2E, AnAdviceWithTwoContainersIsListedByStatusAndClosed)
{
    QWidget* form = openOption(QStringLiteral("mnuExWhse"), QStringLiteral("mnuShipment"),
                               QStringLiteral("frmShipmentMgt"));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), "Shipment Advices");
    EXPECT_EQ(text(form, "cboShipmentType"), "IMPORT");
    EXPECT_EQ(text(form, "cboReqStatus"), "WAITING");

    // DEMO from the client look-up: its waiting imports are listed.
    onLookUp(QStringLiteral("DEMO"));
    dropDown(form, "cboClient");
    EXPECT_EQ(text(form, "cboClient"), "DEMO");
    auto* list = c<FlexGrid>(form, "Grid");
    ASSERT_EQ(list->Rows(), 2);
    EXPECT_EQ(list->TextMatrix(1, 2), "IMP0001");

    // A new advice: Clear, the fields typed, Save; the number comes from its series.
    ui().clear();
    press(form, Qt::Key_F6);
    const std::pair<const char*, const char*> typed[] = {
        {"txtShipLine", "EVERGREEN"}, {"txtVessel", "EVER GIVEN"}, {"txtVoyage", "V200E"},
        {"txtOrigin", "NINGBO"},      {"txtDestination", "PORT KLANG"}, {"txtBL", "EGLV200001"},
        {"txtBL_AWB", "PO-4471"},     {"txtPermit", "K1-2026-55"},  {"txtShipmentVol", "56.25"},
        {"txtShipmentWgt", "14200"},  {"txtRemark", "Two reefers."},
    };
    for (const auto& [box, value] : typed)
        typeInto(form, box, QString::fromLatin1(value));
    ui().queueAnswer(platform::vbYes);
    press(form, Qt::Key_F8);
    EXPECT_EQ(ui().prompts(), QStringList{"Create New Shipment?"});
    EXPECT_EQ(text(form, "txtShipment"), "SI0000001");
    const int row = rowOf(list, 2, QStringLiteral("SI0000001"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(list->TextMatrix(row, 3), "WAITING");
    EXPECT_EQ(server("tms_shipment_master_get N'DEMO', N'IMPORT', N'SI0000001'", "vessel_flight"), "EVER GIVEN");
    EXPECT_EQ(server("tms_shipment_master_get N'DEMO', N'IMPORT', N'SI0000001'", "shipment_vol"), "56.25");

    // Chosen from the list by its number (a fixed cell) after the demo advice was
    // chosen, then two containers on the Containers tab.
    ASSERT_NE(row, 1);
    clickRow(list, 1);
    EXPECT_EQ(text(form, "txtShipment"), "IMP0001");
    testsupport::clickShownCell(list, row, 2);
    settle();
    EXPECT_EQ(text(form, "txtShipment"), "SI0000001");
    EXPECT_EQ(text(form, "txtRemark"), "Two reefers.");
    clickTab(form, "tabPage", "CONTAINER");
    const struct {
        const char* number;
        int typeDowns;
        const char* seal;
    } containers[] = {{"ever2000011", 1, "SL-901"}, {"ever2000022", 0, ""}};
    ui().clear();
    for (const auto& k : containers) {
        typeInto(form, "txtContainerNo", QString::fromLatin1(k.number));
        auto* type = c<ComboBox>(form, "cboContainerType");
        type->setFocus();
        QTest::keyClick(type, Qt::Key_Home);
        for (int i = 0; i < k.typeDowns; ++i)
            QTest::keyClick(type, Qt::Key_Down);
        if (*k.seal)
            typeInto(form, "txtSealNo", QString::fromLatin1(k.seal));
        press(form, Qt::Key_F8);
    }
    EXPECT_TRUE(ui().prompts().isEmpty()) << ui().prompts().join(u'|').toStdString();
    auto* boxes = c<FlexGrid>(form, "grdContainer");
    ASSERT_EQ(boxes->Rows(), 3);
    EXPECT_EQ(boxes->TextMatrix(1, 0) + " " + boxes->TextMatrix(1, 1) + " " + boxes->TextMatrix(1, 2),
              "EVER2000011 40GP SL-901");
    EXPECT_EQ(boxes->TextMatrix(2, 0) + " " + boxes->TextMatrix(2, 1), "EVER2000022 20GP");

    const QString shots = QStringLiteral(TORVEKA_TRIPS_YARD_ARTIFACTS);
    ASSERT_TRUE(QDir().mkpath(shots));
    const QString shot = QDir(shots).filePath(QStringLiteral("shipment_advices.png"));
    EXPECT_TRUE(main->grab().toImage().save(shot));
    std::cout << "Shipment advices screenshot: " << shot.toStdString() << std::endl;

    // Close Shipment: asked first (No keeps it), then closed; it leaves the waiting list
    // and is found under CLOSED.
    ui().clear();
    ui().queueAnswer(platform::vbNo);
    clickButton(form, "cmdShipmentClose");
    EXPECT_EQ(ui().prompts(), QStringList{"Close shipment SI0000001?"});
    ui().clear();
    ui().queueAnswer(platform::vbYes);
    clickButton(form, "cmdShipmentClose");
    ASSERT_EQ(ui().prompts().size(), 2);
    EXPECT_TRUE(ui().prompts().at(1).startsWith("Shipment SI0000001 closed.")) << ui().prompts().at(1).toStdString();
    EXPECT_EQ(rowOf(list, 2, QStringLiteral("SI0000001")), 0);
    chooseStatus(form, QStringLiteral("CLOSED"));
    const int closed = rowOf(list, 2, QStringLiteral("SI0000001"));
    ASSERT_GT(closed, 0);
    EXPECT_EQ(list->TextMatrix(closed, 3), "CLOSED");
    EXPECT_EQ(list->TextMatrix(closed, 15), "2");
}

TORVEKA_ON_BOTH_ENGINES(ShipmentsE2E);

} // namespace
