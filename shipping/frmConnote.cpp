// The consignment note screen: its layout, the note's read at activation, the goods line
// taken from a grid click, Save of the header with one line, Clear of the line and the
// note's print.

#include "shipping/frmConnote.h"

#include "controls/CheckBox.h"
#include "controls/Declare.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Grid.h"
#include "framework/GridLayout.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/ReportRunner.h"
#include "framework/ReportTemplates.h"
#include "framework/SqlText.h"
#include "framework/UserQueries.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"
#include "shipping/ScreenHelpers.h"
#include "shipping/SqlArgs.h"

namespace shipping {

namespace {

// Lays out the numbered boxes of a consignment note from tables, fills them from a stored read and
// sends them back as one positional call text. The key is not a member: client() and
// loadReference() take it from control Tags, and reading, saving and printing build on it.
// Activation reads the note unless the header differs from the loadedHeader_ snapshot, a grid
// click copies one goods line into the line boxes, and a save sends the header with that line. The
// same tables drive layout, read, comparison and save, so the order of their entries matters.
constexpr int kBoxLimit = 200;

// The header's text boxes: control, caption, the column of the read.
struct HeaderBox {
    const char* control;
    const char* caption;
    const char* column;
};

// Boxes 1 to 5 (arguments 3 to 7), then 13 and 14 (15, 16), 16 to 19 (18 to 21) and the
// classification (22 to 24); box 15 is the check box, argument 17.
const HeaderBox kFirst[] = {
    {"txtClientAddress", "1. Sender Name and Address", "clt_address"},
    {"txtCustomerAddress", "2. Consigee Name and Address", "cust_address"},
    {"txtDlvrAddress", "3. Place of Delivery", "dlvr_address"},
    {"txtCollectionAddress", "4. Collection Address", "collection_address"},
    {"txtDocumentAttached", "5. Documents Attached", "document_attached"},
};
const HeaderBox kInstructions[] = {
    {"txtSenderInstruction", "13. Sender Instructions", "sender_instruction"},
    {"txtPaymentTerm", "14. Carriage Payment", "payment_term"},
};
const HeaderBox kCarriers[] = {
    {"txtCarrierAddress", "16. Carrier Name and Address", "carrier_address"},
    {"txtCarrier2Address", "17. Successive Carrier Name and Address", "carrier2_address"},
    {"txtCarrierRemark", "18. Carrier Reservation and Observations", "carrier_remark"},
    {"txtSpecialAgreement", "19. Special Agreements", "special_agreement"},
};
const HeaderBox kImo[] = {
    {"txtIMOClass", "Class", "imo_class"},
    {"txtIMONumber", "Number", "imo_number"},
    {"txtIMOLetter", "Letter", "imo_letter"},
};

// The goods line's boxes: control, caption, grid column, and whether it goes as a number.
struct LineBox {
    const char* control;
    const char* caption;
    int column;
    bool number;
};
// Grid columns 0 and 5 have no box: column 0 is kept in the Tag of txtMark and column 5 is not
// copied by a click. The order of entries is also the order of arguments 9 to 14 of the save,
// txtMark being 9 and txtVolume 14.
const LineBox kLine[] = {
    {"txtMark", "6. Marks and Nos", 1, false},       {"txtNumPack", "7. No Packages", 2, true},
    {"txtPackMethod", "8. Packing Method", 3, false}, {"txtGoodsNature", "9. Nature of Goods", 4, false},
    {"txtWeight", "11. Weight (Kg)", 6, true},        {"txtVolume", "12. Volume (M3)", 7, true},
};

// The pointers lead into the constant tables above, which live as long as the program, so the
// lists can be joined freely. The size is taken from the array's type, so a new entry needs no
// count changed here.
template <std::size_t N>
QList<const HeaderBox*> all(const HeaderBox (&boxes)[N])
{
    QList<const HeaderBox*> out;
    for (const HeaderBox& b : boxes)
        out << &b;
    return out;
}

QList<const HeaderBox*> headerBoxes()
{
    return all(kFirst) + all(kInstructions) + all(kCarriers) + all(kImo);
}

} // namespace

frmConnote::frmConnote() : Screen(QStringLiteral("frmConnote"), 11400, 8520)
{
    setupPosition_ = QStringLiteral("CENTRE");
    setupTakeCaption_ = false;
    setCaption(QStringLiteral("Consignment Note Entry"));
    declareHeader();
    declareDetail();
    // Grid_ is set in declareDetail, so the connection has to come after the layout calls.
    connect(Grid_, &controls::FlexGrid::Click, this, &frmConnote::Grid_Click);
}

controls::TextBox* frmConnote::box(const char* name) const
{
    return controls::ctl<controls::TextBox>(this, QString::fromLatin1(name));
}

// ---- layout ---------------------------------------------------------------------------

void frmConnote::declareHeader()
{
    using namespace controls;
    QList<ControlDecl> decls{{Kind::Frame, "fraConnoteHeader", "", 120, 60, 11160, 5100}};
    // Here top is the lambda's own copy and moves 960 per entry: the box starts 450 below its
    // label's top, is 480 high and leaves a gap of 30. Five entries from 240 put the last box at
    // 4530 to 5010, inside the frame's height of 5100.
    auto column = [&decls](const QList<const HeaderBox*>& boxes, double left, double top) {
        for (const HeaderBox* b : boxes) {
            // The first three letters are cut to name the label, so txtPaymentTerm gets
            // lblPaymentTerm; names in the tables must keep a prefix of that length.
            const QString name = QString::fromLatin1(b->control);
            // Captions as long as "18. Carrier Reservation and Observations" take two lines.
            decls += ControlDecl(Kind::Label, QStringLiteral("lbl") + name.mid(3), QString::fromLatin1(b->caption),
                                 left, top, 3480, 435, QStringLiteral("fraConnoteHeader"), -1, WordWrap);
            decls += ControlDecl(Kind::TextBox, name, QString(), left, top + 450, 3480, 480,
                                 QStringLiteral("fraConnoteHeader"), -1, MultiLine | ScrollVertical);
            top += 960;
        }
    };
    column(all(kFirst), 120, 240);
    column(all(kInstructions), 3720, 240);
    decls += ControlDecl(Kind::CheckBox, "chkCOD", "15. Cash On Delivery", 3720, 2160, 3480, 315, "fraConnoteHeader");
    decls += ControlDecl(Kind::Label, "lblIMO", "IMO Classification", 3720, 2640, 3480, 255, "fraConnoteHeader");
    // The three boxes share one label, which is why their own captions go into tool tips below. At
    // a step of 1170 the last one ends at 7200, the right edge of the middle column.
    for (int i = 0; i < 3; ++i)
        decls += ControlDecl(Kind::TextBox, QString::fromLatin1(kImo[i].control), QString(), 3720 + i * 1170, 2895,
                             1140, 315, QStringLiteral("fraConnoteHeader"));
    column({&kCarriers[0]}, 3720, 3360);
    // The first carrier box stands under the IMO boxes in the middle column; the other three fill
    // the right one.
    column(all(kCarriers).mid(1), 7320, 240);
    declareControls(this, decls);
    fraConnoteHeader_ = ctl<Frame>(this, QStringLiteral("fraConnoteHeader"));
    chkCOD_ = ctl<CheckBox>(this, QStringLiteral("chkCOD"));
    for (const HeaderBox* b : all(kFirst) + all(kInstructions) + all(kCarriers))
        box(b->control)->setMaxLength(kBoxLimit);
    for (const HeaderBox& b : kImo)
        box(b.control)->setToolTipText(QString::fromLatin1(b.caption));
}

void frmConnote::declareDetail()
{
    using namespace controls;
    QList<ControlDecl> decls{
        {Kind::Frame, "fraDetail", "", 120, 5280, 11160, 3120},
        {Kind::FlexGrid, "Grid", "", 120, 240, 10920, 1560, "fraDetail"},
    };
    // Both arrays run in step with kLine, so a new line box needs an entry in each and a higher
    // loop limit. Each box starts 60 after the last one ends: 120 + 1680 + 60 = 1860.
    const double lefts[] = {120, 1860, 3420, 5280, 7920, 9480};
    const double widths[] = {1680, 1500, 1800, 2580, 1500, 1560};
    for (int i = 0; i < 6; ++i) {
        const QString name = QString::fromLatin1(kLine[i].control);
        decls += ControlDecl(Kind::Label, QStringLiteral("lbl") + name.mid(3), QString::fromLatin1(kLine[i].caption),
                             lefts[i], 1890, widths[i], 255, QStringLiteral("fraDetail"));
        decls += ControlDecl(Kind::TextBox, name, QString(), lefts[i], 2145, widths[i], 840, QStringLiteral("fraDetail"),
                             -1, MultiLine | ScrollVertical | (kLine[i].number ? AlignRight : 0u));
    }
    declareControls(this, decls);
    Grid_ = ctl<FlexGrid>(this, QStringLiteral("Grid"));
    for (const LineBox& l : kLine)
        box(l.control)->setMaxLength(kBoxLimit);
}

// ---- load and activation ----------------------------------------------------------------

void frmConnote::loadScreen()
{
    Load_Grid_Title(QStringLiteral("CONNOTEENTRY"), 0, *Grid_, nullptr, QString());
}

QString frmConnote::client() const
{
    return box("txtClientAddress")->Tag();
}

QString frmConnote::loadReference() const
{
    return fraConnoteHeader_->Tag();
}

QStringList frmConnote::headerShown() const
{
    QStringList shown;
    for (const HeaderBox* b : headerBoxes())
        shown << box(b->control)->Text();
    shown << QString::number(chkCOD_->Value());
    return shown;
}

// Coming back to the note shows what is stored, unless header text was typed since it
// was read: that typing stays until it is saved.
void frmConnote::Form_Activate()
{
    Screen::Form_Activate();
    // Only the header and the check box are compared, so text typed in the goods line does not
    // stop a reload, and the reload leaves that text in place.
    if (!loadedOnce_ || headerShown() == loadedHeader_)
        Load_Connote();
}

void frmConnote::Form_KeyUp(int& KeyCode, int Shift)
{
    Q_UNUSED(KeyCode)
    Q_UNUSED(Shift)
}

QString frmConnote::readText() const
{
    return QStringLiteral("connote_detail_get ") + C(loadReference()) + QStringLiteral(", ") + C(client());
}

void frmConnote::Load_Connote()
{
    // Rows go before the read, so a failed or empty one leaves just the title row and no lines of
    // an earlier state.
    Grid_->setRows(1);
    loadedOnce_ = true;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(readText());
    if (!rs || rs->Eof()) {
        // With nothing stored the boxes keep what they show, and that becomes the state later
        // typing is compared with.
        loadedHeader_ = headerShown();
        return;
    }
    for (const HeaderBox* b : headerBoxes())
        box(b->control)->setText(rs->Text(QLatin1String(b->column)));
    chkCOD_->setValue(Is_Y(rs->Text(QStringLiteral("cod_flag"))) ? 1 : 0);
    // The header needs only the first row; the recordset is released before Load_Grid runs the
    // same call text again for the lines.
    rs.reset();
    Load_Grid(*Grid_, readText());
    // Taken last and from the controls, in the same order headerShown uses at activation, so the
    // stored values just shown do not count as typing.
    loadedHeader_ = headerShown();
}

void frmConnote::Grid_Click()
{
    if (Grid_->Rows() < 2)
        return;
    const int row = Grid_->Row();
    // TextArray takes one running index over all cells: with 8 columns, row 2 and column 6 give 2
    // * 8 + 6 = 22.
    auto cell = [this, row](int column) { return Grid_->TextArray(row * Grid_->Cols() + column); };
    // Column 0 of the clicked line travels in this Tag and goes out as argument 8 of the save.
    box("txtMark")->setTag(cell(0));
    for (const LineBox& l : kLine)
        box(l.control)->setText(cell(l.column));
}

// ---- commands -------------------------------------------------------------------------

void frmConnote::cmdClear()
{
    // The Tag must go with the texts, or the next line typed would be saved with column 0 of the
    // line clicked before. The header is left alone.
    box("txtMark")->setTag(QString());
    for (const LineBox& l : kLine)
        box(l.control)->setText(QString());
}

QString frmConnote::saveText() const
{
    // The call is positional: the order of these appends is the contract, and an entry added to a
    // table shifts every argument after it.
    QStringList arguments{C(client()), C(loadReference())};
    for (const HeaderBox& b : kFirst)
        arguments << C(box(b.control)->Text());
    arguments << N(box("txtMark")->Tag());
    for (const LineBox& l : kLine)
        arguments << (l.number ? N(box(l.control)->Text()) : C(box(l.control)->Text()));
    for (const HeaderBox& b : kInstructions)
        arguments << C(box(b.control)->Text());
    arguments << C(Check_To_YN(chkCOD_->Value()));
    for (const HeaderBox& b : kCarriers)
        arguments << C(box(b.control)->Text());
    for (const HeaderBox& b : kImo)
        arguments << C(box(b.control)->Text());
    arguments << C(g_oLogin->User_ID());
    return QStringLiteral("connote_detail_update ") + arguments.join(QStringLiteral(", "));
}

// A refused note keeps everything typed; a saved one is read back with an empty line.
void frmConnote::cmdSave()
{
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(saveText());
    // No recordset or an empty one becomes status -1, so silence is handled as a refusal; zero and
    // above count as saved.
    const StatusRow answer = rs && !rs->Eof() ? StatusRow::read(*rs) : StatusRow{-1, QStringLiteral("The server gave no answer: the consignment note was not saved."), QString()};
    if (answer.sqlstatus < 0) {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, platform::vbCritical);
        return;
    }
    cmdClear();
    // Called directly, not through Form_Activate: the header just saved may still differ from
    // loadedHeader_, and the check there would then skip the read.
    Load_Connote();
}

void frmConnote::cmdPrint()
{
    Print_Connote(false);
}

void frmConnote::cmdPreview()
{
    Print_Connote(true);
}

void frmConnote::Print_Connote(bool preview)
{
    const QString report = Get_Report_Template(client(), QStringLiteral("REPORT_TEMPLATE_CONNOTE"), QString(), true);
    if (vb::Trim(report).isEmpty())
        return;
    // Only the key is handed to the report, so header text typed but not yet saved is not passed
    // on.
    runReport(report, {client(), loadReference()}, preview);
}

void registerConnoteScreen()
{
    // Each call of the factory makes a new instance, which lets several notes be open at once.
    forms::registerForm(QStringLiteral("frmConnote"), [] { return new frmConnote; });
}

} // namespace shipping
