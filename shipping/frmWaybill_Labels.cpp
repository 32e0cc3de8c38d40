// The courier label files of the waybill screen ("Export Data"): one file per due package
// (grid column 5 blank), holding the rows of the carrier's own label procedure, in the
// client's export folder. The carrier's procedure is sent only when it is a plain name the
// server knows; each file name is one path component in the folder; a package without a
// waybill id is reported and passed over, and an id written once in a run is not written
// over by a second package of the same id.

#include "shipping/frmWaybill.h"

#include "controls/FlexGrid.h"
#include "controls/StatusBar.h"
#include "controls/TextBox.h"
#include "framework/ClientParameters.h"
#include "framework/DatabaseAccess.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "framework/Messages.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "interfaces/ProcedureInterface.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"
#include "shipping/SqlArgs.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>

namespace shipping {

namespace {

const QString kInterfaceGroup = QStringLiteral("CLIENT_INTERFACE");

void showProgress(const QString& text)
{
    if (controls::StatusBar* bar = mainStatusBar())
        if (controls::Panel* panel = bar->Panels().Item(2))
            panel->setText(text);
}

// The carrier's label procedure ("entity_master_get"), empty for a blank carrier.
QString Get_Waybill_Procedure(const QString& carrier)
{
    if (vb::Trim(carrier).isEmpty())
        return QString();
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(QStringLiteral("entity_master_get ") + C(carrier));
    if (!rs || rs->Eof())
        return QString();
    return vb::Trim(rs->Text(QStringLiteral("waybill_procedure")));
}

bool isPlainIdentifier(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

} // namespace

QString frmWaybill::labelFileName(const QString& salesOrder, const QString& waybillId, const QString& extension)
{
    const QString ext = vb::Trim(extension).isEmpty() ? QStringLiteral("csv") : vb::Trim(extension);
    return platform::safeFileName(QStringLiteral("OU") + salesOrder + waybillId + QStringLiteral(".") + ext);
}

void frmWaybill::cmdCourierInterface_Click()
{
    Enable_Screen(this, false);
    const auto restore = qScopeGuard([this] {
        showProgress(Caption());
        Enable_Screen(this, true);
    });
    if (grdPacking_->Rows() <= 1)
        return;
    const QString folder = Get_Client_Parameter(client(), QString(), kInterfaceGroup, QStringLiteral("FTP_EXPORT"));
    const QString procedure = Get_Waybill_Procedure(carrier());
    if (procedure.isEmpty()) {
        Show_Message(QStringLiteral("Stored procedure to generate interface package not specified."), QString(),
                     platform::vbCritical);
        return;
    }
    // A name from the carrier's record goes to the server as a call only when it is a
    // plain procedure name the server knows.
    if (!isPlainIdentifier(procedure) || !Validate_Procedure(procedure)) {
        Show_Message(QStringLiteral("Defined stored procedure invalid."), procedure, platform::vbCritical);
        return;
    }
    const QString extension = Get_Client_Parameter(client(), QString(), kInterfaceGroup, QStringLiteral("EXPORT_FILE_EXT"));
    const QString base = procedure + QStringLiteral(" ")
                         + QStringList{C(g_oLogin->User_ID()), C(client()), C(salesOrder()), C(deliveryOrder())}.join(
                             QStringLiteral(", "));
    const QString progress = Translate(QStringLiteral("Generating inteface file. Please wait..."));
    QStringList withoutId;
    QStringList repeated;
    QSet<QString> written;
    for (int row = 1; row < grdPacking_->Rows(); ++row) {
        const QString id = grdPacking_->TextArray(row * grdPacking_->Cols() + 1);
        showProgress(progress + QString::number(row));
        if (vb::Trim(id).isEmpty()) {
            withoutId << grdPacking_->TextArray(row * grdPacking_->Cols());
            continue;
        }
        if (!vb::Trim(grdPacking_->TextArray(row * grdPacking_->Cols() + 5)).isEmpty())
            continue;
        QString file = labelFileName(salesOrder(), id, extension);
        if (written.contains(file.toUpper())) {
            repeated << vb::Trim(id);
            continue;
        }
        written.insert(file.toUpper());
        if (!ExportGeneric(base + QStringLiteral(", ") + C(id), file, false, folder, QString(),
                                       QStringLiteral("frmWaybill")))
            Show_Message(QStringLiteral("Error generating GLS Label File"), file, platform::vbCritical);
    }
    if (!withoutId.isEmpty())
        Show_Message(QStringLiteral("Packages without a Waybill ID were not exported."),
                     QStringLiteral("Waybill No ") + withoutId.join(QStringLiteral(", ")), platform::vbExclamation);
    if (!repeated.isEmpty())
        Show_Message(QStringLiteral("Waybill ID used by more than one package: its label file was written once."),
                     repeated.join(QStringLiteral(", ")), platform::vbExclamation);
    Load_Packing_Grid();
}

} // namespace shipping
