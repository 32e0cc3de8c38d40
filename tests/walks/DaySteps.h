#pragma once
// The hands a long walk's steps share: choosing a code in a look-up, answering every box
// that comes, typing a number over a quantity, saving with F8.

#include "tests/walks/ProgramWalk.h"

#include <QApplication>
#include <QMessageBox>

namespace walks {

class DaySteps : public ProgramWalk {
protected:
    // The row of the waiting look-up window's list whose first column reads `code`; -1
    // when none does. On the program's thread.
    static int lookUpRowOf(const QString& code)
    {
        auto* grid = controls::ctl<controls::FlexGrid>(QApplication::activeModalWidget(), "Grid");
        if (!grid)
            return -1;
        for (int row = 1; row < grid->Rows(); ++row)
            if (grid->TextMatrix(row, 0) == code)
                return row;
        return -1;
    }
    // Chooses the row whose first column reads `code` in the look-up that the arrow of
    // `combo` opens.
    static void pickCode(Walker& w, const QString& form, const char* combo, const QString& code)
    {
        openArrow(w, form, combo);
        ASSERT_TRUE(w.waitFor([] { return QApplication::activeModalWidget() != nullptr; },
                              QStringLiteral("the look-up of %1").arg(QLatin1String(combo))));
        const int row = w.gui([code] { return lookUpRowOf(code); });
        ASSERT_GT(row, 0) << code.toStdString() << " in " << combo << ": " << w.modalTitle().toStdString();
        chooseLookUpRow(w, QString::fromLatin1(combo), row);
        ASSERT_TRUE(w.waitFor([&] { return textOf(form, combo) == code; }, QStringLiteral("%1 chosen").arg(code)));
    }
    // Answers every box that comes within a moment: a question with Yes (No when it
    // holds `declined`), a message with OK; their texts.
    static QStringList answerAll(Walker& w, const QString& declined = QString())
    {
        QStringList said;
        while (w.holdsWithin([] { return QApplication::activeModalWidget() != nullptr; }, 1500)) {
            const QString text = w.messageText();
            said << text;
            const bool question = w.gui([] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                return box && box->button(QMessageBox::Yes) != nullptr;
            });
            const bool no = question && !declined.isEmpty() && QString(text).simplified().contains(declined);
            if (!w.answer(!question ? QStringLiteral("OK") : no ? QStringLiteral("&No") : QStringLiteral("&Yes")))
                break;
        }
        return said;
    }
    // A number typed over the box's text, selected with the arrow keys: a quantity box
    // takes digits only, and Ctrl+A is a key it refuses.
    static void typeNumber(Walker& w, const QString& form, const char* name, const QString& number)
    {
        w.click([&] { return control(form, name); });
        w.key("End");
        w.key("Home", Qt::ShiftModifier);
        w.type(number);
    }
    // F8, and what it says acknowledged, one text.
    static QString save(Walker& w)
    {
        w.key("F8");
        return acknowledge(w).join(u'|');
    }
};

} // namespace walks
