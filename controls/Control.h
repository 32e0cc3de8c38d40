#pragma once
// What every control shares: its kind, colours as colour numbers, geometry in twips,
// design geometry for form scaling, font, Tag, control-array index, and the keyboard
// and focus events. Each control class derives from its Qt widget and from
// ControlBase; the free functions below reach any control (or form) generically, for
// the routines that walk every control of a form.

#include "controls/Colors.h"

#include <QList>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QVariant>

class QObject;
class QWidget;

namespace controls {

// Twips: 15 to the pixel, both ways.
constexpr int kTwipsPerPixel = 15;
int twipsToPixels(double twips);
double pixelsToTwips(int pixels);

enum class Kind {
    None,
    Form,
    TextBox,
    Label,
    Frame,
    CommandButton,
    CheckBox,
    OptionButton,
    ComboBox,
    ListBox,
    FlexGrid,
    TabStrip,
    TreeView,
    ImageList,
    StatusBar,
    ProgressBar,
    DTPicker,
    MonthView,
    UpDown,
    MaskEdBox,
    PictureBox,
    Image,
    MSChart,
};

// "TextBox", "ComboBox" ... ("" for None).
QString kindName(Kind kind);

struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const TwipsRect&) const = default;
};

class ControlBase {
public:
    virtual ~ControlBase();

    Kind controlKind() const { return kind_; }
    QWidget* widget() const { return self_; }

    OleColor BackColor() const { return back_; }
    void setBackColor(OleColor color);
    OleColor ForeColor() const { return fore_; }
    void setForeColor(OleColor color);

    // The control's own flags, as set; a control inside a hidden frame stays Visible.
    bool Enabled() const;
    bool Visible() const;

    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);
    void Move(double left, double top, double width, double height);

    double FontSize() const;
    void setFontSize(double points);
    QString FontName() const;
    void setFontName(const QString& name);
    bool FontBold() const;
    void setFontBold(bool bold);

    QString ToolTipText() const;
    void setToolTipText(const QString& text);
    QString Tag() const;
    void setTag(const QString& text);

    // The name without the array index, and the index (-1 outside a control array).
    QString Name() const;
    int Index() const;

    // Gives the control the focus (the SetFocus method of the Windows controls).
    void SetFocus();

    // Order of creation over the whole run: the order of a form's Controls collection.
    quint64 creationOrder() const { return order_; }

protected:
    ControlBase(QWidget* self, Kind kind, OleColor back, OleColor fore);

    // Puts BackColor/ForeColor onto the widget. Each kind knows which of its widgets
    // and palette roles show them; derived constructors call it once at their end.
    virtual void applyColors();
    // Sets the colours on `target` explicitly, so that they are never inherited from a
    // container's palette (a label on a white frame keeps its own colour).
    void paintRoles(QWidget* target, QPalette::ColorRole backRole,
                    QPalette::ColorRole foreRole, bool fillBackground) const;

    // Keyboard, mouse and focus events reach these through installEvents(); each
    // class emits its signals from them. KeyDown/KeyPress may change the code, or set
    // it to 0 to swallow the key.
    void installEvents(QWidget* receiver);
    virtual void onKeyDown(int& keyCode, int shift) {}
    virtual void onKeyPress(int& keyAscii) {}
    virtual void onKeyUp(int& keyCode, int shift) {}
    virtual void onGotFocus() {}
    virtual void onLostFocus() {}
    virtual void onValidate(bool& cancel) {}
    virtual void onMouseClick() {}
    virtual void onMouseDblClick() {}

private:
    friend class EventBridge;
    QWidget* self_;
    Kind kind_;
    OleColor back_;
    OleColor fore_;
    quint64 order_;
};

// ---- generic access: any control or form ----

ControlBase* asControl(QObject* object);
const ControlBase* asControl(const QObject* object);

// Forms are marked once (the screen base class does it; the declaration helper too).
void markForm(QWidget* form);
bool isForm(const QObject* object);
// The form a widget stands on: the nearest marked ancestor, else its window.
QWidget* formOf(const QWidget* widget);
// The control a widget belongs to (itself, or the control whose inner part it is).
QWidget* controlOf(QWidget* widget);

Kind kindOf(const QObject* object);

// Control arrays: object name "name(index)".
QString arrayName(const QString& name, int index);
QString baseName(const QObject* object);
int controlIndex(const QObject* object);

// Every control of a form in creation order, frames' contents included, other forms'
// controls (forms inside this one) excluded.
QList<QWidget*> formControls(const QWidget* form);
// The first control of that exact name (and index, when index >= 0), or nullptr.
QWidget* findControl(const QWidget* form, const QString& name, int index = -1);
// The elements of a control array in index order.
QList<QWidget*> controlArray(const QWidget* form, const QString& name);

template <class T>
T* ctl(const QWidget* form, const QString& name, int index = -1)
{
    return qobject_cast<T*>(findControl(form, name, index));
}

// Captions: labels, frames, buttons, check boxes, option buttons, forms.
bool hasCaption(const QObject* object);
QString caption(const QObject* object);
bool setCaption(QObject* object, const QString& text);

// Text: text boxes, combo boxes, list boxes, masked edits, the grid's current cell.
bool hasText(const QObject* object);
QString text(const QObject* object);
bool setText(QObject* object, const QString& text);

// The control's default member (Text, Caption, Value ...): what a routine that reads
// or writes "the field" means.
QVariant defaultValue(const QObject* object);
bool setDefaultValue(QObject* object, const QVariant& value);

// Colours: false (and nothing changed) for a kind without that member.
bool hasBackColor(const QObject* object);
OleColor backColor(const QObject* object);
bool setBackColor(QObject* object, OleColor color);
OleColor foreColor(const QObject* object);
bool setForeColor(QObject* object, OleColor color);

bool hasLocked(const QObject* object);
bool locked(const QObject* object);
bool setLocked(QObject* object, bool locked);

bool enabled(const QObject* object);
void setEnabled(QObject* object, bool enabled);
bool visible(const QObject* object);
void setVisible(QObject* object, bool visible);

double fontSize(const QObject* object);
void setFontSize(QObject* object, double points);
void setFontName(QObject* object, const QString& name);

// Geometry in twips, exact to what was set (the pixels are rounded, the twips kept).
TwipsRect geometry(const QWidget* widget);
void setGeometry(QWidget* widget, const TwipsRect& twips);
double left(const QWidget* widget);
double top(const QWidget* widget);
double width(const QWidget* widget);
double height(const QWidget* widget);
void setLeft(QWidget* widget, double twips);
void setTop(QWidget* widget, double twips);
void setWidth(QWidget* widget, double twips);
void setHeight(QWidget* widget, double twips);

// Design geometry and font size, kept from the declaration for form scaling.
bool hasDesignGeometry(const QWidget* widget);
TwipsRect designGeometry(const QWidget* widget);
double designFontSize(const QWidget* widget);
void setDesignGeometry(QWidget* widget, const TwipsRect& twips, double fontSize);
// A form's design size in twips (0 x 0 when none was given).
QSizeF designSize(const QWidget* form);
void setDesignSize(QWidget* form, double width, double height);

// Labels that size themselves.
bool autoSize(const QObject* object);

// Keeps the keyboard focus, as the user sees it, where it was while a piece of work
// disables and enables windows around itself (a grid load): disabling takes the focus
// from the control that held it and enabling gives it to nothing. Meanwhile no control
// runs its GotFocus, Validate or LostFocus (the user went nowhere; a handler could
// start the work again), and at the end the focus goes back to that control when it
// can still take it and its screen is still the one in front (focus given to another
// screen would bring that one in front of the user's).
class FocusHold {
public:
    FocusHold();
    ~FocusHold();
    FocusHold(const FocusHold&) = delete;
    FocusHold& operator=(const FocusHold&) = delete;

private:
    QPointer<QWidget> held_;
};

} // namespace controls
