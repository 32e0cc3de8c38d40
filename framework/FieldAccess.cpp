/*
 * Decides what a form's controls accept and shows it by their background colour.
 * Apply_Field_Access reads the group's rules and passes each refused control by name through
 * Set_Named_Control_Enabled to Set_Control_Enabled, which colours and disables it. The key checks
 * work on a single key code or on the whole text of a box. Set_Focus and Slide_Panel run pending
 * events, so other handlers may run before they return.
 */
#include "framework/FieldAccess.h"
#include "framework/PageFocus.h"

#include "controls/Control.h"
#include "controls/TextFit.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsStartUp.h"
#include "framework/LoginClass.h"
#include "framework/Messages.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>

namespace framework {

// Code 97 (a) gives 65, and 255 gives 376, the one result above 255 that is let through. Code 181
// would become 924 and so comes back unchanged.
int upperCaseKey(int keyAscii)
{
    if (keyAscii < 97 || keyAscii > 255)
        return keyAscii;
    const char16_t upper = QChar(char16_t(keyAscii)).toUpper().unicode();
    // Only letters of the Western code page have an upper-case form there (the micro
    // sign stays; y with diaeresis becomes its capital).
    if (upper > 255 && upper != 0x0178)
        return keyAscii;
    return upper;
}

bool isKeyFieldChar(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
        return true;
    switch (u) {
    case u'_':
    case u'(':
    case u')':
    case u'-':
    case u'/':
    case u' ':
    case u'&':
        return true;
    default:
        return false;
    }
}

} // namespace framework

// Does nothing without a signed-on user or while g_bFieldAccess is off. The rules are looked up by
// the form's objectName, so renaming a form detaches it from its rules.
void Apply_Field_Access(QWidget* form)
{
    if (!form || !g_bFieldAccess || g_oLogin->User_ID().trimmed().isEmpty())
        return;
    auto rs = ExecuteSQL(QStringLiteral("user_group_field_access_control_get ")
                         + Sql_Value(g_oLogin->User_Group(), QStringLiteral("C")) + QStringLiteral(", ")
                         + Sql_Value(form->objectName(), QStringLiteral("C")));
    if (!rs)
        return; // reported and logged by ExecuteSQL; no rule applies, the screen loads on
    // A form without rules for the group has nothing to switch off; the next form is asked
    // again, so one unrestricted screen never lifts the group's rules on the others.
    while (!rs->Eof()) {
        const QString control = rs->Text(QStringLiteral("vb_control"));
        const QString enable = rs->Text(QStringLiteral("enable"));
        // Anything but exactly "Y", a blank included, switches the control off. "Y" does not
        // switch one on, so a control the screen disabled itself stays disabled.
        if (enable != QLatin1String("Y"))
            Set_Named_Control_Enabled(form, control, false);
        rs->MoveNext();
    }
    rs->Close();
}

// Names are compared case-sensitively; one that is not on the form is passed over silently.
void Set_Named_Control_Enabled(QWidget* form, const QString& controlName, bool enabled)
{
    if (!form)
        return;
    for (QWidget* control : controls::formControls(form)) {
        if (controls::baseName(control) == controlName) {
            Set_Control_Enabled(control, enabled, 1);
            return;
        }
    }
}

// A disabled control gets the info colour for style 1 and the shadow colour otherwise;
// Set_Control_Locked uses the same two the other way round.
void Set_Control_Enabled(QObject* control, bool enabled, int style)
{
    if (!control)
        return;
    const controls::OleColor colour = enabled  ? controls::vbWindowBackground
                                      : style == 1 ? controls::vbInfoBackground
                                                   : controls::vbButtonShadow;
    controls::setBackColor(control, colour);
    // A menu action is no widget and carries its own enabled state.
    if (auto* action = qobject_cast<QAction*>(control))
        action->setEnabled(enabled);
    else
        controls::setEnabled(control, enabled);
}

void Set_Control_Locked(QObject* control, bool locked, int style)
{
    if (!control)
        return;
    const controls::OleColor colour = !locked    ? controls::vbWindowBackground
                                      : style == 1 ? controls::vbButtonShadow
                                                   : controls::vbInfoBackground;
    controls::setBackColor(control, colour);
    controls::setLocked(control, locked);
}

void Set_Focus(QObject* control)
{
    // Pending events run first, so that changes still waiting in the queue count when the
    // control's state is tested.
    vb::DoEvents();
    auto* widget = qobject_cast<QWidget*>(control);
    if (widget && controls::visible(widget) && controls::enabled(widget))
        widget->setFocus(Qt::OtherFocusReason);
}

// Leaves the focus alone when it is already on a visible, enabled child of the screen, so a field
// the user has entered keeps it.
void Keep_Focus_On_Page(QWidget* screen, QObject* first)
{
    const QWidget* focus = QApplication::focusWidget();
    if (focus && screen && screen->isAncestorOf(focus) && focus->isVisible() && focus->isEnabled())
        return;
    Set_Focus(first);
}

// The minus sign (45) is refused too. The refused character becomes the message's caption, which
// stays blank for codes of 0 or below.
bool Numeric_Key_Only(int keyAscii)
{
    if (keyAscii == 8 || keyAscii == 13 || keyAscii == 44 || keyAscii == 46
        || (keyAscii >= '0' && keyAscii <= '9'))
        return true;
    Show_Message(QStringLiteral("Only Numeric charters are permissible."),
                 keyAscii > 0 ? QString(QChar(char16_t(keyAscii))) : QString(), platform::vbCritical);
    return false;
}

void Validate_Key_Field(QObject* box, long& maximum)
{
    if (!box || !controls::hasText(box))
        return;
    QString text = controls::text(box).toUpper();
    // Zero asks for the default length, which the caller gets back through the reference. If the
    // limit is still zero, or is negative, the length goes unchecked.
    if (maximum == 0)
        maximum = g_nKeyFieldLength;

    if (maximum > 0 && text.trimmed().size() > maximum) {
        platform::ui().msgBox(QStringLiteral("Error! String length limited to ") + QString::number(maximum)
                                  + QStringLiteral(" characters max."),
                              platform::vbCritical, g_sAppTitle);
        controls::setText(box, text.left(maximum));
        // Read back, so that the character check below works on what the box now holds.
        text = controls::text(box);
    }

    if (g_sLanguage != QLatin1String("TORVEKA"))
        return;
    // One message and one removal per call: "AB#C" becomes "ABC".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!framework::isKeyFieldChar(text.at(i))) {
            platform::ui().msgBox(
                QStringLiteral("Only upper case alpha and numeric characters plus _()-/& are allowed for Key field."),
                platform::vbExclamation, g_sAppTitle);
            text.remove(i, 1);
            break;
        }
    }
    controls::setText(box, text);
}

// Takes a literal or temporary limit; a default length written back is dropped here.
void Validate_Key_Field(QObject* box, long&& maximum)
{
    long value = maximum;
    Validate_Key_Field(box, value);
}

// Any action but "CLOSE" opens. Opening shows the panel before it grows, closing hides it after it
// has shrunk to 0; a `width` of 0 or less skips the steps and only shows or hides it.
void Slide_Panel(QObject* control, const QString& action, double width)
{
    auto* widget = qobject_cast<QWidget*>(control);
    if (!widget)
        return;
    widget->raise();
    controls::setSliding(widget, true);
    // Clears the sliding mark on both ways out, the early return after opening included.
    const auto slid = qScopeGuard([widget = QPointer<QWidget>(widget)] { controls::setSliding(widget, false); });

    // The width moves by a tenth of a twip per step; the window only changes when the
    // pixel width does, so pending events run at those steps.
    auto step = [widget](double twips) {
        // At 96 dots per inch a pixel is 15 twips, so some 150 steps go by between two changes of
        // the window.
        const int before = widget->width();
        controls::setWidth(widget, twips);
        if (widget->width() != before)
            vb::DoEvents();
    };

    // Steps counted in tenths, so that a thousand additions of 0.1 do not drift off the
    // widths they stand for.
    if (action != QLatin1String("CLOSE")) {
        widget->setVisible(true);
        for (qint64 k = 1; width > 0; ++k) {
            // The last step is cut to `width`: for 0.25 the widths are 0.1, 0.2 and 0.25.
            const double next = double(k) / 10 >= width ? width : double(k) / 10;
            step(next);
            if (next >= width)
                break;
        }
        return;
    }
    for (qint64 k = 1; width > 0; ++k) {
        // Counts down from `width`, not from the panel's present width: 0.25 gives 0.15, 0.05 and
        // then 0.
        const double rest = (width * 10 - double(k)) / 10;
        const double next = rest > 0 ? rest : 0;
        step(next);
        if (next <= 0)
            break;
    }
    widget->setVisible(false);
}
