#pragma once
// What the configuration screens' tests share: a signed-on user, the screens opened as
// the menu opens them, and a user's clicks and typing on their grids and boxes.

#include "tests/support/Widgets.h"
#include "config/frmSystemConfig.h"
#include "config/frmWhseSetup.h"
#include "controls/Controls.h"
#include "framework/FormRegistry.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/MainWindowRef.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingDatabase.h"
#include "tests/support/ScriptedLookupWindow.h"
#include "tests/support/ScriptedUi.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

void torveka_register_config();

namespace configtest {

using testsupport::Response;

inline testsupport::ScriptedUi& ui()
{
    return testsupport::scriptedUi();
}

using testsupport::flushEvents;

inline void signOn(const QString& user = QStringLiteral("USER1"), const QString& group = QStringLiteral("SUPERVISOR"))
{
    g_oLogin->setUser_ID(user);
    g_oLogin->setUser_Group(group);
    g_oLogin->setAccessLvl(50);
    g_sAppTitle = QStringLiteral("Warehouse Management System");
}

template <class T>
T* child(QWidget* form, const char* name)
{
    T* control = controls::ctl<T>(form, QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

inline controls::FlexGrid* grid(QWidget* form, const char* name)
{
    return child<controls::FlexGrid>(form, name);
}

// A user's click on a data row (the grid's current row moves, then its Click).
inline void clickRow(controls::FlexGrid* grid, int row)
{
    grid->setRow(row);
    emit grid->Click();
}

inline void doubleClickRow(controls::FlexGrid* grid, int row)
{
    clickRow(grid, row);
    emit grid->DblClick();
}

// The row whose column `col` holds `text`; 0 when none does.
inline int rowOf(const controls::FlexGrid* grid, const QString& text, int col = 0)
{
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, col) == text)
            return r;
    return 0;
}

inline QStringList column(const controls::FlexGrid* grid, int col = 0)
{
    QStringList out;
    for (int r = 1; r < grid->Rows(); ++r)
        out << grid->TextMatrix(r, col);
    return out;
}

// Typing into a text box or an editable combo box, key by key.
inline void type(QWidget* form, const char* name, const QString& text)
{
    QWidget* control = controls::findControl(form, QString::fromLatin1(name));
    ASSERT_NE(control, nullptr) << name;
    controls::setText(control, QString());
    // A combo box takes the keys itself and hands them to its edit field, as the user's
    // keys reach it.
    QWidget* editor = control;
    if (auto* box = qobject_cast<controls::TextBox*>(control))
        editor = box->editor();
    QTest::keyClicks(editor, text);
}

inline QString text(QWidget* form, const char* name)
{
    return controls::text(controls::findControl(form, QString::fromLatin1(name)));
}

inline void chooseTab(controls::TabStrip* tabs, const QString& key)
{
    tabs->setSelectedItem(tabs->Tabs().Item(key));
}

// A grid layout of `columns` columns: every grid of the screens fits in it.
inline Response layout(int columns = 16)
{
    QList<QVariantList> rows;
    for (int i = 0; i < columns; ++i)
        rows.append({QStringLiteral("C%1").arg(i), 8, QStringLiteral("L"), 0});
    return Response::rows({"col_title", "col_width", "col_align", "form_width"}, rows);
}

inline Response tabRows(const QStringList& keys)
{
    QList<QVariantList> rows;
    for (const QString& key : keys)
        rows.append({key, key, key, QString()});
    return Response::rows({"key_code", "key_desc", "tool_tip", "Tag"}, rows);
}

inline Response configValue(const QString& value)
{
    return Response::row({"cfg_value", "sqlstatus", "sqlmsg", "sqlmsg2"}, {value, 0, QString(), QString()});
}

// Opens a screen as the menu does: created, tagged, loaded, shown and activated.
template <class T>
QPointer<T> openScreen(const char* formName, const QString& tag = QString())
{
    QPointer<T> screen = forms::create<T>(QString::fromLatin1(formName));
    EXPECT_TRUE(screen);
    if (!screen)
        return screen;
    screen->Load();
    if (!tag.isEmpty())
        screen->setTag(tag);
    screen->Show();
    screen->activate();
    return screen;
}

// The main window's tool-bar buttons, enough for Set_Tool_Bar to mark them.
class ToolBarWindow : public QWidget {
public:
    ToolBarWindow()
    {
        for (const char* name : {"cmdClear", "cmdDelete", "cmdGet", "cmdPreview", "cmdPrint", "cmdSave"}) {
            auto* button = new controls::CommandButton(this);
            button->setObjectName(QString::fromLatin1(name));
        }
        setMainWindowWidget(this);
    }
    ~ToolBarWindow() override { setMainWindowWidget(nullptr); }

    // The letters whose buttons are on.
    QString letters() const
    {
        QString on;
        const std::pair<char, const char*> buttons[] = {{'C', "cmdClear"},   {'D', "cmdDelete"}, {'G', "cmdGet"},
                                                        {'V', "cmdPreview"}, {'P', "cmdPrint"},  {'S', "cmdSave"}};
        for (const auto& [letter, name] : buttons)
            if (controls::tag(findChild<QWidget*>(QString::fromLatin1(name))) != u"NO")
                on += QLatin1Char(letter);
        return on;
    }
};

// A call's first row on the server: its status row (-999 without one) and every column.
struct ServerAnswer {
    int status = -999;
    QString message;
    QVariantMap row;
};

inline ServerAnswer answerOf(const QString& text)
{
    ServerAnswer answer;
    std::unique_ptr<platform::Recordset> rs = ExecuteSQL(text);
    if (!rs || rs->Eof())
        return answer;
    for (int i = 0; i < rs->table().columns.size(); ++i)
        answer.row.insert(rs->table().columns[i], rs->table().rows.first().value(i));
    if (rs->HasField(QStringLiteral("sqlstatus"))) {
        answer.status = StatusRow::read(*rs).sqlstatus;
        answer.message = rs->Text(QStringLiteral("sqlmsg"));
    }
    rs->Close();
    return answer;
}

// One column of every row a call answers.
inline QStringList valuesOf(const QString& text, const QString& column)
{
    QStringList values;
    if (std::unique_ptr<platform::Recordset> rs = ExecuteSQL(text)) {
        for (; !rs->Eof(); rs->MoveNext())
            values << rs->Text(column);
        rs->Close();
    }
    return values;
}

inline void closeScreen(QWidget* screen)
{
    if (screen) {
        if (framework::Form* form = framework::asForm(screen))
            form->Unload();
    }
    flushEvents();
}

} // namespace configtest
