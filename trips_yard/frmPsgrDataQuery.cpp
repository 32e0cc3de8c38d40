// The passenger profile dialog: its boxes, the profile read at each activation, OK.

#include "trips_yard/frmPsgrDataQuery.h"

#include "controls/CommandButton.h"
#include "controls/Declare.h"
#include "controls/Frame.h"
#include "controls/Label.h"
#include "controls/PictureBox.h"
#include "controls/TextBox.h"
#include "framework/DatabaseAccess.h"
#include "framework/FieldAccess.h"
#include "framework/FormRegistry.h"
#include "framework/Globals.h"
#include "framework/Messages.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"
#include "trips_yard/PassengerPhoto.h"

namespace trips_yard {

namespace {

// A box of the profile: its control, the column that fills it, its caption (none: it
// stands beside the box before it), its place (row, column, span) and its height in rows.
struct ProfileField {
    const char* control;
    // Name of the column in the "passenger_data_get" answer; a column missing from the answer
    // leaves its box untouched.
    const char* column;
    const char* caption;
    int row;
    int col;
    int span;
    // Any value above 1 gives a multi-line box with a scroll bar, always two rows high, so the
    // next field must start two rows further down.
    int lines;
};

const ProfileField kProfileFields[] = {
    {"txtPsgrNo", "passenger_no", "Passenger", 0, 0, 1, 1},
    {"txtPsgrName", "passenger_name", "", 0, 1, 2, 1},
    {"txtAddress", "address", "Address", 1, 0, 2, 2},
    {"txtCountry", "Country", "Country", 3, 0, 1, 1},
    {"txtDateOfBirth", "date_of_birth", "Date of Birth", 3, 1, 1, 1},
    {"txtPassportNo", "passport_no", "Passport Number", 4, 0, 1, 1},
    {"txtWorkPermit", "work_permit", "Work Permit", 4, 1, 1, 1},
    {"txtJobTitle", "job_title", "Job Title", 5, 0, 1, 1},
    {"txtPlaceOfWork", "place_of_work", "Place of Work", 5, 1, 1, 1},
    {"txtValidTill", "valid_till", "Valid Till", 6, 0, 1, 1},
    {"txtStatus", "Status", "Status", 6, 1, 1, 1},
    {"txtClient", "Client", "Client", 7, 0, 1, 1},
    {"txtClientName", "client_name", "", 7, 1, 2, 1},
    {"txtRemark", "Remark", "Remarks", 8, 0, 3, 2},
};

// Grid steps in twips. A row holds a 225 label and a 315 box, 540 in all, which leaves 20 before
// the next row.
constexpr double kProfilePitch = 2400;
constexpr double kProfileRowPitch = 560;

} // namespace

frmPsgrDataQuery::frmPsgrDataQuery() : Dialog(QStringLiteral("frmPsgrDataQuery"), 7560, 6720)
{
    using namespace controls;
    setCaption(QStringLiteral("Passenger Profile"));
    setupPosition_ = QStringLiteral("CENTRE");
    setupTakeCaption_ = false;
    activateOnShow_ = true;
    QList<ControlDecl> decls{{Kind::Frame, "fraPassenger", "", 120, 60, 7320, 6000}};
    for (const ProfileField& f : kProfileFields) {
        const double left = 120 + f.col * kProfilePitch;
        const double top = 240 + f.row * kProfileRowPitch;
        // The 120 taken off is the gap between columns: "txtPsgrName", in column 1 with span 2,
        // starts at 2520, is 4680 wide and ends at 7200.
        const double width = f.span * kProfilePitch - 120;
        // A label takes its name from its box, so "txtAddress" gives "lblAddress". Fields without
        // a caption get no label, but their box still sits 225 down, level with its neighbour.
        if (f.caption[0])
            decls.append({Kind::Label, QStringLiteral("lbl") + QString::fromLatin1(f.control).mid(3),
                          QString::fromLatin1(f.caption), left, top, width, 225, "fraPassenger"});
        decls.append({Kind::TextBox, f.control, "", left, top + 225, width, f.lines > 1 ? kProfileRowPitch + 315 : 315,
                      "fraPassenger", -1, f.lines > 1 ? MultiLine | ScrollVertical : 0u});
    }
    // The photo stands in the third column, level with the address box at 1025, and ends at 3185.
    // The fields in rows 1 to 6 must therefore keep to the first two columns.
    decls.append({Kind::PictureBox, "picImage", "", 120 + 2 * kProfilePitch, 240 + 225 + kProfileRowPitch, 1800, 2160, "fraPassenger"});
    decls.append({Kind::CommandButton, "cmdOK", "OK", 6240, 6180, 1200, 420, QString(), -1, DefaultButton});
    declareControls(this, decls);
    // All boxes are disabled, the passenger number too: the dialog only displays, and the number
    // is set by the code that opens it.
    for (const ProfileField& f : kProfileFields)
        Set_Control_Enabled(ctl<TextBox>(this, QString::fromLatin1(f.control)), false, 1);
    txtPsgrNo_ = ctl<TextBox>(this, QStringLiteral("txtPsgrNo"));
    txtPsgrNo_->setToolTipText(QStringLiteral("Passenger Code"));
    ctl<TextBox>(this, QStringLiteral("txtPsgrName"))->setToolTipText(QStringLiteral("Passenger Name"));
    ctl<TextBox>(this, QStringLiteral("txtPassportNo"))->setToolTipText(QStringLiteral("Identification / Passport Number"));
    picImage_ = ctl<PictureBox>(this, QStringLiteral("picImage"));
    picImage_->setToolTipText(QStringLiteral("Photo size 3.5 x 4.2 cm"));
    connect(ctl<CommandButton>(this, QStringLiteral("cmdOK")), &CommandButton::Click, this, [this] { Unload(); });
}

// The profile is read here and not in the constructor, because the opener fills in the passenger
// number only after the dialog has been built.
void frmPsgrDataQuery::Form_Activate()
{
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
    Load_Passenger_Profile();
}

void frmPsgrDataQuery::Form_Unload(bool&)
{
    // Sends the same caption and load time as the entry made on activation, now with the closing
    // time in place of the blank.
    Log_Screen_Access(Caption(), LoadTimeText(), vb::Format(platform::now(), g_sDateTimeFormat));
}

void frmPsgrDataQuery::Load_Passenger_Profile()
{
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("passenger_data_get ") + Sql_Value(txtPsgrNo_->Text(), QStringLiteral("C")));
    if (!rs)
        return;
    // An unknown number is not reported: the dialog stays open with the number alone, and no photo
    // is looked for.
    if (rs->Eof()) {
        rs->Close();
        return;
    }
    for (const ProfileField& f : kProfileFields) {
        const QString column = QString::fromLatin1(f.column);
        if (!rs->HasField(column))
            continue;
        const QString name = QString::fromLatin1(f.control);
        QString value = rs->Text(column);
        // Only the two dates go through the program's date format, from the field's value and not
        // its text. An empty date is left empty and never formatted.
        if ((name == u"txtDateOfBirth" || name == u"txtValidTill") && !value.isEmpty())
            value = vb::Format(rs->Fields(column), g_sDateFormat);
        controls::setText(controls::findControl(this, name), value);
    }
    rs->Close();
    // Comes after the loop, so the photo is looked up by the number as the record gives it, when
    // the answer has "passenger_no".
    showPassengerPhoto(picImage_, txtPsgrNo_->Text());
}

// Must run before the charter screen's profile button is used, as that button asks for the dialog
// by this exact name. Each call of the factory builds a new dialog.
void registerPsgrDataQueryDialog()
{
    forms::registerForm(QStringLiteral("frmPsgrDataQuery"), [] { return new frmPsgrDataQuery; });
}

} // namespace trips_yard
