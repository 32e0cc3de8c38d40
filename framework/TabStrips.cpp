#include "framework/TabStrips.h"

#include "controls/TabStrip.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"

#include <QCoreApplication>

namespace {

void removeEveryTab(controls::TabStrip& tabs)
{
    for (int i = tabs.Tabs().Count(); i > 0; --i)
        tabs.Tabs().Remove(1);
}

QString userGroup()
{
    return g_oLogin ? g_oLogin->User_Group() : QString();
}

QString userId()
{
    return g_oLogin ? g_oLogin->User_ID() : QString();
}

} // namespace

void Load_Parameter_Tabs(controls::TabStrip& tabs, const QString& group, const QString& selectionFlag)
{
    const QString c = QStringLiteral("C");
    removeEveryTab(tabs);
    tabs.setTabMinWidth(tabs.Width() * g_dScaleX);

    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("parameter_get ") + Sql_Value(group, c) + QStringLiteral(", NULL, ")
                   + Sql_Value(selectionFlag, c) + QStringLiteral(", ") + Sql_Value(userGroup(), c));
    if (rs && rs->RecordCount() > 0) {
        // A second tab with a key the strip already holds ends the rebuild; the tabs
        // added so far stay.
        int position = 1;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext(), ++position) {
            controls::Tab* tab = tabs.Tabs().Add(position, rs->Fields(QStringLiteral("Param_Code")).toString(),
                                                 rs->Text(QStringLiteral("Param_desc")));
            if (!tab)
                break;
            tab->setToolTipText(Translate(rs->Text(QStringLiteral("param_value"))));
        }
        rs->Close();
    }
    QCoreApplication::processEvents();
}

void Load_Form_Tabs(controls::TabStrip& tabs, const QString& formKey)
{
    const QString c = QStringLiteral("C");
    removeEveryTab(tabs);

    std::unique_ptr<platform::Recordset> rs =
        ExecuteSQL(QStringLiteral("app_form_control_get ") + Sql_Value(userId(), c) + QStringLiteral(", ")
                   + Sql_Value(formKey, c));
    if (!rs || rs->RecordCount() <= 0)
        return;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        controls::Tab* tab = tabs.Tabs().Add(0, rs->Text(QStringLiteral("key_code")),
                                             rs->Text(QStringLiteral("key_desc")));
        if (!tab)
            break;
        tab->setToolTipText(Translate(rs->Text(QStringLiteral("tool_tip"))));
        tab->setTag(rs->Text(QStringLiteral("Tag")));
    }
    rs->Close();
}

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
