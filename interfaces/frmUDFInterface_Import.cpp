// Data Export Definition, the import page: a client's fixed-position record types and
// their fields, each field cut from the sample record and tested against its type while
// it is edited.

#include "interfaces/frmUDFInterface.h"

#include "controls/Controls.h"
#include "framework/DatabaseAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/LookupDrivers.h"
#include "framework/Grid.h"
#include "framework/LoginClass.h"
#include "framework/MasterLookups.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "interfaces/ProcedureInterface.h"
#include "platform/UiServices.h"

#include <cmath>

using namespace controls;
using framework::callText;

namespace {

// These two codes go first in each interface_fixed_position_get call and choose what comes back: a
// client's record types, or the fields of one record type.
const QString kRecordTypes = QStringLiteral("ITFFIXEDM");
const QString kFields = QStringLiteral("ITFFIXEDD");

// The whole number a start or length box begins with: blanks inside the number do not
// count, halves go to the even number, no number reads 0.
long positionOf(const QString& text)
{
    // Val stops at the first character that cannot belong to a number, so "12abc" reads 12 and
    // "abc" reads 0. The rounding makes "2.5" a 2 and "3.5" a 4.
    return long(vb::Round(vb::Val(text)));
}

} // namespace

void frmUDFInterface::Load_Record_Types()
{
    // The empty last argument asks for the client's whole list; grdImport_Click makes the same
    // call with an id to get a single record type.
    Load_Grid(*grdImport, callText(QStringLiteral("interface_fixed_position_get "), {kRecordTypes, cboClient->Text(), QString()}));
}

void frmUDFInterface::Load_Fields()
{
    Load_Grid(*grdImportData,
              callText(QStringLiteral("interface_fixed_position_get "), {kFields, cboClient->Text(), txtDataID->Text()}));
}

void frmUDFInterface::Clear_Field_Boxes()
{
    for (TextBox* box : {txtFieldID, txtFieldName, txtFieldType, txtStart, txtWidth, txtFieldFlag, txtFieldValue})
        box->setText(QString());
}

void frmUDFInterface::Clear_Import()
{
    // One row is left in each grid, the heading row; the click handlers take a grid without data
    // rows as nothing to select.
    grdImport->setRows(1);
    grdImportData->setRows(1);
    for (TextBox* box : {txtDataID, txtDataName, txtDataPos, txtDataLen, txtDataString})
        box->setText(QString());
    Clear_Field_Boxes();
}

void frmUDFInterface::cboClient_Change()
{
    // Marks the client text as typed, so that the next drop-down searches for it.
    // cboClient_DropDown takes the mark off again.
    clientEdited_ = true;
}

void frmUDFInterface::cboClient_DropDown()
{
    framework::lookup::closeListAfterLookUp(cboClient);
    Clear_Import();
    QString search;
    // Only text edited since the last drop-down narrows the look-up. An unchanged client opens it
    // with an empty search, so another client can be picked without first emptying the box.
    if (clientEdited_) {
        search = cboClient->Text();
        clientEdited_ = false;
    }
    Client_Help(cboClient, search, QStringLiteral("CODE"), nullptr, false);
    // The grids were emptied before the look-up, so a blank client leaves them empty and no rows
    // of the former client stay in view.
    if (!vb::Trim(cboClient->Text()).isEmpty())
        Load_Record_Types();
}

void frmUDFInterface::grdImport_Click()
{
    Clear_Field_Boxes();
    if (dataRows(*grdImport) < 1)
        return;
    txtDataID->setText(grdImport->TextMatrix(grdImport->Row(), 0));
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(
        callText(QStringLiteral("interface_fixed_position_get "), {kRecordTypes, cboClient->Text(), txtDataID->Text()}));
    if (!rs || rs->Eof())
        return;
    txtDataName->setText(rs->Text(QStringLiteral("data_name")));
    // The sample must be in its box before a field is chosen, because txtStartOrWidth_Change cuts
    // the field's value from this box and not from the database.
    txtDataString->setText(rs->Text(QStringLiteral("data_string")));
    txtDataPos->setText(rs->Text(QStringLiteral("data_id_start")));
    txtDataLen->setText(rs->Text(QStringLiteral("value_len")));
    rs->Close();
    if (!txtDataID->Text().isEmpty())
        Load_Fields();
}

void frmUDFInterface::grdImportData_Click()
{
    if (dataRows(*grdImportData) < 1)
        return;
    // Column 2 of the field grid holds the field's id, which becomes the fourth argument and
    // narrows the call to that one field.
    txtFieldID->setText(grdImportData->TextMatrix(grdImportData->Row(), 2));
    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(callText(QStringLiteral("interface_fixed_position_get "),
                            {kFields, cboClient->Text(), txtDataID->Text(), txtFieldID->Text()}));
    if (!rs || rs->Eof())
        return;
    txtFieldName->setText(rs->Text(QStringLiteral("Field_Name")));
    txtFieldType->setText(rs->Text(QStringLiteral("field_type")));
    txtStart->setText(rs->Text(QStringLiteral("start_pos")));
    txtWidth->setText(rs->Text(QStringLiteral("value_len")));
    txtFieldFlag->setText(rs->Text(QStringLiteral("field_flag")));
    rs->Close();
    // Called once start and width both hold the new field's numbers, so the value shown belongs to
    // this field.
    txtStartOrWidth_Change();
}

void frmUDFInterface::txtStartOrWidth_Change()
{
    // Emptied first, so a start or width that is missing, zero, negative or beyond the sample
    // leaves no value, and txtStartOrWidth_LostFocus then has nothing to test.
    txtFieldValue->setText(QString());
    const long start = positionOf(txtStart->Text());
    const long length = positionOf(txtWidth->Text());
    const QString sample = txtDataString->Text();
    // With a sample of 10 characters, start 8 and length 3 end at 8 + 3 - 1 = 10 and are accepted;
    // length 4 would end at 11 and shows nothing. Start counts from 1 and mid from 0, hence start
    // - 1.
    const long size = long(sample.size());
    // A field may end on the sample's last character (start + length - 1 = size).
    if (size > 0 && start > 0 && length > 0 && start + length - 1 <= size)
        txtFieldValue->setText(sample.mid(start - 1, length));
}

void frmUDFInterface::txtStartOrWidth_LostFocus()
{
    const QString value = txtFieldValue->Text();
    if (value.isEmpty())
        return;
    // Only the first letter of the type counts, in upper case: D is tested as a date, N as a
    // number, and other types pass untested. The message changes nothing in the boxes.
    const QString kind = vb::Left(txtFieldType->Text(), 1);
    if (kind == u"D" && !vb::IsDate(value))
        Show_Message(QStringLiteral("Specified data is not of DATE type)"), QString(), platform::vbCritical);
    else if (kind == u"N" && !vb::IsNumeric(value))
        Show_Message(QStringLiteral("Specified data is not of NUMERIC type"), QString(), platform::vbCritical);
}

void frmUDFInterface::Save_Import()
{
    if (vb::Trim(txtFieldID->Text()).isEmpty())
        return;
    // Arguments go by position, so their order must stay as the procedure expects it. Start and
    // width of the field are sent as numbers (N), while the record type's own position and length
    // go as text (C).
    auto C = [](const QString& text) { return Sql_Value(text, QStringLiteral("C")); };
    const QString call = QStringLiteral("interface_fixed_position_update ") + C(g_oLogin->User_ID()) + QStringLiteral(", ")
                         + C(cboClient->Text()) + QStringLiteral(", ") + C(txtDataPos->Text()) + QStringLiteral(", ")
                         + C(txtDataLen->Text()) + QStringLiteral(", ") + C(txtDataID->Text()) + QStringLiteral(", ")
                         + C(txtDataName->Text()) + QStringLiteral(", ") + C(txtDataString->Text())
                         + QStringLiteral(", ") + C(txtFieldID->Text()) + QStringLiteral(", ") + C(txtFieldName->Text())
                         + QStringLiteral(", ") + C(txtFieldType->Text()) + QStringLiteral(", ")
                         + Sql_Value(txtStart->Text(), QStringLiteral("N")) + QStringLiteral(", ")
                         + Sql_Value(txtWidth->Text(), QStringLiteral("N")) + QStringLiteral(", ")
                         + C(txtFieldFlag->Text()) + QStringLiteral(", ") + C(QStringLiteral("Y"));
    // One call carries the record type's details together with the field's, so a changed name or
    // sample is sent only along with a field. The field grid is then read again to show what was
    // stored.
    Execute_Update(call, true);
    Load_Fields();
}
