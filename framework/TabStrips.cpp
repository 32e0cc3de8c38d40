/*
 * Rebuilds tab strips from server rows and finds a tab by its key. Both loaders empty the strip
 * first, then run their query with the signed-on user's group or ID, and add one tab per row.
 * Failures pass through one helper that stores the reason and yields false. As the old tabs go
 * before the query runs, a failed query leaves an empty strip.
 */
#include "framework/TabStrips.h"

#include "controls/TabStrip.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"

#include <QCoreApplication>

namespace {

// Removes position 1 each time, because the remaining tabs move down after a removal. The count is
// read once, before the first one goes.
void removeEveryTab(controls::TabStrip& tabs)
{
    for (int i = tabs.Tabs().Count(); i > 0; --i)
        tabs.Tabs().Remove(1);
}

// Without a login object the group is empty text, and the query still runs with it.
QString userGroup()
{
    return g_oLogin ? g_oLogin->User_Group() : QString();
}

QString userId()
{
    return g_oLogin ? g_oLogin->User_ID() : QString();
}

// The answer is always false, so a caller can store the reason and return in one statement.
bool fail(QString* failure, const QString& reason)
{
    if (failure)
        *failure = reason;
    return false;
}

// The tab strip's own refusal, in the words of the collection's error.
bool repeatedKey(QString* failure, const QString& key)
{
    return fail(failure, QStringLiteral("Key is not unique in collection: ") + key);
}

const QString kNoResult = QStringLiteral("The tab list could not be read from the server.");

} // namespace

bool Load_Parameter_Tabs(controls::TabStrip& tabs, const QString& group, const QString& selectionFlag,
                         QString* failure)
{
    const QString c = QStringLiteral("C");
    removeEveryTab(tabs);
    tabs.setTabMinWidth(tabs.Width() * g_dScaleX);

    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("parameter_get ") + Sql_Value(group, c) + QStringLiteral(", NULL, ")
                   + Sql_Value(selectionFlag, c) + QStringLiteral(", ") + Sql_Value(userGroup(), c));
    // A missing result does not return here: the routine still reaches DoEvents below, as it does
    // after a repeated key.
    bool ok = rs != nullptr;
    if (!ok)
        fail(failure, kNoResult);
    if (rs && rs->RecordCount() > 0) {
        int position = 1;
        // The position advances together with the row, so the tabs stand in the order of the
        // result.
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext(), ++position) {
            const QString key = rs->Fields(QStringLiteral("Param_Code")).toString();
            controls::Tab* tab = tabs.Tabs().Add(position, key, rs->Text(QStringLiteral("Param_desc")));
            if (!tab) {
                ok = repeatedKey(failure, key);
                break;
            }
            tab->setToolTipText(Translate(rs->Text(QStringLiteral("param_value"))));
        }
        rs->Close();
    }
    vb::DoEvents();
    return ok;
}

bool Load_Form_Tabs(controls::TabStrip& tabs, const QString& formKey, QString* failure)
{
    const QString c = QStringLiteral("C");
    removeEveryTab(tabs);

    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("app_form_control_get ") + Sql_Value(userId(), c) + QStringLiteral(", ")
                   + Sql_Value(formKey, c));
    if (!rs)
        return fail(failure, kNoResult);
    if (rs->RecordCount() <= 0)
        return true;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        const QString key = rs->Text(QStringLiteral("key_code"));
        controls::Tab* tab = tabs.Tabs().Add(0, key, rs->Text(QStringLiteral("key_desc")));
        if (!tab) {
            rs->Close();
            return repeatedKey(failure, key);
        }
        tab->setToolTipText(Translate(rs->Text(QStringLiteral("tool_tip"))));
        tab->setTag(rs->Text(QStringLiteral("Tag")));
    }
    rs->Close();
    return true;
}

// The comparison is case-sensitive. An answer of 1 does not prove a match: an unknown key and an
// empty strip give it too.
long Get_Tab_Index(const QString& key, const controls::TabStrip& tabs)
{
    const controls::TabCollection& all = tabs.Tabs();
    for (int i = 1; i <= all.Count(); ++i) {
        const controls::Tab* tab = all.Item(i);
        if (tab && tab->Key() == key)
            return i;
    }
    return 1;
}
