// Procedures of the main window: the server's clock for the sign-on's time check. The
// demo installation's Malay dictionary gets the main window's own captions.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/procedures/Procedures.h"

namespace server::procedures {

namespace {

// get_server_datetime (kind): the server's current time as `server_datetime`: in
// universal time for "UTC" (any letter case), otherwise the server's local time. The
// value is a plain date and time, as a server's datetime column carries it.
void get_server_datetime(Context& ctx, const Args& args)
{
    const QDateTime local = ctx.now();
    const bool utc = args.text(0).trimmed().compare(QLatin1String("UTC"), Qt::CaseInsensitive) == 0;
    const QDateTime value = utc ? local.toUTC() : local;
    ctx.answerRow({{QStringLiteral("server_datetime"), QDateTime(value.date(), value.time())}});
}

// The demo installation: the Malay dictionary of the main window's own captions.
void demoMainWindow(Context& ctx, const InstallationOptions&)
{
    ctx.exec("INSERT INTO language (language, description, font_name, char_set, font_size,"
             " font_height, dbcs_flag) VALUES ('MALAY', 'Bahasa Melayu', 'Tahoma', 0, 8, 315, 'N') ON CONFLICT DO NOTHING");
    const char* labels[][2] = {
        {"System", "Sistem"},
        {"Favorites", "Kegemaran"},
        {"Inquiry", "Pertanyaan"},
        {"Operations", "Operasi"},
        {"Import / Export", "Import / Eksport"},
        {"Stock Management", "Pengurusan Stok"},
        {"Services Billing", "Bil Perkhidmatan"},
        {"Reports", "Laporan"},
        {"Basic Accounting", "Perakaunan Asas"},
        {"Customer Service", "Khidmat Pelanggan"},
        {"Remote Warehouse", "Gudang Luar"},
        {"Passenger Control", "Kawalan Penumpang"},
        {"Administration", "Pentadbiran"},
        {"Development", "Pembangunan"},
        {"Menu Options", "Pilihan Menu"},
        {"Current:", "Semasa:"},
        {"Database:", "Pangkalan Data:"},
        {"Workstation and Server Dates not synchronised.", "Tarikh stesen kerja dan pelayan tidak sepadan."},
        {"Contact System Administrator for assistance.", "Hubungi Pentadbir Sistem untuk bantuan."},
    };
    for (const auto& label : labels)
        ctx.exec("INSERT INTO field_label (language, org_name, ud_name) VALUES ('MALAY', ?1, ?2) ON CONFLICT DO NOTHING",
                 {QString::fromUtf8(label[0]), QString::fromUtf8(label[1])});
}

} // namespace

void registerMainWindow()
{
    registerProcedure(QStringLiteral("get_server_datetime"), get_server_datetime, Access::Read, signedOn());
    registerInitStep(QStringLiteral("main window"), demoMainWindow);
}

} // namespace server::procedures
