#pragma once
// Form translation: every caption, menu entry and tab of a form through Translate, the
// language's font on every control, and the form's layout recorded for scaling.

#include <QString>
#include <functional>

class QObject;
class QWidget;
namespace controls { class Tab; class TabStrip; }

// Translates and re-fonts every control of the form, then records its layout.
void Translate_Form(QWidget* form);

// Translates every tab caption of a tab strip (anything else has no tabs).
void Translate_Tabs(QObject* tabStrip);

// Puts `text` (translated unless the language is the base language) into the control
// as `kind` says: "C" caption, "T" text, "M"/"E" a message box (information/error),
// "L" tool tip, anything else the default member; the control gets the language font.
void Set_Control_Text(QObject* control, const QString& text, const QString& kind);
void Set_Control_Text(controls::Tab* tab, const QString& text, const QString& kind);

// Records the form's layout for form scaling (nothing while form scaling is off).
void Save_Form_Layout(QWidget* form);

namespace framework {

// The language font's character set kept on a widget (Qt chooses glyphs by script, so
// the number is only recorded for the routines that read it back).
int charSetOf(const QObject* widget);

} // namespace framework
