// Walks in real windows over the warehouse screens of tasks, kitting and labels, each
// from its menu key, a screenshot kept at each step: the task screen (a works order from
// the pool, its item labels previewed from the label pop-up), kit orders, de-kitting and
// label jobs (a job read, three labels generated, their preview).

#include "tests/walks/ProgramWalk.h"

#include "controls/Controls.h"
#include "platform/report/Printers.h"
#include "platform/report/ReportWindow.h"
#include "tests/support/CupsServer.h"

#include <QApplication>

namespace {

using walks::control;
using walks::Walker;

// The modal dialog's control `name`, nullptr when none waits.
template <class T = QWidget>
T* modalControl(const char* name)
{
    // The search goes by object name and by type, so the result is also nullptr when the dialog in
    // front has no such control or has one of another type. That lets a wait poll for a particular
    // dialog by asking for a control it holds.
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

bool previewInFront()
{
    // Only the active window counts: a preview that is open behind another window gives false, and
    // so does having no active window at all.
    return qobject_cast<platform::report::ReportPreviewWindow*>(QApplication::activeWindow()) != nullptr;
}

QPoint tabPoint(const char* form, const char* strip, const char* key)
{
    // Index() counts tabs from 1 and tabRect() from 0, so the third tab, Index 3, is tabRect(2).
    // The point is in the strip's own coordinates, as a click on the strip needs it. The strip and
    // the key must both exist, since neither is tested for null.
    auto* tabs = control<controls::TabStrip>(QString::fromLatin1(form), strip);
    return tabs->tabRect(tabs->Tabs().Item(QString::fromLatin1(key))->Index() - 1).center();
}

class TasksPieceWalk : public walks::ProgramWalk {};

// One works order is carried through the whole test: taken from the pool, its labels previewed,
// its alternate picks opened and closed, then confirmed. Confirm ALL comes last because the
// earlier steps work on the order while it is still open.
TEST_F(TasksPieceWalk, TheTaskScreensItemLabelsPreviewInFront)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuJobs", "frmWhseTask"));
        w.key("F7");
        // F7 is pressed with no number typed, so any text in the works order box means that one
        // was taken from the pool. Which one does not matter here.
        ASSERT_TRUE(w.waitFor([] { return control<controls::ComboBox>("frmWhseTask", "cboWoNo")->Text() != ""; },
                              "a works order from the pool"));
        w.screenshot("tasks_1_works_order");
        w.click([] { return control("frmWhseTask", "cmdLabelUtility"); });
        ASSERT_TRUE(w.waitFor([] { return modalControl<controls::FlexGrid>("Grid") != nullptr; }, "the label pop-up"));
        // The pop-up can stand before its grid is filled, so its rows are waited for separately.
        // The wait before this one has made sure that there is a grid to ask.
        ASSERT_TRUE(w.waitFor([] { return modalControl<controls::FlexGrid>("Grid")->Rows() > 1; }, "the client's labels"));
        w.clickRow([] { return modalControl<controls::FlexGrid>("Grid"); }, 1);
        w.screenshot("tasks_2_label_popup");
        w.click([] { return modalControl("cmdPrint"); });
        // The preview has to come in front of a pop-up that is still open and modal, which is why
        // the active window is tested and not just the existence of a preview.
        EXPECT_TRUE(w.waitFor(previewInFront, "the item labels' preview in front"));
        w.screenshot("tasks_3_item_label_preview");
        // Alt+F4 goes to the window in front, here the preview, and leaves the pop-up beneath it
        // open.
        w.key("F4", Qt::AltModifier);
        ASSERT_TRUE(w.waitFor([] { return !previewInFront(); }, "the preview to close"));
        // The pop-up is still there for another run; Escape closes it.
        EXPECT_NE(w.modal(), nullptr);
        w.key("Escape");
        // While the pop-up is modal the task screen takes no clicks, so the next button can't be
        // pressed until it has gone.
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() == nullptr; }, "the pop-up to close"));

        // Alternate picks: the dialog for the task, closed by Confirm Picks with no line.
        w.click([] { return control("frmWhseTask", "cmdAlternatePicks"); });
        ASSERT_TRUE(w.waitFor([] { return modalControl("cmdConfirmTask") != nullptr; }, "the alternate picks"));
        // The dialog must exist as well as be the active window. Without the first half, a moment
        // with neither would compare two null pointers as equal and pass.
        EXPECT_TRUE(w.waitFor(
            [] { return QApplication::activeModalWidget() && QApplication::activeWindow() == QApplication::activeModalWidget(); },
            "the alternate picks in front"));
        w.screenshot("tasks_4_alternate_picks");
        w.click([] { return modalControl("cmdConfirmTask"); });
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() == nullptr; }, "the alternate picks to close"));

        // Confirm ALL: the works order confirmed, the next one not taken.
        w.click([] { return control("frmWhseTask", "cmdConfirmALL"); });
        // Two dialogs follow in a fixed order: the result of the confirmation, then the question
        // about the next works order. Answering No leaves the screen open without loading another
        // order.
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "Confirm ALL's answer"));
        w.screenshot("tasks_5_confirm_all");
        EXPECT_TRUE(w.messageText().contains("confirmed")) << w.messageText().toStdString();
        ASSERT_TRUE(w.answer("OK"));
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the next question"));
        ASSERT_TRUE(w.answer("&No"));
        w.settle();
        w.screenshot("tasks_6_confirmed");
        EXPECT_TRUE(screenInFront(w, "frmWhseTask"));
    });
}

// A kit order is built and saved with its components, then two sets are broken up again on the
// de-kitting screen. The kit order screen is not closed in between.
TEST_F(TasksPieceWalk, KitOrdersAndDekittingOpenFromTheirMenuKeys)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuKittingOrder", "frmKittingOrder"));
        EXPECT_TRUE(screenInFront(w, "frmKittingOrder"));
        w.screenshot("kitting_1_order");
        w.click([] { return control("frmKittingOrder", "tabPage"); },
                w.gui([] { return tabPoint("frmKittingOrder", "tabPage", "DETAIL"); }));
        // The component frame shows only with its tab. The walk then goes back to the header,
        // because the boxes filled in next are on that page.
        EXPECT_TRUE(w.gui([] { return control("frmKittingOrder", "fraComponent")->isVisible(); }));
        w.click([] { return control("frmKittingOrder", "tabPage"); },
                w.gui([] { return tabPoint("frmKittingOrder", "tabPage", "HEADER"); }));

        // A kit order of five televisions for ACME at the kitting station, saved with its
        // components.
        w.click([] { return control<controls::ComboBox>("frmKittingOrder", "cboClient")->lineEdit(); });
        w.key("End");
        // End followed by Shift+Home selects the whole text, so the typed code replaces whatever
        // the box held instead of being added to it.
        w.key("Home", Qt::ShiftModifier);
        w.type("ACME");
        // The client confirmed through its look-up, as its warehouses come with it.
        w.click([] { return control("frmKittingOrder", "cboClient"); },
                w.gui([] {
                    // The point lies 6 pixels inside the right edge at half height, where the box
                    // has its arrow. In a box 120 wide and 20 high that is (114, 10).
                    QWidget* box = control("frmKittingOrder", "cboClient");
                    return QPoint(box->width() - 6, box->height() / 2);
                }));
        // A code the look-up finds alone is taken without its window.
        ASSERT_TRUE(w.waitFor(
            [] {
                return modalControl<controls::FlexGrid>("Grid") != nullptr
                       || control<controls::TextBox>("frmKittingOrder", "txtClient")->Text() != "";
            },
            "the client look-up"));
        if (w.modal()) {
            // The row is found by its code because the order of the list is not assumed. The
            // search starts at 1 to pass over the heading and gives -1 when ACME is not listed,
            // which the check below turns into a failure before any row is clicked.
            const int acme = w.gui([] {
                controls::FlexGrid* grid = modalControl<controls::FlexGrid>("Grid");
                for (int r = 1; r < grid->Rows(); ++r)
                    if (grid->TextMatrix(r, 0) == "ACME")
                        return r;
                return -1;
            });
            ASSERT_GT(acme, 0);
            w.clickRow([] { return modalControl<controls::FlexGrid>("Grid"); }, acme);
            w.click([] { return modalControl("cmdSelect"); });
            ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() == nullptr; }, "the look-up to close"));
        }
        // Nothing was typed into the warehouse box, so WH01 shows that the look-up brought the
        // client's warehouse along.
        EXPECT_EQ(w.gui([] { return control<controls::ComboBox>("frmKittingOrder", "cboWarehouse")->Text(); }), "WH01");
        w.click([] { return control<controls::ComboBox>("frmKittingOrder", "cboSetCode")->lineEdit(); });
        w.type("TV-55");
        w.key("Tab");
        w.click([] { return control("frmKittingOrder", "mskQty"); });
        w.type("5");
        w.click([] { return control<controls::ComboBox>("frmKittingOrder", "cboKitStation")->lineEdit(); });
        w.type("KIT-01");
        w.key("F8");
        // Three dialogs follow F8: the save's answer, the question about components and the report
        // that they were made. They are answered one at a time in that order, and the components
        // are only generated after Yes.
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the save's answer"));
        EXPECT_TRUE(control<controls::ComboBox>("frmKittingOrder", "cboKitOrder") != nullptr);
        ASSERT_TRUE(w.answer("OK"));
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the components question"));
        EXPECT_TRUE(w.messageText().startsWith("Generate Components Requirement?")) << w.messageText().toStdString();
        ASSERT_TRUE(w.answer("&Yes"));
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the components made"));
        ASSERT_TRUE(w.answer("OK"));
        // The number box was left empty before saving, so a text that begins with KO is the number
        // given by the save.
        EXPECT_TRUE(w.gui([] { return control<controls::ComboBox>("frmKittingOrder", "cboKitOrder")->Text(); }).startsWith("KO"));
        w.click([] { return control("frmKittingOrder", "tabPage"); },
                w.gui([] { return tabPoint("frmKittingOrder", "tabPage", "DETAIL"); }));
        // Three rows are the heading and the set's two components.
        EXPECT_EQ(w.gui([] { return control<controls::FlexGrid>("frmKittingOrder", "Grid")->Rows(); }), 3);
        w.screenshot("kitting_2_components");
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuDeKit", "frmDekitting"));
        EXPECT_TRUE(screenInFront(w, "frmDekitting"));
        w.screenshot("dekitting_1_screen");
        // Two sets of ACME's televisions broken into their components where they stand.
        for (const auto& [box, value] : {std::pair{"cboClient", "ACME"}, std::pair{"cboSetcode", "TV-55"}}) {
            // The name is copied into the lambda by an initialiser because C++17 does not let a
            // lambda capture a structured binding directly.
            w.click([box = box] { return control<controls::ComboBox>("frmDekitting", box)->lineEdit(); });
            w.key("End");
            w.key("Home", Qt::ShiftModifier);
            w.type(QString::fromLatin1(value));
        }
        w.click([] { return control<controls::TextBox>("frmDekitting", "txtQty")->editor(); });
        w.type("2");
        w.key("Tab");
        // Leaving the quantity box lists the components: the heading and the same two lines as in
        // the kit order. They must be there before Process is pressed.
        ASSERT_TRUE(w.waitFor([] { return control<controls::FlexGrid>("frmDekitting", "Grid")->Rows() == 3; },
                              "the set's components"));
        w.screenshot("dekitting_2_components");
        w.click([] { return control("frmDekitting", "cmdProcess"); });
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; }, "the de-kit order"));
        EXPECT_TRUE(w.messageText().startsWith("De-kit order DK")) << w.messageText().toStdString();
        w.screenshot("dekitting_3_processed");
        ASSERT_TRUE(w.answer("OK"));
        // Processing creates the order and closes it in one go, so no further step is needed to
        // reach CLOSED.
        EXPECT_EQ(w.gui([] { return control<controls::TextBox>("frmDekitting", "txtStatus")->Text(); }), "CLOSED");
    });
}

// A stored job is read, labels are added to it from an item and two quantities, and the result is
// previewed. The row counts build on each other: the three labels read first are the base for the
// count after generating.
TEST_F(TasksPieceWalk, ALabelJobReadGeneratedAndPreviewed)
{
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuPallet_Label", "frmLabels"));
        // A workstation without a printer is told once the screen stands.
        if (w.modal()) {
            EXPECT_TRUE(w.messageText().startsWith("Caution! No Printer")) << w.messageText().toStdString();
            ASSERT_TRUE(w.answer("OK"));
        }
        EXPECT_TRUE(screenInFront(w, "frmLabels"));
        // The signed-on user's client is there, with its label options.
        EXPECT_EQ(w.gui([] { return control<controls::ComboBox>("frmLabels", "cboClient")->Text(); }), "DEMO");
        EXPECT_EQ(w.gui([] { return control<controls::FlexGrid>("frmLabels", "Grid")->TextMatrix(1, 0); }), "CARTON");
        // The job chosen in its look-up: header and lines.
        w.click([] { return control("frmLabels", "cboJobNo"); },
                w.gui([] {
                    QWidget* box = control("frmLabels", "cboJobNo");
                    return QPoint(box->width() - 6, box->height() / 2);
                }));
        // The client's only job is taken without the window; with more, the user picks it.
        ASSERT_TRUE(w.waitFor(
            [] {
                return modalControl<controls::FlexGrid>("Grid") != nullptr
                       || control<controls::ComboBox>("frmLabels", "cboJobNo")->Text() != "";
            },
            "the job look-up"));
        if (w.modal()) {
            w.clickRow([] { return modalControl<controls::FlexGrid>("Grid"); }, 1);
            w.click([] { return modalControl("cmdSelect"); });
        }
        // The sales order is waited for rather than the job number, because the number alone would
        // not show that the header has been read.
        ASSERT_TRUE(w.waitFor([] { return control<controls::ComboBox>("frmLabels", "cboSalesOrder")->Text() == "SO00000101"; },
                              "the demo job's header"));
        EXPECT_EQ(w.gui([] { return control<controls::ComboBox>("frmLabels", "cboJobNo")->Text(); }), "LJ00000001");
        EXPECT_EQ(w.gui([] { return control<controls::ComboBox>("frmLabels", "cboLabelName")->Text(); }), "CARTON");
        // Four rows are the heading and the job's three stored labels.
        EXPECT_EQ(w.gui([] { return control<controls::FlexGrid>("frmLabels", "grdLabel")->Rows(); }), 4);
        w.screenshot("labels_1_header");

        w.click([] { return control("frmLabels", "tabOption"); },
                w.gui([] { return tabPoint("frmLabels", "tabOption", "LDETAIL"); }));
        ASSERT_TRUE(w.waitFor([] { return control("frmLabels", "fraDetail")->isVisible(); }, "the label lines"));
        w.click([] { return control<controls::ComboBox>("frmLabels", "cboItem")->lineEdit(); });
        w.type("ITEM003");
        w.click([] { return control<controls::TextBox>("frmLabels", "txtPackQty")->editor(); });
        w.type("10");
        w.click([] { return control<controls::TextBox>("frmLabels", "txtIssueQty")->editor(); });
        w.type("25");
        w.click([] { return control("frmLabels", "cmdGenerate"); });
        // An issue quantity of 25 at 10 to a pack gives packs of 10, 10 and 5, so three labels are
        // added. The grid grows from 4 rows to 7.
        ASSERT_TRUE(w.waitFor([] { return control<controls::FlexGrid>("frmLabels", "grdLabel")->Rows() == 7; },
                              "three labels more"));
        // The last row holds the remainder: 25 less two full packs of 10 leaves 5.
        EXPECT_EQ(w.gui([] { return control<controls::FlexGrid>("frmLabels", "grdLabel")->TextMatrix(6, 5); }), "5");
        // Numbering carries on from the stored labels 1 to 3, so the third new label is number 6.
        EXPECT_EQ(w.gui([] { return control<controls::FlexGrid>("frmLabels", "grdLabel")->TextMatrix(6, 1); }), "6");
        w.screenshot("labels_2_generated");

        w.click([] { return control("frmLabels", "tabOption"); },
                w.gui([] { return tabPoint("frmLabels", "tabOption", "SETUP"); }));
        ASSERT_TRUE(w.waitFor([] { return control("frmLabels", "fraSetup")->isVisible(); }, "the label options"));
        w.screenshot("labels_3_setup");

        // Preview saves the lines first, then shows the labels.
        w.key("F11");
        // The preview must be the active window before Alt+F4 is pressed, or the key would reach
        // another window.
        EXPECT_TRUE(w.waitFor(previewInFront, "the labels' preview in front"));
        w.screenshot("labels_4_preview");
        w.key("F4", Qt::AltModifier);
        ASSERT_TRUE(w.waitFor([] { return !previewInFront(); }, "the preview to close"));
        EXPECT_TRUE(screenInFront(w, "frmLabels"));
    });
}

TEST_F(TasksPieceWalk, LabelsPrintOnTheCupsPdfPrinter)
{
    // The print server stands outside the walk because its results are read after the program has
    // finished. Where it can't be started the test is skipped, not failed.
    testsupport::CupsServer cups({{QStringLiteral("LABELS_PDF"), testsupport::CupsServer::QueueKind::Pdf}});
    if (!cups.started())
        GTEST_SKIP() << cups.error().toStdString();
    // The printer is chosen before the walk begins, so the labels screen finds it when it opens.
    // That is also why no printer warning is answered in this test, unlike in the one above.
    platform::report::setCurrentPrinter(QStringLiteral("LABELS_PDF"));
    walks::walk([&](Walker& w) {
        startAsAdmin(w);
        ASSERT_TRUE(openOption(w, "mnuOperations", "mnuPallet_Label", "frmLabels"));
        EXPECT_EQ(w.gui([] { return control<controls::ComboBox>("frmLabels", "cboPrinter")->Text(); }), "LABELS_PDF");
        // Here the job number is typed and confirmed with Tab instead of being chosen through the
        // look-up.
        w.click([] { return control<controls::ComboBox>("frmLabels", "cboJobNo")->lineEdit(); });
        w.type("LJ00000001");
        w.key("Tab");
        ASSERT_TRUE(w.waitFor([] { return control<controls::ComboBox>("frmLabels", "cboLabelName")->Text() == "CARTON"; },
                              "the demo job's template"));
        w.key("F10");
        // Printing goes straight to the chosen printer, so a dialog of any kind after F10 is a
        // failure.
        EXPECT_EQ(w.modal(), nullptr) << w.messageText().toStdString();
    });
    // The print job may still be in the queue when the walk ends. Counting jobs or files before
    // the queue is idle could miss it.
    ASSERT_TRUE(cups.waitUntilIdle(60000));
    // The labels go out together as one print job, not as one job for each label.
    EXPECT_EQ(cups.jobs(QStringLiteral("LABELS_PDF")).completed, 1);
    const QStringList files = cups.pdfFiles(QStringLiteral("Carton Label"));
    // The count is a fatal check because the page count below reads the first file of the list.
    ASSERT_EQ(files.size(), 1);
    // The demo job's three stored labels, a page each.
    EXPECT_EQ(testsupport::pdfPageCount(files.first()), 3);
}

} // namespace
