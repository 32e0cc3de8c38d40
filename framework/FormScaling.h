#pragma once
// Form scaling: every screen is drawn for a main-window client area of 10620 by 7455
// twips. At load (the end of Translate_Form) a screen records the design geometry and
// font size of itself and of each control, once per form name for the whole run; on
// every resize it places them again from that record, scaled by the main window's
// ratios g_dScaleX, g_dScaleY and g_dScale. Fonts never drop below the language font
// size g_nFontSize, one-line controls take their height from a table per font size.
//
// Nothing here reports an error: a step that cannot be done is skipped. Recording and
// Resize_Form do nothing while g_bResizeForm is off. The main window's resize computes the scale globals
// (g_nScreenWidth, g_nScreenHeight, g_dScaleX, g_dScaleY, g_dScale) before screens
// rescale.

#include <QHash>
#include <QString>
#include <optional>

class QObject;
class QWidget;

// The design record of one control, or of a dialog itself (ObjName = FormName, Index
// empty). Geometry in twips, font size in whole points, tab sizes 0 except for tab
// strips.
struct ResizeClass {
    QString FormName;
    QString ObjName;
    QString Index;
    short Top = 0;
    short Left = 0;
    short Width = 0;
    short Height = 0;
    short FontSize = 0;
    short TabWidth = 0;
    short TabHeight = 0;
};

// The whole run's layout store, keyed "form*control*index" (frmX*txtA*, frmX*lblB*3,
// frmX*frmX*). Items are never replaced or removed: all instances of a screen share the
// record of the first one loaded while form scaling was on. (Tests may clear it.)
extern QHash<QString, ResizeClass> g_oLayoutItems;

// Adds one record unless its key is taken. Values are rounded half to even to 16-bit
// integers; a value outside -32768..32767 leaves the control without a record.
void Add_Layout_Item(const QString& formName, const QString& controlName, const QString& index,
                     double top, double left, double width, double height, double fontSize,
                     double tabWidth, double tabHeight);

// The record under that key; nothing when there is none.
std::optional<ResizeClass> Get_Layout_Item(const QString& formName, const QString& controlName,
                                           const QString& index);

// Rescales the form and all its controls. A screen that keeps its design size passes it
// (twips); 0 x 0 makes a screen fill the main window's client area. A dialog takes its
// own record instead. Re-entry from the resize events it causes does nothing.
void Resize_Form(QWidget* form, long designWidth = 0, long designHeight = 0);

// Places one control from design values (twips, points); the first step the control
// cannot take ends the work on it.
void Resize_Control(QWidget* control, short top, short left, short width, short height,
                    short fontSize, short tabWidth, short tabHeight);

// The height for a control designed `height` twips high at `fontSize` points: a control
// taller than one line (315 twips) scales with g_dScaleY; a one-line control takes the
// table height of its font size. A font size of 0 is replaced (in the caller's
// variable) by the whole part of g_nFontSize x g_dScale. Nothing when the one-line
// height overflows 16 bits; the caller then leaves the height alone.
std::optional<long> Control_Height(long height, int& fontSize);

// Loads the font of the language g_sLanguage ("get_language") into g_sFontName,
// g_nFontSize and g_nCharSet and gives it to the menu tree; a language without a font
// row gets "TAHOMA", 8, 3; a failed query changes nothing.
void Load_Language_Font();

// Scales the fonts of the main window's own controls when the menu tree's font is one
// of the "UPC" faces.
void Scale_Shell_Fonts();

// Gives a form or control the shared back colour when it is a plain colour (above 0);
// a system colour is never applied.
void Apply_Back_Color(QObject* object);

namespace framework {

// What Save_Form_Layout (framework/Translation.h) does: records the form (its own
// record only when it is not a screen of the main window) and every control, then
// counts the load as activity.
void recordFormLayout(QWidget* form);

// "form*control*index".
QString layoutKey(const QString& formName, const QString& controlName, const QString& index);

// A status bar of the newer common-controls kind (the real-time monitor's) keeps its
// left and width when rescaled; screens mark theirs once. Status bars not marked scale
// like any other control.
void markNewerStatusBar(QWidget* statusBar);
bool isNewerStatusBar(const QWidget* statusBar);

// The factors for a control a screen places itself beside its recorded ones: the main
// window's while form scaling is on; 1 while it is off, when the frames around the
// control keep their design size too.
double placingScaleX();
double placingScaleY();

} // namespace framework
