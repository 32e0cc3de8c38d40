/*
 * Scales forms to the screen in two stages: the designed positions, sizes and fonts are recorded
 * under a key of form, control and index, and a rescale multiplies that record by the global
 * ratios. Because a rescale starts from the record and not from the current geometry, repeating it
 * does not add up. recordFormLayout therefore has to run before Resize_Form, which passes each
 * recorded control to Resize_Control, and that gets its heights from Control_Height. The language
 * font size, which Load_Language_Font puts into a global, is the lower limit for scaled fonts.
 */
#include "framework/FormScaling.h"

#include "controls/Colors.h"
#include "controls/Control.h"
#include "controls/TabStrip.h"
#include "framework/DatabaseAccess.h"
#include "framework/Globals.h"
#include "framework/GlobalsDisplay.h"
#include "framework/MainWindowRef.h"
#include "framework/Screen.h"
#include "framework/ScreenLife.h"
#include "framework/SqlText.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cmath>
#include <limits>

// Designed layouts by layoutKey, shared by every instance of a form name. Entries are added and
// read here but not changed afterwards.
QHash<QString, ResizeClass> g_oLayoutItems;

namespace framework {

namespace {

// The client area every screen was drawn for, twips.
constexpr double kDesignClientWidth = 10620.0;
constexpr double kDesignClientHeight = 7455.0;
// One line of text: a control up to this high takes its height from the font table.
constexpr double kOneLineHeight = 315.0;

// Set on a form while Resize_Form works on it; a nested call sees it and returns at once.
const char* const kResizingProperty = "torvekaResizing";
const char* const kNewerStatusBarProperty = "torvekaNewerStatusBar";
// The property Translate_Form keeps the language's character set in (charSetOf reads it).
const char* const kCharSetProperty = "torvekaCharSet";

// One-line heights in twips for the font sizes 6 to 24.
constexpr std::array<short, 19> kLineHeights = {270, 285, 315, 330, 360, 390, 405, 435, 465, 480,
                                                495, 540, 555, 570, 615, 630, 645, 675, 705};

// The range is tested after rounding, so 32767.4 passes as 32767 while 32768 gives nullopt, as do
// NaN and infinity.
std::optional<short> toShort(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = vb::Round(value, 0);
    if (rounded < std::numeric_limits<short>::min() || rounded > std::numeric_limits<short>::max())
        return std::nullopt;
    return short(rounded);
}

// A negative index means the control has none; its text is then empty and the layout key ends in
// "*".
QString indexText(const QWidget* control)
{
    const int index = controls::controlIndex(control);
    return index >= 0 ? QString::number(index) : QString();
}

// Control kinds that have no font at all: resizing stops at its first step for them.
bool hasFont(controls::Kind kind)
{
    switch (kind) {
    case controls::Kind::None:
    case controls::Kind::Form:
    case controls::Kind::ImageList:
    case controls::Kind::UpDown:
        return false;
    default:
        return true;
    }
}

// Kinds whose recorded font size is 0: they have no font of their own there, and a
// record of 0 makes their one-line height that of the 8-point default.
bool recordsFontSize(controls::Kind kind)
{
    return hasFont(kind) && kind != controls::Kind::Image && kind != controls::Kind::ProgressBar;
}

bool isScreen(const QWidget* form)
{
    return qobject_cast<const Screen*>(form) != nullptr;
}

double formWidth(QWidget* form)
{
    if (Form* f = asForm(form))
        return f->Width();
    return controls::pixelsToTwips(form->width());
}

double formHeight(QWidget* form)
{
    if (Form* f = asForm(form))
        return f->Height();
    return controls::pixelsToTwips(form->height());
}

void setFormWidth(QWidget* form, double twips)
{
    if (Form* f = asForm(form))
        f->setWidth(twips);
    else
        form->resize(std::max(0, controls::twipsToPixels(twips)), form->height());
}

void setFormHeight(QWidget* form, double twips)
{
    if (Form* f = asForm(form))
        f->setHeight(twips);
    else
        form->resize(form->width(), std::max(0, controls::twipsToPixels(twips)));
}

// A minimised or maximised window refuses a size.
bool canSize(QWidget* form)
{
    if (Form* f = asForm(form))
        return f->WindowState() == vbNormal;
    return !(form->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
}

QWidget* menuTree()
{
    QWidget* pane = menuPaneWidget();
    return pane ? pane->findChild<QWidget*>(QStringLiteral("tvwMenu")) : nullptr;
}

// Compared as 32 bits, because a colour with its top bit set may be held in a wider long as either
// a positive or a negative number.
bool isButtonFace(long colour)
{
    return qint32(colour) == controls::vbButtonFace;
}

// Marks a form as being rescaled, so that the resize events its own resizing causes
// do not start over.
class ResizingMark {
public:
    explicit ResizingMark(QWidget* form) : form_(form) { form_->setProperty(kResizingProperty, true); }
    ~ResizingMark()
    {
        // The form can be destroyed while it is being rescaled; the weak pointer is null then and
        // nothing is touched. Setting an invalid QVariant removes the property again.
        if (form_)
            form_->setProperty(kResizingProperty, QVariant());
    }
    ResizingMark(const ResizingMark&) = delete;
    ResizingMark& operator=(const ResizingMark&) = delete;

private:
    QPointer<QWidget> form_;
};

} // namespace

// Recording and look-up must both build their keys here. Control "txtName" with index 2 on
// "frmAWB" gives "frmAWB*txtName*2".
QString layoutKey(const QString& formName, const QString& controlName, const QString& index)
{
    return formName + QLatin1Char('*') + controlName + QLatin1Char('*') + index;
}

void markNewerStatusBar(QWidget* statusBar)
{
    if (statusBar)
        statusBar->setProperty(kNewerStatusBarProperty, true);
}

bool isNewerStatusBar(const QWidget* statusBar)
{
    return statusBar && controls::kindOf(statusBar) == controls::Kind::StatusBar
           && statusBar->property(kNewerStatusBarProperty).toBool();
}

void recordFormLayout(QWidget* form)
{
    if (!g_bResizeForm || !form)
        return;
    const QString formName = form->objectName();
    // A screen's own size is not recorded, since Resize_Form sizes screens from its arguments or
    // the global screen size. Any other form is stored under its name twice, as form and as
    // control, which is how Resize_Form looks it up.
    if (!isScreen(form)) {
        Add_Layout_Item(formName, formName, QString(), 0, 0, formWidth(form), formHeight(form),
                        form->font().pointSizeF(), 0, 0);
    }
    for (QWidget* control : controls::formControls(form)) {
        const controls::Kind kind = controls::kindOf(control);
        const controls::TwipsRect at = controls::geometry(control);
        const double font = recordsFontSize(kind) ? controls::fontSize(control) : 0;
        double tabWidth = 0;
        double tabHeight = 0;
        if (auto* strip = qobject_cast<controls::TabStrip*>(control)) {
            tabWidth = strip->TabFixedWidth();
            tabHeight = strip->TabFixedHeight();
        }
        Add_Layout_Item(formName, controls::baseName(control), indexText(control), at.top, at.left,
                        at.width, at.height, font, tabWidth, tabHeight);
    }
    // Opening a screen counts as activity for the idle time-out, but only while forms scale.
    g_dtLastActivity = platform::now();
}

// With scaling off the factor is 1, so a caller can multiply a position by it without testing the
// switch.
double placingScaleX()
{
    return g_bResizeForm ? g_dScaleX : 1.0;
}

double placingScaleY()
{
    return g_bResizeForm ? g_dScaleY : 1.0;
}

} // namespace framework

void Add_Layout_Item(const QString& formName, const QString& controlName, const QString& index,
                     double top, double left, double width, double height, double fontSize,
                     double tabWidth, double tabHeight)
{
    const QString key = framework::layoutKey(formName, controlName, index);
    // The first record wins. A form opened again, or recorded after it was scaled, thus cannot
    // overwrite the designed values with scaled ones.
    if (g_oLayoutItems.contains(key))
        return;
    const auto t = framework::toShort(top);
    const auto l = framework::toShort(left);
    const auto w = framework::toShort(width);
    const auto h = framework::toShort(height);
    const auto f = framework::toShort(fontSize);
    const auto tw = framework::toShort(tabWidth);
    const auto th = framework::toShort(tabHeight);
    // One value outside 16 bits drops the whole record; Resize_Form then finds none and leaves
    // that control as it is.
    if (!t || !l || !w || !h || !f || !tw || !th)
        return;
    ResizeClass item;
    item.FormName = formName;
    item.ObjName = controlName;
    item.Index = index;
    item.Top = *t;
    item.Left = *l;
    item.Width = *w;
    item.Height = *h;
    item.FontSize = *f;
    item.TabWidth = *tw;
    item.TabHeight = *th;
    g_oLayoutItems.insert(key, item);
}

std::optional<ResizeClass> Get_Layout_Item(const QString& formName, const QString& controlName,
                                           const QString& index)
{
    const auto it = g_oLayoutItems.constFind(framework::layoutKey(formName, controlName, index));
    if (it == g_oLayoutItems.constEnd())
        return std::nullopt;
    return *it;
}

void Resize_Form(QWidget* form, long designWidth, long designHeight)
{
    if (!g_bResizeForm || !form || form->property(framework::kResizingProperty).toBool())
        return;
    framework::ResizingMark mark(form);
    // Resizing and repositioning can run other code that deletes the form, so the guard is tested
    // after those steps, before the form is used again.
    QPointer<QWidget> guard(form);

    // Disabling a form takes the focus out of it; it goes back to where it was.
    QPointer<QWidget> focus = QApplication::focusWidget();
    if (focus && !form->isAncestorOf(focus))
        focus = nullptr;

    form->setEnabled(false);
    Apply_Back_Color(form);

    const QString name = form->objectName();
    const bool sizable = framework::canSize(form);
    if (framework::isScreen(form)) {
        // A positive design size is scaled: 6000 twips at a ratio of 1.5 become 9000. Zero or less
        // takes the global screen size, which is used without scaling.
        if (sizable) {
            framework::setFormHeight(form, designHeight > 0 ? designHeight * g_dScaleY
                                                            : double(g_nScreenHeight));
            framework::setFormWidth(form, designWidth > 0 ? designWidth * g_dScaleX
                                                          : double(g_nScreenWidth));
        }
    } else if (const auto own = Get_Layout_Item(name, name, QString())) {
        if (sizable)
            framework::setFormHeight(form, own->Height * g_dScaleY);
        controls::setFontSize(form, own->FontSize);
        // The look-up window's width is set by its grid layout, not by scaling.
        if (sizable && name != QLatin1String("frmPopupHelp"))
            framework::setFormWidth(form, own->Width * g_dScaleX);
    }
    if (!guard)
        return;

    Setup_Screen(form, QStringLiteral("CENTRE"), false);

    for (QWidget* control : controls::formControls(form)) {
        // A control without a record (none is added at run time) keeps what it has.
        const auto item =
            Get_Layout_Item(name, controls::baseName(control), framework::indexText(control));
        if (item)
            Resize_Control(control, item->Top, item->Left, item->Width, item->Height,
                           item->FontSize, item->TabWidth, item->TabHeight);
    }
    if (!guard)
        return;

    form->setEnabled(true);
    // The focus goes back only once the form is enabled again, and only to a control that still
    // exists and is itself enabled.
    if (focus && focus->isEnabled())
        focus->setFocus();
    if (framework::Form* f = framework::asForm(form))
        f->ZOrder(framework::vbBringToFront);
    else
        form->raise();
}

// Applies one record in fixed steps: font, position, width, height, colour. A value that does not
// fit ends the work at that step, so the control keeps what the earlier steps set and its old
// state for the rest.
void Resize_Control(QWidget* control, short top, short left, short width, short height,
                    short fontSize, short tabWidth, short tabHeight)
{
    using controls::Kind;
    if (!control)
        return;
    const Kind kind = controls::kindOf(control);

    // 1. Font: scaled with the smaller ratio, never below the language font size.
    if (!framework::hasFont(kind))
        return;
    // A recorded size of 0 counts as 8 points. With a language size of 8, a designed 10 becomes 15
    // at a ratio of 1.5, but at 0.5 the scaled 5 is too small and 8 is used.
    const double designed = fontSize == 0 ? 8.0 : double(fontSize);
    int n = g_nFontSize;
    if (designed * g_dScale > g_nFontSize) {
        const auto scaled = framework::toShort(designed * g_dScale);
        if (!scaled)
            return;
        n = *scaled;
    }
    // Grids follow their own switch, and pictures, images and progress bars never get a font here.
    // The size worked out in n still decides their height when they are one line high.
    const bool setsFont = kind == Kind::FlexGrid ? g_bResizeGrid
                                                 : kind != Kind::PictureBox && kind != Kind::Image
                                                       && kind != Kind::ProgressBar;
    if (setsFont) {
        if (n <= 0)
            return;
        controls::setFontSize(control, n);
    }

    // 2. and 3. Position.
    controls::setTop(control, top * g_dScaleY);
    // A status bar marked as newer keeps its left edge and width; its top and height are still
    // scaled.
    const bool newerStatusBar = framework::isNewerStatusBar(control);
    if (!newerStatusBar)
        controls::setLeft(control, left * g_dScaleX);

    // 4. Width, unless none was designed.
    auto* strip = qobject_cast<controls::TabStrip*>(control);
    if (width != 0) {
        if (strip) {
            controls::setWidth(control, width * g_dScaleX);
            strip->setTabMinWidth(width * g_dScaleX);
        } else if (!controls::autoSize(control) && !newerStatusBar) {
            controls::setWidth(control, width * g_dScaleX);
        }
    }

    // 5. Height: one-line controls from the table, taller ones scaled.
    auto scaledHeight = [&](long designedHeight) {
        const auto h = Control_Height(designedHeight, n);
        if (h)
            controls::setHeight(control, double(*h));
        return h.has_value();
    };
    switch (kind) {
    // A combo box gets font, position and width, but no height is set for it.
    case Kind::ComboBox:
        break;
    // These kinds get a height even when 0 was recorded, since 0 counts as one line; in the
    // default case below a recorded 0 leaves the height alone.
    case Kind::TextBox:
    case Kind::CommandButton:
    case Kind::MaskEdBox:
    case Kind::DTPicker:
        if (!scaledHeight(height))
            return;
        break;
    case Kind::TabStrip: {
        if (!scaledHeight(height))
            return;
        // Starting from 0 makes Control_Height work out the size from the language font and the
        // ratio, not from this strip's own font: 8 points at 1.5 give 12, and a one-line tab is
        // then 405 twips high.
        int tabFont = 0;
        const auto tabH = Control_Height(tabHeight, tabFont);
        if (!tabH)
            return;
        strip->setTabFixedHeight(double(*tabH));
        strip->setTabFixedWidth(tabWidth * g_dScaleX);
        break;
    }
    case Kind::Label:
        // A label that sizes itself keeps its own height, but carries on to the colour step.
        if (!controls::autoSize(control) && !scaledHeight(height))
            return;
        break;
    default:
        if (height > 0 && !scaledHeight(height))
            return;
        break;
    }

    // 6. The user's own back colour on the kinds that show the form behind them.
    if (!framework::isButtonFace(g_nBackColour)
        && (kind == Kind::Frame || kind == Kind::Label || kind == Kind::CheckBox
            || kind == Kind::OptionButton))
        Apply_Back_Color(control);
}

// Answers the height in twips, or nullopt when it is out of range. A fontSize of 0 is replaced in
// the caller's variable by the language size times the ratio, cut to a whole number.
std::optional<long> Control_Height(long height, int& fontSize)
{
    if (fontSize == 0)
        fontSize = int(vb::Fix(g_nFontSize * g_dScale));
    // The division is in floating point, so 315 still counts as one line and 316 does not. A
    // height of 600 at a ratio of 1.5 gives 900, whereas 300 with a 10-point font takes 360 from
    // the table, whatever the vertical ratio.
    if (height / framework::kOneLineHeight > 1) {
        const double scaled = vb::Round(height * g_dScaleY, 0);
        if (!std::isfinite(scaled) || scaled < std::numeric_limits<qint32>::min()
            || scaled > std::numeric_limits<qint32>::max())
            return std::nullopt;
        return long(scaled);
    }
    if (fontSize >= 6 && fontSize <= 24)
        return framework::kLineHeights[std::size_t(fontSize - 6)];
    // Computed in 16 bits, as the table's callers expect: beyond that is an overflow.
    const long value = long(fontSize) * 25 + 115;
    // Only sizes outside 6 to 24 get here: 25 points give 740 twips. The largest size that passes
    // is 1306, with 32765.
    if (value < std::numeric_limits<short>::min() || value > std::numeric_limits<short>::max())
        return std::nullopt;
    return value;
}

// Reads font name, size and character set for the current language into the globals. A query that
// yields no record set leaves them as they were; the menu tree is given the current values either
// way.
void Load_Language_Font()
{
    auto rs = ExecuteSQL(QStringLiteral("get_language ") + Sql_Value(g_sLanguage, QStringLiteral("C")));
    if (rs) {
        if (!rs->Eof()) {
            g_sFontName = rs->Text(QStringLiteral("font_type"));
            const QVariant size = rs->Fields(QStringLiteral("font_size"));
            // A null or non-numeric size keeps the previous one. The size is cut, not rounded, so
            // 8.7 becomes 8; the character set below is rounded instead.
            if (!size.isNull() && vb::IsNumeric(size)) {
                const double points = vb::Fix(vb::CDbl(size));
                if (points >= std::numeric_limits<short>::min() && points <= std::numeric_limits<short>::max())
                    g_nFontSize = int(points);
            }
            const QVariant charSet = rs->Fields(QStringLiteral("charSet"));
            if (!charSet.isNull() && vb::IsNumeric(charSet)) {
                if (const auto value = framework::toShort(vb::CDbl(charSet)))
                    g_nCharSet = *value;
            }
        } else {
            // The built-in values apply only when the query worked but returned no row for the
            // language.
            g_sFontName = QStringLiteral("TAHOMA");
            g_nFontSize = 8;
            g_nCharSet = 3;
        }
        rs->Close();
    }
    if (QWidget* tree = framework::menuTree()) {
        controls::setFontName(tree, g_sFontName);
        tree->setProperty(framework::kCharSetProperty, g_nCharSet);
    }
}

// Acts only when the menu tree's font family contains "UPC" in capitals. Load_Language_Font sets
// that family, so it has to run first for a new language to count here.
void Scale_Shell_Fonts()
{
    QWidget* tree = framework::menuTree();
    if (!tree || !tree->font().family().contains(QLatin1String("UPC")))
        return;
    // A language size of 0 counts as 8, so a ratio of 1.25 gives 10 points. The result is not
    // rounded and, unlike in Resize_Control, has no lower limit.
    const double size = g_dScale * (g_nFontSize == 0 ? 8 : g_nFontSize);
    controls::setFontSize(tree, size);
    QWidget* main = mainWindowWidget();
    if (!main)
        return;
    static const char* const kShellControls[] = {"cmdBack", "cmdClear", "cmdDelete", "cmdEmail",
                                                 "cmdGet", "cmdHelp", "cmdPreview", "cmdPrint",
                                                 "cmdSave", "StatusBar"};
    // A control that the main window does not have is skipped.
    for (const char* name : kShellControls)
        if (QWidget* control = mainWindowChild(QLatin1String(name)))
            controls::setFontSize(control, size);
}

void Apply_Back_Color(QObject* object)
{
    const qint32 colour = qint32(g_nBackColour);
    // Zero and colours with the top bit set, as system colours have, are not positive in 32 bits;
    // the object then keeps the colour it has.
    if (object && colour > 0)
        controls::setBackColor(object, controls::OleColor(colour));
}
