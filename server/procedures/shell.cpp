// Statements and procedures of the start-up and the sign-on: the check connection's
// date query and configuration rows, the sign-on check, the post-login check, the
// caption dictionary and the default administrators of a first installation; and the
// demo installation's configuration and second language.

#include "server/Installation.h"
#include "server/Procedure.h"
#include "server/Sessions.h"
#include "server/procedures/Procedures.h"
#include "server/procedures/Accounts.h"
#include "server/procedures/SignOn.h"
#include "server/procedures/SignOnFailures.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <functional>

namespace server::procedures {

namespace {

const QString kDefaultAdminGroup = QStringLiteral("Default Admin");
// The level of the group the default administrators are made in.
constexpr int kFirstInstallationLevel = 50;

// Installation settings of a first installation, cleared once its default
// administrators exist.
const QString kFirstUser = QStringLiteral("first_install_user");
const QString kFirstCipher = QStringLiteral("first_install_cipher");
const QString kFirstKey = QStringLiteral("first_install_key");
const QString kPendingMainUid = QStringLiteral("pending_main_uid");
const QString kPendingMainHash = QStringLiteral("pending_main_hash");
const QString kPasswordRounds = QStringLiteral("password_rounds");

QString setting(Context& ctx, const QString& name)
{
    return ctx.scalar("SELECT value FROM installation WHERE setting = ?1", {name}).toString();
}

void setSetting(Context& ctx, const QString& name, const QVariant& value)
{
    ctx.exec("INSERT INTO installation (setting, value) VALUES (?1, ?2)"
             " ON CONFLICT (setting) DO UPDATE SET value = excluded.value",
             {name, value});
}

void clearSetting(Context& ctx, const QString& name)
{
    ctx.exec("DELETE FROM installation WHERE setting = ?1", {name});
}

// The rounds of the password hashes this installation stores.
int storedRounds(Db& db)
{
    bool ok = false;
    const int rounds = installationSetting(db, kPasswordRounds).toInt(&ok);
    return ok && rounds > 0 ? rounds : kDefaultPasswordIterations;
}

int passwordRounds(Context& ctx)
{
    return storedRounds(ctx.db());
}

QString serverDateText(Context& ctx)
{
    return QLocale::c().toString(ctx.now().date(), QStringLiteral("dd MMM yyyy"));
}

// The check connection's date query: the server's date as "01 Jun 2014".
void server_date(Context& ctx, const Args&)
{
    ctx.answerRow({{QStringLiteral("server_date"), serverDateText(ctx)}});
}

// about_system: every configuration entry (code, description, value), before anybody
// signs on; the value of an entry holding a password is masked.
void about_system(Context& ctx, const Args&)
{
    platform::ResultTable rows = ctx.query("SELECT cfg_code AS Cfg_Code, cfg_description, cfg_value FROM system_config"
                                           " ORDER BY cfg_code");
    for (QVariantList& row : rows.rows)
        row[2] = shownConfigValue(row.value(0).toString(), row.value(2));
    ctx.answer(rows);
}

// The sign-on answer: the status row, the columns the sign-on reads, and the token of
// the session a good sign-on opened (`session_token`; NULL otherwise).
void answerSignOn(Context& ctx, int status, const QString& message, const QVariant& group = QVariant(),
                  const QVariant& access = QVariant(), const QString& token = QString())
{
    ctx.answerStatus(status, message, QString(),
                     {{QStringLiteral("Today"), serverDateText(ctx)},
                      {QStringLiteral("Cipher"), QString()},
                      {QStringLiteral("User_Group"), group},
                      {QStringLiteral("Access"), access},
                      {QStringLiteral("session_token"), token.isEmpty() ? QVariant() : QVariant(token)}});
}

void recordSession(Context& ctx, const QString& user, const QString& module, const QString& station,
                   const QString& release)
{
    ctx.exec("INSERT INTO user_session (user_id, module_code, status, login_time, logout_time, station,"
             " program_release) VALUES (?1, ?2, 'IN', ?3, NULL, ?4, ?5)"
             " ON CONFLICT (user_id, module_code) DO UPDATE SET status = 'IN', login_time = excluded.login_time,"
             " logout_time = NULL, station = excluded.station, program_release = excluded.program_release",
             {user, module, ctx.now(), station, release});
}

// login_checks (user, password cipher, module, mode, station, release): the sign-on
// check. 100 while the installation has no user with a password (first installation);
// 0 or 1 (the password must be changed) for a good sign-on, which is recorded as the
// user's session and opens a session at the server (its token in `session_token`); -1
// for a wrong user ID or password (counted by the client); -100 for a user or group
// that is not active, and for a user without "Allow Concurrent Login" who is signed on
// at another workstation (not counted). Only salted hashes are compared. The station
// argument is the caller's word: it is recorded, and decides nothing.
void login_checks(Context& ctx, const Args& args)
{
    const QString typed = args.text(0).trimmed();
    const QString cipher = args.text(1);
    const QString module = args.text(2).trimmed().left(kUserIdWidth);
    const QString station = signOnStation(args.text(4));
    const QString release = args.text(5).trimmed().left(kUserIdWidth);
    const QString refused = QStringLiteral("Invalid User ID or Password.");
    const SignOnSubjects subjects = signOnSubjects(ctx, typed, station);
    const QString& user = subjects.user;
    auto failed = [&](bool paused) { logSignOnFailure({QStringLiteral("sign-on"), typed, subjects.source, station, paused}); };
    if (user.isEmpty() || cipher.isEmpty()) {
        failed(false);
        answerSignOn(ctx, -1, refused);
        return;
    }

    const bool firstInstallation =
        ctx.scalar("SELECT count(*) FROM app_user WHERE coalesce(password_hash, '') <> ''").toLongLong() == 0;
    if (firstInstallation) {
        const int rounds = passwordRounds(ctx);
        setSetting(ctx, kFirstUser, user);
        setSetting(ctx, kFirstCipher, hashPassword(cipher, rounds));
        clearSetting(ctx, kFirstKey);
        recordSession(ctx, user, module, station, release);
        // The first administrator acts through the configuration screen and creates the
        // default administrators in this session. It holds no workstation: the sign-on
        // asked for next is not refused for it.
        const QString token =
            openSession(ctx.db(), Session{user, kDefaultAdminGroup, kFirstInstallationLevel, station, module, {}},
                        ctx.now());
        answerSignOn(ctx, 100, QStringLiteral("First installation: the system configuration comes next."), QVariant(),
                     QVariant(), token);
        return;
    }

    // During a pause the try costs one look at the pauses: no lock, no write, no hash.
    // Known and unknown user IDs are paused and answered alike, so nothing tells which
    // exist. Otherwise the pauses and the user's row are locked until the call ends, and
    // exactly one password hash is worked out whatever the user ID.
    if (signOnPaused(ctx, subjects) || signOnPaused(ctx, subjects, true)) {
        failed(true);
        answerSignOn(ctx, -1, signOnPauseMessage());
        return;
    }
    // A user ID longer than any user's is nobody's, though counted under its first characters.
    const platform::ResultTable rows =
        ctx.query("SELECT password_hash, status, change_password, user_group, allow_concurrency FROM app_user"
                  " WHERE user_id = ?1"
                      + ctx.forUpdate(),
                  {typed.size() > kUserIdWidth ? QString() : user});
    const QString hash = rows.rows.isEmpty() ? QString() : rows.rows.first().value(0).toString();
    if (hash.isEmpty())
        spendPasswordWork(cipher, passwordRounds(ctx));
    if (hash.isEmpty() || !verifyUserCipher(ctx, user, cipher, hash)) {
        countSignOnFailure(ctx, subjects);
        failed(false);
        answerSignOn(ctx, -1, refused);
        return;
    }
    const QVariantList& row = rows.rows.first();
    const QString group = row.value(3).toString();
    const platform::ResultTable groups =
        ctx.query("SELECT access_level, status FROM user_group WHERE user_group = ?1", {group});
    const QVariantList groupRow = groups.rows.isEmpty() ? QVariantList() : groups.rows.first();
    if (row.value(1).toString() != u"ACTIVE") {
        answerSignOn(ctx, -100,
                     QStringLiteral("User ID %1 is not active. Please contact the system administrator.").arg(user));
        return;
    }
    if (group.isEmpty() || groupRow.value(1).toString() != u"ACTIVE") {
        answerSignOn(ctx, -100,
                     QStringLiteral("The user group of %1 is not active. Please contact the system administrator.")
                         .arg(user));
        return;
    }
    const AccountRuling account = accountSignOnRuling(ctx, user);
    if (account.status < 0) {
        answerSignOn(ctx, account.status, account.message);
        return;
    }

    // A user whose profile does not allow concurrent sign-on holds sessions at one
    // workstation only (its programs side by side): a sign-on at another waits until
    // those end (Log Out) or expire. The workstation is the one the server sees, and the
    // answer names none.
    const QString workstation = workstationIdentity(ctx.caller());
    const bool concurrent = row.value(4).toString().trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
    if (!concurrent && sessionElsewhere(ctx.db(), user, workstation, ctx.now())) {
        answerSignOn(ctx, -100,
                     QStringLiteral("User ID %1 is signed on at another workstation and may not sign on twice. Log "
                                    "out there first, or wait until that session ends (after %2 idle minutes).")
                         .arg(user)
                         .arg(sessionIdleMinutes(ctx.db())));
        return;
    }

    clearSignOnFailures(ctx, subjects);
    ctx.exec("UPDATE app_user SET last_login_at = ?1 WHERE user_id = ?2", {ctx.now(), user});
    recordSession(ctx, user, module, station, release);
    const int level = int(groupRow.value(0).toLongLong());
    const QString token =
        openSession(ctx.db(), Session{user, group, level, station, module, {}}, ctx.now(), workstation, !concurrent);
    const bool changePassword = row.value(2).toString() == u"Y" || account.mustChangePassword;
    // The session itself knows: it changes the password and signs off, nothing more,
    // whatever program holds its token.
    if (changePassword)
        ctx.exec("UPDATE server_session SET must_change = 'Y' WHERE token_hash = ?1", {sessionTokenDigest(token)});
    answerSignOn(ctx, changePassword ? 1 : 0,
                 changePassword ? QStringLiteral("Your password must be changed.") : QStringLiteral("Login successful."),
                 group, level, token);
}

// user_signon_failures_get (user): for the administrator, the failed sign-ons of the
// users (one user, or every user for NULL), counted across workstations: user_id,
// failed_attempts, last_failed_at, next_try_at (NULL when the next try need not wait)
// and station (the one the last failure named). Only user IDs that exist: a password typed into the user ID box by
// mistake is never shown.
void user_signon_failures_get(Context& ctx, const Args& args)
{
    const QString user = args.text(0).trimmed();
    platform::ResultTable rows = ctx.query(
        "SELECT u.user_id, f.failures AS failed_attempts, f.last_failed_at, f.last_station FROM sign_on_pause f"
        " JOIN app_user u ON u.user_id = f.subject WHERE f.pause_kind = 'U' AND (?1 IS NULL OR f.subject = ?1)"
        " AND f.failures > 0 ORDER BY u.user_id",
        {user.isEmpty() ? QVariant() : QVariant(user)});
    platform::ResultTable answer;
    answer.columns = {QStringLiteral("user_id"), QStringLiteral("failed_attempts"), QStringLiteral("last_failed_at"),
                      QStringLiteral("next_try_at"), QStringLiteral("station")};
    for (const QVariantList& row : rows.rows) {
        const QDateTime next = nextSignOnTryAt(row.value(1).toLongLong(), row.value(2).toDateTime());
        answer.rows.append({row.value(0), row.value(1), row.value(2),
                            next.isValid() && ctx.now() < next ? QVariant(next) : QVariant(), row.value(3)});
    }
    ctx.answer(answer);
}

// check_login (user): the check after a good sign-on: status 0 with a welcome for an
// active user signed on by login_checks; -1 otherwise.
void check_login(Context& ctx, const Args& args)
{
    const QString user = args.text(0).trimmed();
    const platform::ResultTable users =
        ctx.query("SELECT coalesce(user_name, user_id) FROM app_user WHERE user_id = ?1 AND status = 'ACTIVE'", {user});
    if (users.rows.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("User ID %1 is not an active user.").arg(user),
                         QStringLiteral("Please contact the system administrator."));
        return;
    }
    // The column itself, not an aggregate of it, so that it reads as a time on both engines.
    const QVariant since = ctx.scalar("SELECT login_time FROM user_session WHERE user_id = ?1 AND status = 'IN'"
                                      " ORDER BY login_time DESC LIMIT 1",
                                      {user});
    if (since.isNull()) {
        ctx.answerStatus(-1, QStringLiteral("User ID %1 has not signed on.").arg(user),
                         QStringLiteral("Please sign on again."));
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Welcome, %1.").arg(users.rows.first().value(0).toString()),
                     QStringLiteral("Signed on at %1.")
                         .arg(QLocale::c().toString(since.toDateTime(), QStringLiteral("dd MMM yyyy HH:mm:ss"))));
}

// get_field_label (language [, caption [, flag]]): the caption dictionary of a
// language (org_name, ud_name); with a caption only that caption's row.
void get_field_label(Context& ctx, const Args& args)
{
    const QString language = args.text(0).trimmed();
    const QString caption = args.text(1);
    if (!caption.isEmpty()) {
        ctx.answerQuery("SELECT org_name, ud_name FROM field_label WHERE language = ?1 AND org_name = ?2",
                        {language, caption});
        return;
    }
    ctx.answerQuery("SELECT org_name, ud_name FROM field_label WHERE language = ?1 ORDER BY org_name",
                    {language});
}

void createAdministrator(Context& ctx, const QString& user, const QString& cipher, const QString& maker, int rounds)
{
    ctx.exec("INSERT INTO user_group (user_group, description, access_level)"
             " VALUES (?1, 'Default Administrators', ?2) ON CONFLICT DO NOTHING",
             {kDefaultAdminGroup, kFirstInstallationLevel});
    ctx.exec("INSERT INTO user_group_menu (user_group, menu_key) VALUES (?1, '*') ON CONFLICT DO NOTHING", {kDefaultAdminGroup});
    ctx.exec("INSERT INTO language (language, description, font_name, char_set, font_size)"
             " VALUES ('TORVEKA', 'Base language', 'Tahoma', 0, 8) ON CONFLICT DO NOTHING");
    const QString hash = hashPassword(cipher, rounds);
    const QDateTime now = ctx.now();
    if (ctx.exec("UPDATE app_user SET password_hash = ?2, password_changed_at = ?3, status = 'ACTIVE',"
                 " user_group = ?4 WHERE user_id = ?1",
                 {user, hash, now, kDefaultAdminGroup})
        == 0) {
        ctx.exec("INSERT INTO app_user (user_id, user_name, user_group, language, password_hash,"
                 " password_changed_at, created_at, created_by) VALUES (?1, ?1, ?2, 'TORVEKA', ?3, ?4, ?4, ?5)",
                 {user, kDefaultAdminGroup, hash, now, maker});
    }
}

// default_administrators (user, password cipher, key cipher, number, maker): the two
// administrators of a first installation. The first call must come from the user whose
// sign-on found the installation new (same password cipher); the second (CHECKER) must
// carry the same key cipher as the first. Afterwards the installation is no longer new
// and the main account takes its own password.
void default_administrators(Context& ctx, const Args& args)
{
    const QString user = args.text(0).trimmed();
    const QString cipher = args.text(1);
    const QString key = args.text(2);
    const QString maker = args.text(4).trimmed();
    const int rounds = passwordRounds(ctx);
    if (user.isEmpty() || cipher.isEmpty() || key.isEmpty()) {
        ctx.answerStatus(-1, QStringLiteral("User ID and password are required."));
        return;
    }
    const QString firstUser = setting(ctx, kFirstUser);
    const QString firstCipher = setting(ctx, kFirstCipher);
    const QString firstKey = setting(ctx, kFirstKey);

    if (!firstUser.isEmpty() && user.compare(firstUser, Qt::CaseInsensitive) == 0 && !firstCipher.isEmpty()
        && verifyPassword(cipher, firstCipher)) {
        createAdministrator(ctx, user, cipher, maker, rounds);
        setSetting(ctx, kFirstKey, hashPassword(key, rounds));
        const QString mainUid = setting(ctx, kPendingMainUid);
        const QString mainHash = setting(ctx, kPendingMainHash);
        if (!mainUid.isEmpty() && !mainHash.isEmpty()) {
            ctx.db().storeAccount(mainUid, mainHash);
            clearSetting(ctx, kPendingMainUid);
            clearSetting(ctx, kPendingMainHash);
        }
        ctx.answerStatus(0, QStringLiteral("Administrator %1 created.").arg(user));
        return;
    }
    if (!firstKey.isEmpty() && verifyPassword(key, firstKey)) {
        createAdministrator(ctx, user, cipher, maker, rounds);
        for (const QString& name : {kFirstUser, kFirstCipher, kFirstKey})
            clearSetting(ctx, name);
        ctx.answerStatus(0, QStringLiteral("Administrator %1 created.").arg(user));
        return;
    }
    ctx.answerStatus(-1, QStringLiteral("Default administrators are created only on a first installation."));
}

// A cipher text as the client makes it: 32 hexadecimal digits.
bool isCipherText(const QString& text)
{
    if (text.size() != 32)
        return false;
    for (QChar c : text)
        if (!c.isDigit() && !(c.toUpper() >= u'A' && c.toUpper() <= u'F'))
            return false;
    return true;
}

// change_password (user, first cipher, second cipher, reset flag, maker): the one way a
// password changes, for the user's own change ("N", made by the user himself) and an
// administrator's reset ("Y", under the account rules; the user changes it at the next
// sign-on, and his sessions end). Only the salted hash of the first cipher, the form the
// sign-on sends, is kept; failed sign-ons with the old password count no more.
void change_password(Context& ctx, const Args& args)
{
    const QString user = args.text(0).trimmed();
    const QString cipher = args.text(1);
    const bool reset = args.text(3).trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
    const QString maker = args.text(4).trimmed();
    if (user.isEmpty() || ctx.scalar("SELECT COUNT(*) FROM app_user WHERE user_id = ?1", {user}).toLongLong() == 0) {
        ctx.answerStatus(-1, QStringLiteral("User ID %1 does not exist.").arg(user));
        return;
    }
    if (reset) {
        const QString refusal = refusalOfAccountAction(ctx, user, maker);
        if (!refusal.isEmpty()) {
            ctx.answerStatus(-1, refusal);
            return;
        }
    } else if (maker.compare(user, Qt::CaseInsensitive) != 0) {
        ctx.answerStatus(-1, QStringLiteral("A password may be changed only by its own user."));
        return;
    }
    if (!isCipherText(cipher)) {
        ctx.answerStatus(-1, QStringLiteral("The new password could not be read."));
        return;
    }
    clearAllSignOnFailures(ctx, user);
    ctx.exec("UPDATE app_user SET password_hash = ?2, password_changed_at = ?3, change_password = ?4,"
             " changed_by = ?5, changed_at = ?3 WHERE user_id = ?1",
             {user, hashPassword(cipher, passwordRounds(ctx)), ctx.now(),
              reset ? QStringLiteral("Y") : QStringLiteral("N"), maker});
    // A password someone else gave takes effect at once: whoever signed on with the old
    // one is signed off everywhere. The user's own new password frees his sessions that
    // waited for it.
    if (maker.compare(user, Qt::CaseInsensitive) != 0)
        endSessionsOfUser(ctx.db(), user);
    else
        ctx.exec("UPDATE server_session SET must_change = 'N' WHERE user_id = ?1 AND must_change = 'Y'", {user});
    if (reset)
        ctx.answerStatus(0, QStringLiteral("Password of User ID %1 has been reset.").arg(user));
    else
        ctx.answerStatus(0, QStringLiteral("Password changed."),
                         QStringLiteral("Please use the new password at your next sign-on."));
}

// authorisation_checks (authoriser, password cipher, action): a second person's approval
// on the spot. Approved (status 0) only for an active user of a supervising group (level
// 40 or above) whose password matches. Anyone else named is answered as a wrong password,
// after the same work, so the approval tells of nobody else whether he exists or what his
// password is. A wrong password counts against the asking user, across his sessions and
// programs, and against the authoriser's user ID as a failed sign-on does; the log names
// who asked.
void authorisation_checks(Context& ctx, const Args& args)
{
    const QString typed = args.text(0).trimmed();
    const QString cipher = args.text(1);
    const QString refused = QStringLiteral("Invalid Authoriser ID or Password.");
    const SignOnSubjects subjects = approvalSubjects(ctx, typed);
    const QString& authoriser = subjects.user;
    auto failed = [&](bool paused) {
        logSignOnFailure({QStringLiteral("approval"), typed, ctx.caller().source, subjects.station, paused,
                          subjects.asker});
    };
    if (authoriser.isEmpty() || cipher.isEmpty()) {
        failed(false);
        ctx.answerStatus(-1, refused);
        return;
    }
    // Known and unknown IDs are answered alike; a try during the pause costs one read.
    if (signOnPaused(ctx, subjects) || signOnPaused(ctx, subjects, true)) {
        failed(true);
        ctx.answerStatus(-1, QStringLiteral("Too many failed tries. Try again later."));
        return;
    }
    const bool approver = typed.size() <= kUserIdWidth && maySupervise(ctx, authoriser);
    const QString hash =
        approver ? ctx.scalar("SELECT password_hash FROM app_user WHERE user_id = ?1" + ctx.forUpdate(), {authoriser})
                       .toString()
                 : QString();
    if (hash.isEmpty())
        spendPasswordWork(cipher, passwordRounds(ctx));
    if (hash.isEmpty() || !verifyUserCipher(ctx, authoriser, cipher, hash)) {
        countSignOnFailure(ctx, subjects);
        failed(false);
        ctx.answerStatus(-1, refused);
        return;
    }
    ctx.answerStatus(0, QStringLiteral("Approved by %1.").arg(authoriser));
}

// The demo installation: the configuration entries the start-up and the sign-on read,
// and a second language with captions.
void demoSignOn(Context& ctx, const InstallationOptions& options)
{
    setSetting(ctx, kPasswordRounds, options.passwordIterations);

    const char* entries[][3] = {
        {"1000BITMAP", "Logo picture file", ""},
        {"ALERT PREVIEW", "Preview alerts", "N"},
        {"AUTHORISATION", "Supervisor approval (1 on)", "1"},
        {"AUTORTN_1ROW", "Look-ups return a single row at once", "Y"},
        {"BONDED PREFIX", "Prefix of bonded stock", "BND"},
        {"COLOR_CODING", "Colour coding of grids", "Y"},
        {"COMPANY", "Torveka Logistics Sdn Bhd", "TORVEKA LOGISTICS SDN BHD"},
        {"CURRENCY FORMAT", "Format of amounts", "#,##0.00"},
        {"EMAIL_METHOD", "E-mail method (SMTP or MAPI)", "SMTP"},
        {"EXCELWSTITLECOLOR", "Spreadsheet title colour", ""},
        {"GRIDROWHEIGHT", "Grid row height (twips)", "240"},
        {"INTERFACE_FILE_EXPORT_UNICODE", "Export file format", "0"},
        {"KEY FIELD", "Maximum length of key fields", "20"},
        {"MINUTE INACTIVE", "Idle minutes before the program ends", "30"},
        {"NUMERIC FORMAT", "Format of quantities", "#,##0.00"},
        {"PASSWORD LENGTH", "Least length of a password", "6"},
        {"PRINT_QUEUE_ENABLED", "Print through the server's queue", "N"},
        {"PRODUCT CFG", "Item code length", "20"},
        {"RESIZE_FORM_ENABLED", "Scale forms to the window", "N"},
        {"RESIZE_GRID_ENABLED", "Scale grids to the window", "N"},
        {"SHORT PICK", "Alert on short picks", "Y"},
        {"SHORT SUPPLIED", "Alert on short supplies", "Y"},
        {"SQL_QUERYTIMEOUT", "Query time-out (seconds)", "1800"},
        {"STRICT PASSWORD", "Strict password rules", "N"},
        {"TEXT2SPEECH", "Speak messages", "N"},
        {"USERSORELEASE", "Users release sales orders", "N"},
        {"VOLUME FORMAT", "Format of volumes", "#,##0.000"},
        {"WELCOME MESSAGE", "Welcome message after sign-on", "N"},
        {"GST PERCENT", "Goods and services tax (%)", "6"},
        {"SUPPORT_CONTACT", "Support contact", "Torveka Support Desk"},
        {"SUPPORT_NUMBER", "Support telephone", "+60 3 1234 5678"},
        {"SUPPORT_EMAIL", "Support e-mail", "support@torveka.example"},
        {"DEBUG_MODE", "Debug mode", "N"},
    };
    for (const auto& e : entries)
        ctx.exec("INSERT INTO system_config (cfg_code, cfg_description, cfg_value, changed_by, changed_at)"
                 " VALUES (?1, ?2, ?3, 'SYSTEM', ?4) ON CONFLICT DO NOTHING",
                 {QString::fromLatin1(e[0]), QString::fromLatin1(e[1]), QString::fromLatin1(e[2]), ctx.now()});

    ctx.exec("INSERT INTO language (language, description, font_name, char_set, font_size)"
             " VALUES ('MALAY', 'Bahasa Melayu', 'Tahoma', 0, 8) ON CONFLICT DO NOTHING");
    const char* captions[][2] = {
        {"Current:", "Semasa:"},
        {"Database:", "Pangkalan Data:"},
        {"System Login", "Log Masuk Sistem"},
        {"No user logged on.", "Tiada pengguna log masuk."},
        {"Login", "Log Masuk"},
        {"User ID", "ID Pengguna"},
        {"Password", "Kata Laluan"},
        {"OK", "OK"},
        {"Cancel", "Batal"},
        {"System", "Sistem"},
        {"Favorites", "Kegemaran"},
        {"Inquiry", "Pertanyaan"},
        {"Operations", "Operasi"},
        {"Reports", "Laporan"},
        {"Administration", "Pentadbiran"},
        {"Sign On", "Log Masuk"},
        {"Change Password", "Tukar Kata Laluan"},
        {"Log Out", "Log Keluar"},
        {"Exit", "Keluar"},
        {"About", "Perihal"},
        {"Client", "Pelanggan"},
        {"Warehouse", "Gudang"},
        {"Description", "Keterangan"},
        {"Quantity", "Kuantiti"},
        {"Save", "Simpan"},
        {"Delete", "Padam"},
        {"Clear", "Kosongkan"},
        {"Print", "Cetak"},
        {"Preview", "Pratonton"},
    };
    for (const auto& caption : captions)
        ctx.exec("INSERT INTO field_label (language, org_name, ud_name) VALUES ('MALAY', ?1, ?2) ON CONFLICT DO NOTHING",
                 {QString::fromUtf8(caption[0]), QString::fromUtf8(caption[1])});
}

} // namespace

int storedPasswordRounds(Context& ctx)
{
    return passwordRounds(ctx);
}

bool setUserPassword(const QString& target, const QString& user, const QString& cipher, QString* error)
{
    if (cipher.trimmed().isEmpty()) {
        if (error)
            *error = QStringLiteral("The password cannot be empty.");
        return false;
    }
    return onInstallation(target, error, [&](Db& db) {
        const qint64 changed = db.exec("UPDATE app_user SET password_hash = ?2, password_changed_at = ?3,"
                                       " change_password = 'N' WHERE user_id = ?1",
                                       {user, hashPassword(cipher, storedRounds(db)),
                                        storedDateTime(QDateTime::currentDateTime())});
        if (changed == 0)
            throw ProcedureError(QStringLiteral("The installation has no user %1.").arg(user));
    });
}

bool setFirstInstallation(const QString& target, const QString& mainUid, const QString& mainPassword,
                          QString* error)
{
    return onInstallation(target, error, [&](Db& db) {
        db.exec("UPDATE app_user SET password_hash = NULL");
        const QString hash = db.accountSecret(mainUid, mainPassword, storedRounds(db));
        for (const auto& [name, value] : {std::pair{kPendingMainUid, mainUid}, std::pair{kPendingMainHash, hash}})
            db.exec("INSERT INTO installation (setting, value) VALUES (?1, ?2)"
                    " ON CONFLICT (setting) DO UPDATE SET value = excluded.value",
                    {name, value});
    });
}

void registerShell()
{
    registerStatement(QStringLiteral("select convert(nvarchar(11),getdate(),106) server_date"), server_date,
                      Access::Read, beforeSignOn());
    registerProcedure(QStringLiteral("about_system"), about_system, Access::Read, beforeSignOn());
    registerProcedure(QStringLiteral("login_checks"), login_checks, Access::Write, beforeSignOn());
    registerProcedure(QStringLiteral("check_login"), check_login, Access::Read, actor(1));
    registerProcedure(QStringLiteral("user_signon_failures_get"), user_signon_failures_get, Access::Read,
                      signedOn().menu("mnuAdminUsers"));
    registerProcedure(QStringLiteral("get_field_label"), get_field_label, Access::Read, signedOn());
    registerProcedure(QStringLiteral("default_administrators"), default_administrators, Access::Write, signedOn());
    registerProcedure(QStringLiteral("change_password"), change_password, Access::Write,
                      actor(5).duringPasswordChange());
    registerProcedure(QStringLiteral("authorisation_checks"), authorisation_checks, Access::Write, signedOn());
    registerInitStep(QStringLiteral("sign-on"), demoSignOn);
}

} // namespace server::procedures
