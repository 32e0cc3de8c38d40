// The maintenance-request screen over the recording database: the list by status tab,
// the read with its asset and history, the saves, Submit and the release as call texts;
// the first activation, the sliding tree, the buttons by status and the option guard;
// and the mends (Submit releases only a saved request, an update without an answer
// changes nothing, the screen opens with today's date and no action).

#include "assets/ProcedureAMS.h"
#include "assets/frmAMSRequest.h"
#include "controls/CommandButton.h"
#include "platform/Clock.h"
#include "tests/assets/AssetScreenFixture.h"

namespace {

using namespace amstest;
using controls::ComboBox;
using controls::FlexGrid;
using controls::TabStrip;

// The recording database keeps each call as text and the tests compare it whole, so the doubled
// spaces are part of what is expected. The placeholder takes the key of a status tab.
const QString kRequestList = QStringLiteral("frmPopupHelp_grid_get  N'AMS_REQUEST',  N'TORVEKA', NULL,  N'%1'");
const QString kRequestRead = QStringLiteral("ams_maintain_request_get  N'AMS_REQUEST',  N'TORVEKA',  N'%1'");
// The leading space belongs to the text the screen sends; without it the comparisons of the
// history call fail.
const QString kRequestHistory = QStringLiteral(" ams_maintain_request_status_get N'REQ_STATUS',  N'TORVEKA',  N'%1'");

// A full answer to the request read in which only the status varies. Names and values are matched
// by position, so a column added to one list needs its value at the same place in the other.
Response requestRow(const char* status)
{
    return Response::row({"request_no", "Status", "request_date", "request_by", "ref_no", "asset_id", "request_desc",
                          "Response", "Remark", "works_order", "Priority", "Action"},
                         {"MR000005", status, QDate(2026, 3, 1), "Ali", "REF-7", "PKN 5678", "Horn does not sound.",
                          "Check the relay.", QVariant(), "WO000009", "URGENT", QVariant()});
}

Response requestAsset()
{
    return Response::row({"asset_id", "Serial_No", "asset_descr", "warranty_from", "warranty_to", "safety_note"},
                         {"PKN 5678", "SN-TRK-0002", "Prime mover", QDate(2024, 6, 1), QDate(2027, 6, 1),
                          "Chock the wheels."});
}

// The answer to a save. A negative status picks the refusal text, and the number may be null, as
// in the answer to a new request that was refused.
Response saved(int status, const QVariant& number, const char* requestStatus)
{
    return Response::row({"sqlstatus", "sqlmsg", "sqlmsg2", "request_no", "Status"},
                         {status, status < 0 ? "Asset NOPE is not registered." : "Request saved.", "", number,
                          requestStatus});
}

// Opens the screen over scripted answers and keeps the calls of the opening apart from those of
// the test, so that a test sees only what its own steps sent.
class Request : public AssetScreenTest {
protected:
    void SetUp() override
    {
        AssetScreenTest::SetUp();
        // The answers are set before the screen is opened, because opening it already fetches the
        // list and the tree.
        db.on("frmPopupHelp_grid_get  N'AMS_REQUEST'",
              Response::rows({"request_no", "Status"}, {{"MR000004", "DATA ENTRY"}, {"MR000005", "DATA ENTRY"}}));
        // A node's key is AST followed by the asset's number; the tree test looks nodes up by that
        // key.
        db.on("asset_list_get", Response::rows({"tree_group", "tree_type", "Name", "key_id", "vb_image_index"},
                                               {{"VEHICLES", "TRUCK", "PKN 5678", "ASTPKN 5678", "6"}}));
        db.on("asset_data_get", requestAsset());
        screen = open<frmAMSRequest>();
        tabPage = c<TabStrip>(screen, "tabPage");
        tabOption = c<TabStrip>(screen, "tabOption");
        tabStatus = c<TabStrip>(screen, "tabStatus");
        // The opening calls are copied before the record is cleared. Turning the two round would
        // leave the opening test with nothing to check.
        openedCalls = db.texts();
        db.clearCalls();
        ui().clear();
    }

    // MR000005 read in `status` through the list and the Request page.
    void readRequest(const char* status)
    {
        db.on(kRequestRead.arg("MR000005"), requestRow(status));
        selectTab(tabPage, "LIST");
        // Row 0 holds the headings, so row 2 is the second request, MR000005.
        clickRow(grid("grdRequest"), 2);
        selectTab(tabPage, "REQUEST");
        db.clearCalls();
        ui().clear();
    }

    FlexGrid* grid(const char* name) const { return c<FlexGrid>(screen, name); }
    ComboBox* combo(const char* name) const { return c<ComboBox>(screen, name); }
    // Asks for the control's own hidden flag, so a control counts as shown even while something
    // around it is not on the screen.
    bool shown(const char* name) const { return !c(screen, name)->isHidden(); }
    bool enabled(const char* name) const { return c(screen, name)->isEnabled(); }

    frmAMSRequest* screen = nullptr;
    TabStrip* tabPage = nullptr;
    TabStrip* tabOption = nullptr;
    TabStrip* tabStatus = nullptr;
    QStringList openedCalls;
};

TEST_F(Request, OpensOnTheDataEntryListWithTheTreeClosedTodaysDateAndNoAction)
{
    EXPECT_EQ(screen->toolBarLetters(), "CGSD") << "Delete is offered though it does nothing";
    EXPECT_EQ(openedCalls.filter("frmPopupHelp_grid_get"), QStringList{kRequestList.arg("DATA ENTRY")});
    EXPECT_EQ(openedCalls.filter("asset_list_get"), QStringList{"asset_list_get  N'ASSET_TREE',  N'TORVEKA', NULL"});
    // Two requests and the heading row.
    EXPECT_EQ(grid("grdRequest")->Rows(), 3);
    EXPECT_TRUE(shown("fraList"));
    EXPECT_FALSE(shown("fraRequest"));
    EXPECT_EQ(screen->optionKey(), "REQUEST");
    auto* tree = c<controls::TreeView>(screen, "tvwAssets");
    EXPECT_TRUE(tree->isHidden());
    // The width is set although the tree is still hidden.
    EXPECT_EQ(screen->treeWidth(), ams::kTreeWidth);
    // Eight status tabs share the list's width, less 60 twips each.
    EXPECT_EQ(tabStatus->Tabs().Count(), 8);
    EXPECT_EQ(tabStatus->TabWidthStyle(), 2);
    // 12600 / 8 = 1575, less 60 gives 1515. A ninth tab changes the divisor here and the count
    // above.
    EXPECT_EQ(tabStatus->TabFixedWidth(), 12600 / 8 - 60);
    EXPECT_EQ(text(screen, "txtRequestDate"), vb::Format(platform::today(), g_sDateFormat));
    // No request has been read yet, so there is nothing to decide on and nothing to submit.
    EXPECT_FALSE(enabled("cboAction"));
    EXPECT_FALSE(enabled("cmdSubmit"));

    // The tree is loaded on the first activation only; coming back to the screen must not fetch it
    // again.
    reactivate(screen);
    EXPECT_EQ(db.count("asset_list_get"), 0);
}

TEST_F(Request, EachStatusTabSendsItsKeyAsWritten)
{
    // The key goes to the server letter for letter, CLOSSED for the tab Completed included, so
    // changing a key changes what is asked for. DATA ENTRY is the tab the screen opens on and
    // stands last, where selecting it is a real change.
    const std::pair<const char*, const char*> tabs[] = {
        {"WAITING", "Waiting"},  {"WORKSORDER", "Works Order"}, {"ASSIGNED", "Assigned"}, {"INPROCESS", "In Process"},
        {"CLOSSED", "Completed"}, {"CANCELLED", "Cancelled"},    {"%", "All"},             {"DATA ENTRY", "Data Entry"}};
    for (const auto& [key, caption] : tabs) {
        db.clearCalls();
        selectTab(tabStatus, key);
        EXPECT_EQ(db.texts(), QStringList{kRequestList.arg(QString::fromLatin1(key))}) << key;
        EXPECT_EQ(tabStatus->SelectedItem()->Caption(), QString::fromLatin1(caption));
    }
}

TEST_F(Request, AListRowIsReadOnlyWhenTheRequestPageIsShownAndTheButtonsFollowTheStatus)
{
    db.on(kRequestRead.arg("MR000005"), requestRow("WAITING"));
    // The click must send nothing: the test checks an empty record before it turns to the Request
    // page.
    clickRow(grid("grdRequest"), 2);
    EXPECT_EQ(text(screen, "cboRequestNo"), "MR000005");
    EXPECT_TRUE(db.texts().isEmpty());
    selectTab(tabPage, "REQUEST");
    // The order is fixed by the data: the request's answer names the asset that the second call
    // asks for. The history comes last.
    EXPECT_EQ(db.texts(), (QStringList{kRequestRead.arg("MR000005"), "asset_data_get  N'TORVEKA',  N'PKN 5678'",
                                       kRequestHistory.arg("MR000005")}));
    // The date 1 March 2026 shows day first, and the null action shows as an empty box. The serial
    // number and safety note come from the asset's answer, not the request's.
    const std::pair<const char*, const char*> boxes[] = {
        {"txtStatus", "WAITING"},        {"txtRequestDate", "01/03/2026"}, {"txtRequestBy", "Ali"},
        {"txtRefNo", "REF-7"},           {"txtRequestDesc", "Horn does not sound."}, {"txtResponse", "Check the relay."},
        {"txtWorksOrder", "WO000009"},   {"cboAssetID", "PKN 5678"},       {"cboPriority", "URGENT"},
        {"cboAction", ""},               {"txtSerialNo", "SN-TRK-0002"},   {"txtSafetyNote", "Chock the wheels."}};
    for (const auto& [box, value] : boxes)
        EXPECT_EQ(text(screen, box), QString::fromLatin1(value)) << box;

    // The two controls are never enabled together: Submit belongs to DATA ENTRY, the action to
    // WAITING, and the other two statuses tried here allow neither.
    const struct {
        const char* status;
        bool action;
        bool submit;
    } states[] = {{"DATA ENTRY", false, true}, {"WAITING", true, false}, {"WORKSORDER", false, false},
                  {"CANCELLED", false, false}};
    for (const auto& s : states) {
        // A new answer for the same call text takes the place of the earlier one, so each Get
        // reads the next status.
        db.on(kRequestRead.arg("MR000005"), requestRow(s.status));
        screen->cmdGet();
        EXPECT_EQ(enabled("cboAction"), s.action) << s.status;
        EXPECT_EQ(enabled("cmdSubmit"), s.submit) << s.status;
    }

    // A request the server does not know changes nothing and says nothing.
    db.clearCalls();
    combo("cboRequestNo")->setText("MR999999");
    db.on(kRequestRead.arg("MR999999"), Response::empty());
    screen->cmdGet();
    EXPECT_EQ(db.texts(), QStringList{kRequestRead.arg("MR999999")});
    // CANCELLED is left from the last pass of the loop above, which shows that the failed read
    // cleared nothing.
    EXPECT_EQ(text(screen, "txtStatus"), "CANCELLED");
    EXPECT_TRUE(ui().messages().isEmpty());
}

TEST_F(Request, SaveSendsTheSixteenValuesAndShowsWhatTheServerAnswered)
{
    selectTab(tabPage, "REQUEST");
    db.clearCalls();
    combo("cboAssetID")->AddItem("PKN 5678");
    // The asset is chosen from the list by hand here, so no tree or asset read gets between the
    // typing and the save.
    combo("cboAssetID")->setListIndex(0);
    type(screen, "txtRequestBy", "Ali");
    type(screen, "txtRequestDesc", "Horn does not sound.");
    combo("cboPriority")->setListIndex(2);
    db.on("ams_maintain_request_update", saved(0, "MR000005", "DATA ENTRY"));
    db.on(kRequestRead.arg("MR000005"), requestRow("DATA ENTRY"));
    screen->cmdSave();
    // Empty boxes go out as NULL, the number among them, which makes this a new request. The
    // request date is on the screen but is not among the values.
    EXPECT_EQ(db.texts().value(0),
              "ams_maintain_request_update  N'ADMIN',  N'Y', NULL,  N'TORVEKA', NULL,  N'Ali', NULL,  N'PKN 5678',"
              "  N'Horn does not sound.', NULL, NULL, NULL, NULL,  N'URGENT', NULL, NULL");
    // The save is followed by a read with the number from the answer, since a new request had none
    // before.
    EXPECT_EQ(db.texts().value(1), kRequestRead.arg("MR000005"));
    EXPECT_EQ(text(screen, "cboRequestNo"), "MR000005");
    EXPECT_EQ(ui().prompts(), QStringList{"Request saved."});
    EXPECT_EQ(ui().messages().value(0).style, platform::vbInformation);
    // Enabled by the status DATA ENTRY in the row read back, not by the save itself.
    EXPECT_TRUE(enabled("cmdSubmit"));

    // A refusal: the error icon, and a new request's fields stay as typed.
    screen->cmdClear();
    type(screen, "txtRequestBy", "Bo");
    ui().clear();
    // The refusal carries a null number, so there is nothing to read back, and the typed fields
    // are all the user has.
    db.on("ams_maintain_request_update", saved(-1, QVariant(), "DATA ENTRY"));
    screen->cmdSave();
    EXPECT_EQ(ui().messages().value(0).style, platform::vbCritical);
    EXPECT_EQ(text(screen, "txtRequestBy"), "Bo");

    // No answer at all: nothing changes and nothing is said.
    ui().clear();
    db.on("ams_maintain_request_update", Response::empty());
    screen->cmdSave();
    EXPECT_TRUE(ui().messages().isEmpty());
    EXPECT_EQ(text(screen, "txtRequestBy"), "Bo");

    // Under "Others Info": Save is refused, Get and Clear do nothing.
    selectTab(tabOption, "OTHERS");
    EXPECT_TRUE(shown("fraOthers"));
    EXPECT_FALSE(shown("fraFaults"));
    db.clearCalls();
    ui().clear();
    screen->cmdSave();
    screen->cmdGet();
    screen->cmdClear();
    // One message for three commands: Save is the one that speaks, while Get and Clear return in
    // silence. The empty call record below covers all three.
    EXPECT_EQ(ui().prompts(), QStringList{"Please switch to Request page before Save."});
    EXPECT_EQ(ui().messages().value(0).style, platform::vbCritical);
    EXPECT_TRUE(db.texts().isEmpty());
    EXPECT_EQ(text(screen, "txtRequestBy"), "Bo");
}

// Submit saves first and releases after, so the answer to the save decides whether the release is
// sent.
TEST_F(Request, SubmitReleasesOnlyASavedRequest)
{
    readRequest("DATA ENTRY");
    const QString release = "ams_maintain_request_release  N'ADMIN',  N'TORVEKA',  N'MR000005'";
    db.on("ams_maintain_request_release", Response::status(0, "Request MR000005 submitted for approval."));

    db.on("ams_maintain_request_update", saved(-1, "MR000005", "DATA ENTRY"));
    // Setting the button's value to true presses it, so the test goes through the button's own
    // handler.
    c<controls::CommandButton>(screen, "cmdSubmit")->setValue(true);
    // The save was refused, and its message is the only one shown.
    EXPECT_EQ(db.count("ams_maintain_request_release"), 0);
    EXPECT_EQ(ui().prompts(), QStringList{"Asset NOPE is not registered."});

    db.clearCalls();
    ui().clear();
    // The same press again with an accepted save; the new answer replaces the refusal set above.
    db.on("ams_maintain_request_update", saved(0, "MR000005", "DATA ENTRY"));
    c<controls::CommandButton>(screen, "cmdSubmit")->setValue(true);
    EXPECT_EQ(db.textsTo("ams_maintain_request_release"), QStringList{release});
    // The order of the messages shows the order of the steps, the save's before the release's.
    EXPECT_EQ(ui().prompts(), (QStringList{"Request saved.", "Request MR000005 submitted for approval."}));
    // The history is the last call of a read, so the request was read again after the release and
    // shows its new status.
    EXPECT_EQ(db.texts().last(), kRequestHistory.arg("MR000005"));
}

TEST_F(Request, TheRequestNumberDropDownShowsTheListOrLooksUpTheTypedNumber)
{
    selectTab(tabPage, "REQUEST");
    // Moves off the first tab, so that the drop-down's return to DATA ENTRY can be seen.
    selectTab(tabStatus, "WAITING");
    db.clearCalls();
    // With an empty number box the drop-down leads to the list; with a typed number, as further
    // down, it opens the look-up.
    screen->cboRequestNo_DropDown();
    EXPECT_TRUE(shown("fraList"));
    EXPECT_EQ(tabStatus->SelectedItem()->Key(), "DATA ENTRY");
    EXPECT_EQ(db.texts().filter("AMS_REQUEST").last(), kRequestList.arg("DATA ENTRY"));

    db.clearCalls();
    testsupport::scriptedLookups().queueCancel({{"MR000004"}});
    // The blanks around the number are cut before it is handed to the look-up as MR00.
    combo("cboRequestNo")->setText(" MR00 ");
    screen->cboRequestNo_DropDown();
    const auto request = testsupport::scriptedLookups().lastRequest();
    EXPECT_EQ(request.kind(), "AMS_REQUEST");
    EXPECT_EQ(request.value(1), "TORVEKA");
    EXPECT_EQ(request.value(2), "MR00");
    // A cancelled look-up leaves the number box empty and reads no request.
    EXPECT_EQ(text(screen, "cboRequestNo"), "");
    EXPECT_EQ(db.count("ams_maintain_request_get"), 0);
}

TEST_F(Request, TheTreeOpensAndANodeFillsTheAssetPanelOrLeavesItOpen)
{
    auto* tree = c<controls::TreeView>(screen, "tvwAssets");
    screen->cboAssetID_DropDown();
    EXPECT_FALSE(tree->isHidden());
    // The node's key ASTPKN 5678 loses its three leading letters and asks for PKN 5678.
    screen->tvwAssets_NodeClick(tree->Nodes().Item(QStringLiteral("ASTPKN 5678")));
    EXPECT_EQ(db.textsTo("asset_data_get"), QStringList{"asset_data_get  N'TORVEKA',  N'PKN 5678'"});
    EXPECT_EQ(text(screen, "cboAssetID"), "PKN 5678");
    EXPECT_EQ(text(screen, "txtAssetDescr"), "Prime mover");
    EXPECT_TRUE(tree->isHidden());
    // Checked after both clicks: the screen must be usable again whether or not the asset was
    // found.
    EXPECT_TRUE(screen->isEnabled());

    // An asset the server does not know leaves the panel and the open tree.
    screen->cboAssetID_DropDown();
    db.on("asset_data_get", Response::empty());
    // A group node goes through the same handler as an asset, and with an empty answer it must
    // change nothing.
    screen->tvwAssets_NodeClick(tree->Nodes().Item(QStringLiteral("VEHICLES")));
    EXPECT_EQ(text(screen, "txtAssetDescr"), "Prime mover");
    EXPECT_FALSE(tree->isHidden());
    EXPECT_TRUE(screen->isEnabled());

    // Clear keeps the asset's details and empties the request and the picture.
    type(screen, "txtRefNo", "REF");
    screen->cmdClear();
    EXPECT_EQ(text(screen, "txtRefNo"), "");
    // The asset's number is emptied although its serial number stays, so a save after Clear needs
    // the asset chosen again.
    EXPECT_EQ(text(screen, "cboAssetID"), "");
    EXPECT_EQ(text(screen, "txtSerialNo"), "SN-TRK-0002");
    EXPECT_TRUE(c<controls::Image>(screen, "imgPhoto")->Picture().isNull());
}

} // namespace
