// The product group's size, colour and class values, opened from the product screen
// against the recording database: what the dialog sends, lists and says.

#include "tests/products/ProductFixture.h"

#include "framework/ListSearch.h"
#include "products/frmProductSizeColorClass.h"

#include <QTest>

using namespace producttest;

namespace {

// Builds a one-column answer of numbered values, zero-padded to two digits: values(3) gives V01,
// V02 and V03, and a count of 0 gives the column with no rows.
Response values(int count)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({QStringLiteral("V%1").arg(i, 2, 10, QLatin1Char('0'))});
    return Response::rows({"attribute_value"}, rows);
}

class SizeColorClass : public ProductScreenTest {
protected:
    // Opens the dialog from the product screen and runs `work` on it while it shows.
    void openDialog(std::function<void(frmProductSizeColorClass&)> work)
    {
        // The handler has to be queued before the click, because the dialog is modal and is met by
        // whatever was queued when it opens.
        ui().queueModal([this, work](QWidget* window) {
            auto* dialog = qobject_cast<frmProductSizeColorClass*>(window);
            // EXPECT_NE does not leave the lambda, so the `if` below is still needed to keep a
            // window of another type from being dereferenced.
            EXPECT_NE(dialog, nullptr);
            if (dialog) {
                flushEvents();
                work(*dialog);
                // Read after the pending events and `work` have run, so a dialog that closed
                // itself while loading leaves this false.
                shown = dialog->isVisible();
            }
            return 0;
        });
        emit c<controls::CommandButton>("cmdPGSizeColorClass")->Click();
        flushEvents();
    }

    static QString dialogText(frmProductSizeColorClass& dialog, const char* name)
    {
        return controls::text(controls::findControl(&dialog, QString::fromLatin1(name)));
    }
    static controls::FlexGrid* list(frmProductSizeColorClass& dialog)
    {
        return controls::ctl<controls::FlexGrid>(&dialog, QStringLiteral("Grid"));
    }

    // Written by openDialog's handler while the dialog still exists, so a test can ask about it
    // after the dialog has gone.
    bool shown = false;
};

} // namespace

TEST_F(SizeColorClass, ABlankGroupOpensNothing)
{
    open();
    loadItem001();
    // Two spaces rather than an empty text: a group of nothing but blanks has to count as no
    // group.
    setText("cboProdGrp", QStringLiteral("  "));
    // Loading the product sends calls of its own; dropping them makes the last check speak for the
    // click alone.
    db.clearCalls();
    emit c<controls::CommandButton>("cmdPGSizeColorClass")->Click();
    flushEvents();
    EXPECT_TRUE(ui().modalWindows().isEmpty());
    EXPECT_TRUE(db.textsTo(QStringLiteral("product_size_color_class_get")).isEmpty());
}

TEST_F(SizeColorClass, ValuesAreListedAddedAndRemoved)
{
    open();
    loadItem001();
    // With the subcategory emptied, the expected calls below carry NULL between the group and the
    // kind of value.
    setText("cboSubCategory", QString());
    // All three answers are set before the dialog opens, since it reads its list while opening.
    db.on(QStringLiteral("product_size_color_class_get"), values(3));
    db.on(QStringLiteral("product_size_color_class_update"), Response::status(0, "SIZE RED added."));
    db.on(QStringLiteral("product_size_color_class_delete"), Response::status(0, "SIZE V02 removed."));
    db.clearCalls();
    openDialog([this](frmProductSizeColorClass& dialog) {
        EXPECT_EQ(dialogText(dialog, "txtClient"), "DEMO");
        EXPECT_EQ(dialogText(dialog, "txtProdGrp"), "GENERAL");
        EXPECT_EQ(db.textsTo(QStringLiteral("product_size_color_class_get")),
                  QStringList{"product_size_color_class_get  N'DEMO',  N'GENERAL', NULL,  N'SIZE'"});
        // One header row and the three values.
        EXPECT_EQ(list(dialog)->Rows(), 4);

        // Typed in lower case, added with Enter.
        auto* value = controls::ctl<controls::TextBox>(&dialog, QStringLiteral("txtValue"));
        value->setFocus();
        QTest::keyClicks(value->editor(), QStringLiteral("red"));
        // Replaces the three-value answer before Enter is pressed, so the list read that follows
        // the add brings twenty values and has something to scroll.
        db.on(QStringLiteral("product_size_color_class_get"), values(20));
        db.clearCalls();
        QTest::keyClick(value->editor(), Qt::Key_Return);
        flushEvents();
        // The calls were cleared just before Enter, so the first text is the add itself; the list
        // read comes after it. value(0) gives an empty string if nothing was sent, which fails the
        // comparison without an index error.
        EXPECT_EQ(db.texts().value(0),
                  "product_size_color_class_update  N'JOHN',  N'DEMO',  N'GENERAL', NULL,  N'SIZE',  N'RED'");
        EXPECT_EQ(value->Text(), "");
        EXPECT_EQ(list(dialog)->Rows(), 21);
        // Twenty values fill rows 1 to 20 under the header, so a top row of 11 leaves rows 11 to
        // 20 in view.
        EXPECT_EQ(list(dialog)->TopRow(), 11) << "the newest ten rows show";

        // A clicked value is removed.
        list(dialog)->setRow(2);
        // Row 0 is the header and row 1 is V01, so row 2 is V02. The click copies it to the box,
        // and Remove then sends that text.
        list(dialog)->setCol(0);
        emit list(dialog)->Click();
        EXPECT_EQ(value->Text(), "V02");
        db.clearCalls();
        emit controls::ctl<controls::CommandButton>(&dialog, QStringLiteral("cmdRemoved"))->Click();
        EXPECT_EQ(db.texts().value(0),
                  "product_size_color_class_delete  N'JOHN',  N'DEMO',  N'GENERAL', NULL,  N'SIZE',  N'V02'");

        // Another kind reads its own list.
        db.clearCalls();
        // Choosing another entry in the combo is enough to send the read; no button is pressed.
        Find_In_List(QStringLiteral("COLOR"), controls::ctl<controls::ComboBox>(&dialog, QStringLiteral("cboAttribute")));
        flushEvents();
        EXPECT_EQ(db.textsTo(QStringLiteral("product_size_color_class_get")),
                  QStringList{"product_size_color_class_get  N'DEMO',  N'GENERAL', NULL,  N'COLOR'"});

        // A refused value says why and stays in the box.
        db.on(QStringLiteral("product_size_color_class_update"),
              Response::status(-1, "A value cannot be longer than 30 characters."));
        // One character more than the 30 the message names. The refusal is the scripted status of
        // -1, and the text must survive it so that the user can shorten it.
        value->setText(QString(31, u'X'));
        ui().clear();
        emit controls::ctl<controls::CommandButton>(&dialog, QStringLiteral("cmdAdd"))->Click();
        EXPECT_TRUE(prompts().join(u'|').contains("A value cannot be longer than 30 characters."));
        EXPECT_EQ(value->Text(), QString(31, u'X'));
    });
    EXPECT_EQ(text("cboProdGrp"), "GENERAL") << "the product screen is unchanged";
}

TEST_F(SizeColorClass, AnUnreadableListClosesTheDialog)
{
    open();
    loadItem001();
    // The call itself fails here, unlike a status of -1, which is an ordinary answer carrying a
    // refusal.
    db.on(QStringLiteral("product_size_color_class_get"), Response::failure(2812, "Could not find procedure."));
    ui().clear();
    // The handler has no work to do: openDialog flushes the events and then notes whether the
    // dialog is still visible.
    openDialog([](frmProductSizeColorClass&) {});
    EXPECT_FALSE(shown);
    EXPECT_TRUE(prompts().join(u'|').contains("Function is not enabled.")) << prompts().join(u'|').toStdString();
}
