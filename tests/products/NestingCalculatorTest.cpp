// The nesting factor: the calculator's factor from the whole pack and the loose pieces,
// what OK writes into the product screen, and the range check of the product's box, also
// on a factor the calculator wrote.

#include "tests/products/ProductFixture.h"

#include "products/frmNestingCalculator.h"

using namespace producttest;

namespace {

// One calculation as typed: four boxes for the whole pack, four for the loose pieces, and the
// factor expected from them. The fields are texts so that blanks and letters can be entered, and
// an empty factor means that the calculator shows no result.
struct Entry {
    const char* wholeQty;
    const char* wholeLength;
    const char* wholeWidth;
    const char* wholeHeight;
    const char* looseQty;
    const char* looseLength;
    const char* looseWidth;
    const char* looseHeight;
    const char* factor;
};

// Fills the eight boxes by control name and leaves e.factor alone. No button is pressed
// afterwards, so the factor box is filled by the changes to the boxes themselves.
void enter(frmNestingCalculator& calculator, const Entry& e)
{
    const std::pair<const char*, const char*> boxes[] = {
        {"txtWholeQty", e.wholeQty},     {"txtWholeLength", e.wholeLength}, {"txtWholeWidth", e.wholeWidth},
        {"txtWholeHeight", e.wholeHeight}, {"txtLooseQty", e.looseQty},     {"txtLooseLength", e.looseLength},
        {"txtLooseWidth", e.looseWidth}, {"txtLooseHeight", e.looseHeight}};
    for (const auto& [name, value] : boxes)
        controls::setText(controls::findControl(&calculator, QString::fromLatin1(name)), QString::fromLatin1(value));
}

} // namespace

TEST_F(ProductScreenTest, TheCalculatorsFactorAndWhatOkWrites)
{
    // The factor is quantity times length, width and height of the whole pack, divided by the same
    // product for the loose pieces: 1 x 10 x 5 x 2 = 100 against 10 x 2 x 5 x 4 = 400 gives 0.25.
    // A loose side of zero leaves the factor blank because nothing can be divided by it, while a
    // whole side of zero gives a plain 0.
    const Entry cases[] = {
        {"1", "10", "5", "2", "10", "2", "5", "4", "0.25"},   // 100 against ten pieces of 40
        {"2", "10", "5", "2", "10", "2", "5", "4", "0.5"},
        {"1", "10", "5", "2", "", "2", "5", "4", ""},         // no loose quantity
        {"1", "10", "5", "2", "10", "", "", "", ""},          // only the whole column
        {"1", "10", "5", "2", "10", "abc", "5", "4", ""},     // letters count as 0
        {"0", "10", "5", "2", "10", "2", "5", "4", "0"},
        {"1", "20", "10", "10", "2", "2", "5", "4", "25"},    // larger than the pieces together
    };
    open();
    loadItem001();
    for (const Entry& e : cases) {
        // A new calculator for each case keeps the previous entries out of the sum. The caller
        // must be set before OK, which writes the factor into that screen.
        frmNestingCalculator calculator;
        calculator.Load();
        calculator.frmCaller = screen.data();
        enter(calculator, e);
        EXPECT_EQ(controls::text(controls::findControl(&calculator, QStringLiteral("txtFactor"))),
                  QLatin1String(e.factor))
            << e.looseQty << " " << e.looseLength;
        calculator.cmdOK_Click();
        // A blank factor is written as 1 and does not leave the box alone: the third case would
        // otherwise still show the 0.5 of the second. Called directly like this, OK also passes on
        // 0 and 25 without the range check.
        EXPECT_EQ(text("txtNestingFactor"), *e.factor ? QLatin1String(e.factor) : QLatin1String("1"));
    }
}

TEST_F(ProductScreenTest, TheNestingFactorIsAboveZeroAndAtMostOne)
{
    struct Case {
        const char* typed;
        const char* kept;
        bool message;
    };
    // 1 itself is allowed and 0 is not. A refused entry always becomes 1 and not the last good
    // value, as the "0" after "0.5" shows.
    const Case cases[] = {
        {"1", "1", false}, {"0.5", "0.5", false}, {"0", "1", true}, {"-1", "1", true},
        {"1.01", "1", true}, {"abc", "1", true}, {"", "1", true},
    };
    open();
    loadItem001();
    for (const Case& k : cases) {
        ui().clear();
        setText("txtNestingFactor", QString::fromLatin1(k.typed));
        // The range is checked when the box is left, not while its text changes.
        emit box("txtNestingFactor")->LostFocus();
        EXPECT_EQ(text("txtNestingFactor"), QLatin1String(k.kept)) << k.typed;
        EXPECT_EQ(prompts(), k.message ? QStringList{"Valid VALUE > 0 to 1"} : QStringList()) << k.typed;
    }

    // A factor above 1 from the calculator is checked at once, before any save can take it.
    ui().clear();
    // The handler must be queued before the button is clicked, since it plays the user while the
    // dialog is open. Its boxes give 2000 / 80 = 25, which the product screen must turn back to 1
    // with the usual message.
    ui().queueModal([](QWidget* dialog) {
        auto* calculator = qobject_cast<frmNestingCalculator*>(dialog);
        enter(*calculator, {"1", "20", "10", "10", "2", "2", "5", "4", ""});
        calculator->cmdOK_Click();
        return 0;
    });
    emit c<controls::CommandButton>("cmdNestingCalculator")->Click();
    EXPECT_EQ(text("txtNestingFactor"), "1");
    EXPECT_EQ(prompts(), QStringList{"Valid VALUE > 0 to 1"});

    // Without a product the calculator does not open.
    screen->cmdClear();
    ui().clear();
    emit c<controls::CommandButton>("cmdNestingCalculator")->Click();
    EXPECT_TRUE(ui().modalWindows().isEmpty());
}

TEST_F(ProductScreenTest, APictureInsideTheImageFolderIsKeptRelative)
{
    struct Case {
        const char* folder;
        const char* chosen;
        const char* kept;
    };
    // The folder is cut off the front of the chosen path and the separator after it stays, so
    // D:\IMG taken from D:\IMG\A\B.JPG leaves \A\B.JPG. A path outside the folder is kept whole.
    const Case cases[] = {
        {"D:\\IMG", "D:\\IMG\\A\\B.JPG", "\\A\\B.JPG"},
        {"D:\\IMG\\", "D:\\IMG\\A\\B.JPG", "D:\\IMG\\A\\B.JPG"},   // the folder ends in its separator
        {"D:\\img", "D:\\IMG\\A\\B.JPG", "D:\\IMG\\A\\B.JPG"},     // letter case counts
        {"D:\\IMG", "E:\\PICS\\B.JPG", "E:\\PICS\\B.JPG"},
        {"/srv/img", "/srv/img/a/b.jpg", "/a/b.jpg"},
    };
    open();
    loadItem001();
    for (const Case& k : cases) {
        g_oLogin->m_imagePath = QString::fromLatin1(k.folder);
        // The answer of the file dialog has to be waiting before the drop-down opens it.
        ui().queueFileName(QString::fromLatin1(k.chosen));
        emit combo("cboImageFile")->DropDown();
        EXPECT_EQ(combo("cboImageFile")->Text(), QLatin1String(k.kept)) << k.chosen;
    }
    // Cancelled: the name stays.
    ui().queueFileName(QString());
    emit combo("cboImageFile")->DropDown();
    EXPECT_EQ(combo("cboImageFile")->Text(), "/a/b.jpg");
    // The login object is global, so the folder is emptied again to keep it from reaching later
    // tests.
    g_oLogin->m_imagePath.clear();
}

TEST_F(ProductScreenTest, TheStockQueryNeedsClientAndProduct)
{
    open();
    // Only the product is blanked after opening, so the prompt has to name the product and not the
    // client.
    combo("cboItem")->setText(QString());
    emit c<controls::CommandButton>("cmdStock")->Click();
    EXPECT_EQ(prompts(), QStringList{"Please specify Product."});
    EXPECT_EQ(ui().messages().value(0).style, int(platform::vbCritical));
}
