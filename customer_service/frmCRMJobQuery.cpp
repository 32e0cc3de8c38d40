#include "customer_service/frmCRMJobQuery.h"

#include "controls/Controls.h"
#include "controls/Declare.h"
#include "customer_service/CRMShared.h"
#include "framework/DatabaseAccess.h"
#include "framework/FormRegistry.h"
#include "framework/OnlineHelp.h"
#include "framework/ReportTemplates.h"
#include "framework/ToolBar.h"
#include "framework/ScreenLife.h"
#include "framework/VbRuntime.h"
#include "platform/Database.h"

using namespace controls;
using crm::C;
using crm::setTextOf;

namespace {

const QString kSeparator = QStringLiteral(" | ");

struct DetailBox {
    const char* box;
    const char* caption;
    const char* column; // nullptr: built by the window (the address line)
};

// The boxes in two columns of the frame, in this order.
constexpr DetailBox kBoxes[] = {
    {"txtAppointmentDate", "Appointment Date", "appt_date"},
    {"txtAppointmentFrom", "Appointment From", "appt_time_slot"},
    {"txtBrand", "Brand", "Brand"},
    {"txtModel", "Model", "item_no"},
    {"txtTechnician", "Assigned Technician", "tech_assign_1"},
    {"txtComplaint", "Complaint", "symptom"},
    {"txtConsumer", "Consumer", "cust_name"},
    {"txtAddress1", "Address", nullptr},
    {"txtAddress2", "", "Building"},
    {"txtCountry", "Country", "Country"},
    {"txtPostCode", "Postal Code", "post_code"},
    {"txtDistrict", "District", "district"},
    {"txtHomePhone", "Home Phone", "home_phone"},
    {"txtOfficePhone", "Office Phone", "office_phone"},
    {"txtMobilePhone", "Mobile Phone", "mobile_phone"},
};

} // namespace

frmCRMJobQuery::frmCRMJobQuery() : Screen(QStringLiteral("frmCRMJobQuery"), 9600, 4200)
{
    setCaption(QStringLiteral("Job Detail"));
    setupTakeCaption_ = false;
    const QString frame = QStringLiteral("fraJob");
    QList<ControlDecl> decls = {{Kind::Frame, frame, "", 120, 60, 9360, 4020}};
    // The appointment, product and consumer on the left; the address and phones together
    // on the right.
    const int leftColumn = 7;
    for (int i = 0; i < int(std::size(kBoxes)); ++i) {
        const int column = i < leftColumn ? 0 : 1;
        const double left = 120 + column * 4620;
        const double top = 300 + (i - column * leftColumn) * 450;
        const QString name = QString::fromLatin1(kBoxes[i].box);
        decls.append({Kind::Label, QStringLiteral("lbl") + name.mid(3), QString::fromLatin1(kBoxes[i].caption), left,
                      top + 30, 1800, 255, frame});
        decls.append({Kind::TextBox, name, "", left + 1860, top, 2640, 315, frame, -1, Locked});
    }
    declareControls(this, decls);
    fraJob = ctl<Frame>(this, "fraJob");
}

frmCRMJobQuery::~frmCRMJobQuery() = default;

// The window stands in the lower right corner of the main window's area: centred, it
// would cover the middle of the board, whose cells the user goes on clicking.
void frmCRMJobQuery::loadScreen()
{
    const QSizeF area = framework::mainClientSize();
    if (area.width() > 0 && area.height() > 0)
        Move(std::max(0.0, area.width() - Width()), std::max(0.0, area.height() - Height()));
}

void frmCRMJobQuery::Form_Activate()
{
    Set_Tool_Bar(Name(), Caption(), QString());
    Log_Screen_Access(Caption(), LoadTimeText(), QString());
    QString caption;
    if (QWidget* board = forms::findOpenForm(QStringLiteral("frmCRMSlotQuery")))
        caption = crm::textOf(board, "txtJobNo");
    fraJob->setCaption(caption);
    ZOrder(framework::vbBringToFront);
    Load_Job_Detail();
}

void frmCRMJobQuery::Form_Unload(bool& Cancel)
{
    Close_Report_Window();
    Screen::Form_Unload(Cancel);
}

void frmCRMJobQuery::cmdHelp()
{
    Show_Online_Help(Name());
}

void frmCRMJobQuery::Load_Job_Detail()
{
    const QString caption = fraJob->Caption();
    if (caption.isEmpty())
        return;
    const int split = caption.indexOf(kSeparator);
    const QString client = split < 0 ? caption : caption.left(split);
    const QString jobNo = split < 0 ? QString() : caption.mid(split + kSeparator.size());
    if (vb::Trim(jobNo).isEmpty())
        return;
    auto rs = ExecuteSQL(QStringLiteral("crm_job_get ") + C(client) + QStringLiteral(", ") + C(jobNo));
    if (!rs)
        return;
    // The server answers the jobs whose number begins with the one asked; the detail is
    // the job of exactly that number.
    for (; !rs->Eof(); rs->MoveNext())
        if (rs->Text(QStringLiteral("job_no")).compare(vb::Trim(jobNo), Qt::CaseInsensitive) == 0)
            break;
    if (rs->Eof())
        return;
    for (const DetailBox& box : kBoxes)
        if (box.column)
            setTextOf(this, box.box, crm::fieldText(*rs, QString::fromLatin1(box.column)));
    setTextOf(this, "txtAddress1",
              rs->Text(QStringLiteral("block_no")) + u' ' + rs->Text(QStringLiteral("Street")) + u' '
                  + rs->Text(QStringLiteral("unit_no")));
}
