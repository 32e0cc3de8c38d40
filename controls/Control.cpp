/*
 * Gives widgets a common control layer: events with handler arguments, colours, look-up by name,
 * members reached through a plain QObject, positions in twips, and key codes. The parts meet in
 * kindOf: the generic accessors switch on its answer and cast to the matching class, and an object
 * of no fitting kind gets a neutral value or false. Input arrives through an EventBridge that
 * installEvents puts on the receiving widget. Marked forms and the name indexes sit in static
 * tables keyed by address, cleared when the widget is destroyed. Twips are kept in dynamic
 * properties beside the pixels they gave, so that rounding does not creep in.
 */
#include "controls/Control.h"

#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/Keys.h"
#include "controls/Label.h"
#include "controls/ListBox.h"
#include "controls/MaskEdBox.h"
#include "controls/MonthView.h"
#include "controls/OptionButton.h"
#include "controls/PictureBox.h"
#include "controls/ProgressBar.h"
#include "controls/Tag.h"
#include "controls/TextBox.h"
#include "controls/UpDown.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>
#include <cmath>

namespace controls {

// ---- twips ----

int twipsToPixels(double twips)
{
    // lround takes halves away from zero, so positions left of or above the origin round like
    // those on the other side. Whatever is lost here is why geometry() remembers the twips that
    // were set.
    return int(std::lround(twips / kTwipsPerPixel));
}

double pixelsToTwips(int pixels)
{
    return double(pixels) * kTwipsPerPixel;
}

// The names follow the control classes as a program would ask for them, so FlexGrid answers
// "MSHFlexGrid". The switch has no default, which lets a compiler warn when a new Kind is left
// out; the last return covers values outside the enum.
QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::None: return QString();
    case Kind::Form: return QStringLiteral("Form");
    case Kind::TextBox: return QStringLiteral("TextBox");
    case Kind::Label: return QStringLiteral("Label");
    case Kind::Frame: return QStringLiteral("Frame");
    case Kind::CommandButton: return QStringLiteral("CommandButton");
    case Kind::CheckBox: return QStringLiteral("CheckBox");
    case Kind::OptionButton: return QStringLiteral("OptionButton");
    case Kind::ComboBox: return QStringLiteral("ComboBox");
    case Kind::ListBox: return QStringLiteral("ListBox");
    case Kind::FlexGrid: return QStringLiteral("MSHFlexGrid");
    case Kind::TabStrip: return QStringLiteral("TabStrip");
    case Kind::TreeView: return QStringLiteral("TreeView");
    case Kind::ImageList: return QStringLiteral("ImageList");
    case Kind::StatusBar: return QStringLiteral("StatusBar");
    case Kind::ProgressBar: return QStringLiteral("ProgressBar");
    case Kind::DTPicker: return QStringLiteral("DTPicker");
    case Kind::MonthView: return QStringLiteral("MonthView");
    case Kind::UpDown: return QStringLiteral("UpDown");
    case Kind::MaskEdBox: return QStringLiteral("MaskEdBox");
    case Kind::PictureBox: return QStringLiteral("PictureBox");
    case Kind::Image: return QStringLiteral("Image");
    case Kind::MSChart: return QStringLiteral("MSChart");
    }
    return QString();
}

// ---- keyboard, mouse and focus events ----

namespace {
// The number of FocusHold objects now alive. It is a count and not a flag so that holds can nest:
// focus events stay quiet until the last one ends. It applies to every EventBridge at once.
int g_focusHolds = 0;
} // namespace

namespace {
// Whether the screen a widget stands in is the one in front: its window is active and,
// inside the main window's workspace, its sub-window is the active one.
bool screenInFront(QWidget* widget)
{
    // Checked first because an MDI child can be the active one of its area while another top-level
    // window has the keyboard.
    if (!widget->isActiveWindow())
        return false;
    // Climbs to the nearest sub-window, but not past the widget's own window. A sub-window that
    // belongs to no area has no rivals and counts as in front.
    for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub->mdiArea() == nullptr || sub->mdiArea()->activeSubWindow() == sub;
    return true;
}
} // namespace

// Remembers who has the focus now and silences the focus events of all controls until the matching
// destructor runs.
FocusHold::FocusHold() : held_(QApplication::focusWidget())
{
    ++g_focusHolds;
}

FocusHold::~FocusHold()
{
    // The focus is given back only if it has really moved and the old holder can still take it.
    // Without the screenInFront test, ending a hold on a screen in the background would pull the
    // focus away from the one the user is working in.
    if (held_ && held_ != QApplication::focusWidget() && held_->isVisible() && held_->isEnabled()
        && screenInFront(held_))
        held_->setFocus(Qt::OtherFocusReason);
    // Lowered only after setFocus above, so that handing the focus back raises no Validate,
    // LostFocus or GotFocus either.
    --g_focusHolds;
}

// Installed on the widget that receives a control's input (the control itself, or its
// editor); turns Qt's events into the control's KeyDown/KeyPress/KeyUp, GotFocus,
// Validate/LostFocus and Click/DblClick.
class EventBridge : public QObject {
public:
    EventBridge(ControlBase* control, QObject* parent) : QObject(parent), control_(control) {}

    // Returns true, which keeps the event from the widget, only for keys that a handler cancelled
    // or replaced. Focus and mouse events are reported and then go on to the widget as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: return keyPress(watched, static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            // A held key sends repeated releases; these are dropped so that KeyUp comes once, when
            // the key really goes up. Repeated presses are not dropped, so KeyDown does repeat.
            if (replaying_ || key->isAutoRepeat())
                return false;
            int code = vbKeyCode(key->key(), key->modifiers());
            if (code == 0)
                return false;
            control_->onKeyUp(code, vbShift(key->modifiers()));
            // The handler gets the code by reference; setting it to 0 swallows the release.
            return code == 0;
        }
        case QEvent::FocusIn: {
            if (g_focusHolds > 0)
                return false;
            // Coming back to the window or closing a popup such as a menu is no move between
            // controls, so it raises no GotFocus. FocusOut leaves out the same two reasons, which
            // keeps GotFocus and LostFocus in pairs.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                control_->onGotFocus();
            return false;
        }
        case QEvent::FocusOut: {
            if (g_focusHolds > 0)
                return false;
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                return false;
            bool cancel = false;
            // Validate runs before LostFocus and can refuse the move. When it does, LostFocus is
            // not raised for this move.
            control_->onValidate(cancel);
            if (cancel) {
                // The focus goes back once the move that took it has finished.
                QPointer<QWidget> target = qobject_cast<QWidget*>(watched);
                // A zero timer runs once control is back in the event loop; calling setFocus here
                // would interfere with the focus change still under way. The target is also the
                // timer's context, so the call is dropped if the widget is destroyed first.
                QTimer::singleShot(0, target, [target] {
                    if (target)
                        target->setFocus(Qt::OtherFocusReason);
                });
                return false;
            }
            control_->onLostFocus();
            return false;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            auto* widget = qobject_cast<QWidget*>(watched);
            // Only a left button let go inside the widget counts as a click; pressing, dragging
            // out and releasing there does not.
            if (mouse->button() == Qt::LeftButton && widget
                && widget->rect().contains(mouse->position().toPoint()))
                control_->onMouseClick();
            return false;
        }
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                control_->onMouseDblClick();
            return false;
        default:
            return false;
        }
    }

private:
    // Runs KeyDown, then KeyPress, for one key. KeyDown can cancel by setting the code to 0, and
    // then KeyPress is not raised. KeyPress can cancel with 0 or put another character in. Returns
    // true when the original press must not reach the widget.
    bool keyPress(QObject* watched, QKeyEvent* key)
    {
        // The replacement sent below passes through this same filter. Letting it through untouched
        // keeps the handlers from seeing it a second time, and from replacing it without end.
        if (replaying_)
            return false;
        int code = vbKeyCode(key->key(), key->modifiers());
        // A key without a code skips KeyDown but can still raise KeyPress, since a character may
        // come from a key that vbKeyCode does not list.
        if (code != 0) {
            control_->onKeyDown(code, vbShift(key->modifiers()));
            if (code == 0)
                return true;
        }
        const QString text = key->text();
        // Arrows, function keys and the like carry no text, so they end here with KeyDown alone.
        if (text.size() != 1)
            return false;
        const int original = text.at(0).unicode();
        // Typed characters, Enter, Backspace and Escape; Tab and Delete are no characters.
        if (original == 9 || original == 127 || (original < 32 && original != 8
                                                 && original != 13 && original != 27
                                                 && !(key->modifiers() & Qt::ControlModifier)))
            return false;
        int ascii = original;
        control_->onKeyPress(ascii);
        // An untouched character goes on as the original event, so the widget handles it with Qt's
        // own key data.
        if (ascii == original)
            return false;
        if (ascii == 0)
            return true;
        // The handler typed another character: that one goes in instead.
        int qtCode = key->key();
        // The key code must fit the new character, as widgets act on Enter, Backspace and Escape
        // by key and not by text. For example, when a handler turns "a" (97) into "A" (65), the
        // letter branch gives 65, which is Qt::Key_A, and the text becomes "A". For other
        // characters the old key code stays and the text carries the change.
        if (ascii == 13)
            qtCode = Qt::Key_Return;
        else if (ascii == 8)
            qtCode = Qt::Key_Backspace;
        else if (ascii == 27)
            qtCode = Qt::Key_Escape;
        else if (QChar(ascii).isLetter())
            qtCode = QChar(ascii).toUpper().unicode();
        QKeyEvent replacement(QEvent::KeyPress, qtCode, key->modifiers(),
                              QString(QChar(char16_t(ascii))), key->isAutoRepeat());
        replaying_ = true;
        // sendEvent delivers at once, so the flag is raised exactly while the replacement is
        // handled.
        QCoreApplication::sendEvent(watched, &replacement);
        replaying_ = false;
        return true;
    }

    // Not owned and used without a null check, so the control has to exist for as long as its
    // receiver gets events.
    ControlBase* control_;
    bool replaying_ = false;
};

// ---- ControlBase ----

namespace {

// These two belong together: the twips a widget was given, and the pixel rectangle they came to.
// geometry() trusts the first only where the second still matches the widget, so whoever writes
// one must write the other.
const char* const kTwipsProperty = "torvekaTwips";
const char* const kTwipsPixelsProperty = "torvekaTwipsPixels";
// The design values are a separate record. They are written and read by the design functions below
// and do not move the widget.
const char* const kDesignProperty = "torvekaDesign";
const char* const kDesignFontProperty = "torvekaDesignFont";
const char* const kDesignSizeProperty = "torvekaDesignSize";
const char* const kFormProperty = "torvekaForm";

// Numbers start at 1 and only grow, so a smaller number means a control created earlier.
// formControls sorts by them.
quint64 nextOrder()
{
    static quint64 order = 0;
    return ++order;
}

// Look-ups by name answer from an index per form, built at the first look-up and kept
// current as controls are named or renamed; a hit is checked (the control still stands on
// the form under that name) and a miss is looked for in the form's widgets, either of
// which, when the index was out of date, builds it again.
struct FormIndex {
    QHash<QString, QPointer<QWidget>> byName; // the first control of each name, in creation order
};

// The key is the form's address, so an entry has to go when the form is destroyed; otherwise a new
// form at the same address would meet the old one's controls.
QHash<const QWidget*, FormIndex>& formIndexes()
{
    static QHash<const QWidget*, FormIndex> indexes;
    return indexes;
}

// The marked forms, for a quick isForm (a property look-up by name walks the class's
// properties first).
QSet<const QObject*>& markedForms()
{
    static QSet<const QObject*> forms;
    return forms;
}

// Runs when a control's object name changes. It files the control under its new name and leaves
// the old name's entry as it is; findControl notices that one because the stored widget no longer
// carries the name.
void noteNamed(QWidget* control)
{
    auto& indexes = formIndexes();
    // With no index for the form there is nothing to keep current: the first look-up will read the
    // names from the widgets.
    if (indexes.isEmpty())
        return;
    const auto found = indexes.find(formOf(control));
    if (found == indexes.end())
        return;
    // The entry is taken over when it is empty or its control is gone, when this control was
    // created earlier than the one listed, or when the listed one has since been renamed.
    QPointer<QWidget>& entry = found->byName[control->objectName()];
    if (!entry || asControl(entry.data())->creationOrder() > asControl(control)->creationOrder()
        || entry->objectName() != control->objectName())
        entry = control;
}

} // namespace

// The colours are only stored here. applyColors is virtual, and a call from this constructor would
// not reach the derived control's version, so painting has to wait for a later call.
ControlBase::ControlBase(QWidget* self, Kind kind, OleColor back, OleColor fore)
    : self_(self), kind_(kind), back_(back), fore_(fore), order_(nextOrder())
{
    QObject::connect(self, &QObject::objectNameChanged, self, [self] { noteNamed(self); });
}

ControlBase::~ControlBase() = default;

void ControlBase::setBackColor(OleColor color)
{
    // Stored first because applyColors reads back_ and fore_. The call is virtual, so a control
    // that paints other palette roles can use its own version.
    back_ = color;
    applyColors();
}

void ControlBase::setForeColor(OleColor color)
{
    fore_ = color;
    applyColors();
}

void ControlBase::applyColors()
{
    paintRoles(self_, QPalette::Window, QPalette::WindowText, false);
}

// Puts both colours into the target's palette for every state. The target may be the control or a
// widget inside it, and the caller names the roles because widget classes draw with different
// ones. A null target is ignored.
void ControlBase::paintRoles(QWidget* target, QPalette::ColorRole backRole,
                             QPalette::ColorRole foreRole, bool fillBackground) const
{
    if (!target)
        return;
    QPalette palette = target->palette();
    const QColor back = toQColor(back_);
    const QColor fore = toQColor(fore_);
    // Active and Inactive get the same colours, so a control does not change its look when its
    // window goes to the back.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, backRole, back);
        palette.setColor(group, foreRole, fore);
    }
    // Disabled controls keep their back colour (the field-state colours show it) and
    // grey text; on the button-shadow grey of a disabled field that grey would vanish, so
    // there it turns darker, as the Windows grey text stays readable on its shadow colour.
    palette.setColor(QPalette::Disabled, backRole, back);
    // Taken from the application's palette and not from the target's, so that a colour set by an
    // earlier call does not feed into this one.
    QColor grey = QApplication::palette(target).color(QPalette::Disabled, foreRole);
    // With a back lightness of 160 and a grey of 130 the gap is 30, so the text becomes the back
    // colour at half brightness, about 80. With a grey of 120 the gap is exactly 40 and the grey
    // stays.
    if (std::abs(grey.lightness() - back.lightness()) < 40)
        grey = back.lightness() >= 128 ? back.darker(200) : back.lighter(200);
    palette.setColor(QPalette::Disabled, foreRole, grey);
    target->setPalette(palette);
    target->setAutoFillBackground(fillBackground);
}

void ControlBase::installEvents(QWidget* receiver)
{
    if (!receiver)
        return;
    // The receiver is the parent and so owns the bridge. Each call adds another bridge, so a
    // second call for the same receiver would raise its events twice.
    receiver->installEventFilter(new EventBridge(this, receiver));
}

bool ControlBase::Enabled() const
{
    // Reads the control's own setting. isEnabled() would also answer false when only a parent,
    // such as a frame, is disabled.
    return !self_->testAttribute(Qt::WA_ForceDisabled);
}

bool ControlBase::Visible() const
{
    // Qt marks a new widget as hidden until it is first shown. Only one that was hidden by an
    // explicit call counts as not visible, so a control on a form not yet shown already answers
    // true.
    return !self_->isHidden() || !self_->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

double ControlBase::Left() const { return controls::left(self_); }
double ControlBase::Top() const { return controls::top(self_); }
double ControlBase::Width() const { return controls::width(self_); }
double ControlBase::Height() const { return controls::height(self_); }
// The qualifier is needed: inside the class, plain setLeft would find this member and not the free
// function.
void ControlBase::setLeft(double twips) { controls::setLeft(self_, twips); }
void ControlBase::setTop(double twips) { controls::setTop(self_, twips); }
void ControlBase::setWidth(double twips) { controls::setWidth(self_, twips); }
void ControlBase::setHeight(double twips) { controls::setHeight(self_, twips); }

void ControlBase::Move(double left, double top, double width, double height)
{
    // Goes through one setGeometry, so the widget moves and resizes in a single step.
    controls::setGeometry(self_, {left, top, width, height});
}

// Qt gives -1 here when the font was set by pixel size.
double ControlBase::FontSize() const { return self_->font().pointSizeF(); }
void ControlBase::setFontSize(double points) { controls::setFontSize(self_, points); }
QString ControlBase::FontName() const { return self_->font().family(); }
void ControlBase::setFontName(const QString& name) { controls::setFontName(self_, name); }
bool ControlBase::FontBold() const { return self_->font().bold(); }

void ControlBase::setFontBold(bool bold)
{
    QFont font = self_->font();
    font.setBold(bold);
    self_->setFont(font);
}

QString ControlBase::ToolTipText() const { return self_->toolTip(); }
void ControlBase::setToolTipText(const QString& text) { self_->setToolTip(text); }
QString ControlBase::Tag() const { return controls::tag(self_); }
void ControlBase::setTag(const QString& text) { controls::setTag(self_, text); }
QString ControlBase::Name() const { return baseName(self_); }
int ControlBase::Index() const { return controlIndex(self_); }

void ControlBase::SetFocus()
{
    // This reason is not one that EventBridge filters out, so a move made by code raises Validate,
    // LostFocus and GotFocus just as one made by the user.
    self_->setFocus(Qt::OtherFocusReason);
}

// ---- generic access ----

ControlBase* asControl(QObject* object)
{
    // A cross-cast: a control class derives from a Qt widget and from ControlBase side by side, so
    // static_cast or qobject_cast could not get from one to the other. Null in gives null out.
    return dynamic_cast<ControlBase*>(object);
}

const ControlBase* asControl(const QObject* object)
{
    return dynamic_cast<const ControlBase*>(object);
}

// Makes a widget a form, which is where searches for controls and for their owner stop. Marking it
// again does nothing, so the destroyed handler is connected once.
void markForm(QWidget* form)
{
    if (!form || markedForms().contains(form))
        return;
    form->setProperty(kFormProperty, true);
    markedForms().insert(form);
    // By the time destroyed is emitted the widget part is already gone. The pointer serves only as
    // a key here and must not be dereferenced.
    QObject::connect(form, &QObject::destroyed, [form] {
        markedForms().remove(form);
        formIndexes().remove(form);
    });
}

bool isForm(const QObject* object)
{
    return object && markedForms().contains(object);
}

QWidget* formOf(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    // Starts at the parent, so a form asked about itself yields the form around it, if there is
    // one. With no marked form above, the top-level window stands in.
    for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
        if (isForm(p))
            return p;
    return widget->window();
}

QWidget* controlOf(QWidget* widget)
{
    // Starts at the widget itself and climbs, so an editor inside a combo box leads to the combo
    // box. The form is the limit: a control outside it does not own what lies on it.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (asControl(w))
            return w;
        if (isForm(w))
            return nullptr;
    }
    return nullptr;
}

// The control's own kind comes before the form mark. Null gives Kind::None, which is why the
// accessors built on this need no null check of their own.
Kind kindOf(const QObject* object)
{
    if (const ControlBase* control = asControl(object))
        return control->controlKind();
    return isForm(object) ? Kind::Form : Kind::None;
}

QString arrayName(const QString& name, int index)
{
    // Builds the object name of an array element, "name(3)" for index 3. Any negative index means
    // a control outside an array. splitName is the way back.
    return index < 0 ? name : name + u'(' + QString::number(index) + u')';
}

namespace {

// "name(3)" to "name" and 3; any other name to itself and -1.
std::pair<QString, int> splitName(const QString& objectName)
{
    // For "cmd(3)" the size is 6 and the bracket is at 3, so one character from position 4 is
    // read, "3", and the first three are the name. A name must stand before the bracket, so "(3)"
    // stays whole, as do "a(x)" and "a(-1)", whose index is not a number from 0 up.
    if (objectName.endsWith(u')')) {
        const qsizetype open = objectName.lastIndexOf(u'(');
        if (open > 0) {
            bool ok = false;
            const int index = objectName.mid(open + 1, objectName.size() - open - 2).toInt(&ok);
            if (ok && index >= 0)
                return {objectName.left(open), index};
        }
    }
    return {objectName, -1};
}

// Walks the whole tree, through plain containers and through controls that hold others. A form
// inside the form is skipped with all it contains, as its controls belong to it.
void collectControls(const QWidget* parent, QList<QWidget*>& out)
{
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || isForm(widget))
            continue;
        if (asControl(widget))
            out << widget;
        collectControls(widget, out);
    }
}

} // namespace

QString baseName(const QObject* object)
{
    return object ? splitName(object->objectName()).first : QString();
}

int controlIndex(const QObject* object)
{
    return object ? splitName(object->objectName()).second : -1;
}

QList<QWidget*> formControls(const QWidget* form)
{
    QList<QWidget*> found;
    if (!form)
        return found;
    collectControls(form, found);
    // Sorted because the walk goes branch by branch, and because Qt reorders a parent's children
    // when one is raised or lowered. Creation order does not change.
    std::stable_sort(found.begin(), found.end(), [](QWidget* a, QWidget* b) {
        return asControl(a)->creationOrder() < asControl(b)->creationOrder();
    });
    return found;
}

namespace {

// Reads the form's controls anew and replaces its index. Clearing first drops names no longer in
// use. The reference returned is good only until the table of indexes next changes.
FormIndex& buildIndex(const QWidget* form)
{
    FormIndex& index = formIndexes()[form];
    index.byName.clear();
    for (QWidget* control : formControls(form))
        index.byName.insert(control->objectName(), control); // a later one of the same name stays out
    return index;
}

// Whether `control` is one of the form's controls: below it, and not on a form inside it.
bool standsOn(const QWidget* control, const QWidget* form)
{
    for (const QWidget* p = control->parentWidget(); p; p = p->parentWidget()) {
        if (p == form)
            return true;
        if (isForm(p))
            return false;
    }
    return false;
}

// Whether a control of that name stands anywhere on the form (nested forms left out).
bool anyNamed(const QWidget* parent, const QString& wanted)
{
    // Stops at the first match and leaves the index alone, which is cheaper than collecting,
    // sorting and filing all controls.
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || isForm(widget))
            continue;
        if (widget->objectName() == wanted && asControl(widget))
            return true;
        if (anyNamed(widget, wanted))
            return true;
    }
    return false;
}

} // namespace

// Finds a control by name, or an array element by name and index, and returns null when there is
// none. The index answers first, its answer is checked against the widgets, and only a
// contradiction leads to a rebuild.
QWidget* findControl(const QWidget* form, const QString& name, int index)
{
    if (!form)
        return nullptr;
    const QString wanted = arrayName(name, index);
    auto& indexes = formIndexes();
    auto found = indexes.find(form);
    if (found == indexes.end()) {
        // A widget asked as a form that is none has no hook to drop its index yet.
        if (!isForm(form))
            QObject::connect(form, &QObject::destroyed, [form] { formIndexes().remove(form); });
        buildIndex(form);
        found = indexes.find(form);
    }
    QWidget* hit = found->byName.value(wanted);
    // A hit can be out of date: the control may have been renamed or moved to another parent since
    // it was filed.
    if (hit && hit->objectName() == wanted && standsOn(hit, form))
        return hit;
    // The index and the widgets agree that the name is absent. Asking again and again for a
    // missing control therefore costs a walk but no rebuild.
    if (!hit && !anyNamed(form, wanted))
        return nullptr;
    // Reached when the hit was out of date, or when the name is on the form but not in the index,
    // for example after a control was moved there from elsewhere.
    return buildIndex(form).byName.value(wanted);
}

// Returns the elements ordered by index. Indexes may have gaps, so a position in the list is not
// the index: elements 0, 2 and 5 stand at 0, 1 and 2. A control named without an index is left
// out, and a null form gives an empty list.
QList<QWidget*> controlArray(const QWidget* form, const QString& name)
{
    QList<QWidget*> elements;
    for (QWidget* control : formControls(form)) {
        const auto [base, index] = splitName(control->objectName());
        if (index >= 0 && base == name)
            elements << control;
    }
    std::stable_sort(elements.begin(), elements.end(), [](QWidget* a, QWidget* b) {
        return controlIndex(a) < controlIndex(b);
    });
    return elements;
}

// ---- members reached by kind ----

bool hasCaption(const QObject* object)
{
    switch (kindOf(object)) {
    case Kind::Form:
    case Kind::Label:
    case Kind::Frame:
    case Kind::CommandButton:
    case Kind::CheckBox:
    case Kind::OptionButton:
        return true;
    default:
        return false;
    }
}

// The static casts here and below rest on one rule: a control must report the Kind of its own
// class. Forms are cast only to QWidget, which is what markForm accepts.
QString caption(const QObject* object)
{
    switch (kindOf(object)) {
    case Kind::Form: return static_cast<const QWidget*>(object)->windowTitle();
    case Kind::Label: return static_cast<const Label*>(object)->Caption();
    case Kind::Frame: return static_cast<const Frame*>(object)->Caption();
    case Kind::CommandButton: return static_cast<const CommandButton*>(object)->Caption();
    case Kind::CheckBox: return static_cast<const CheckBox*>(object)->Caption();
    case Kind::OptionButton: return static_cast<const OptionButton*>(object)->Caption();
    default: return QString();
    }
}

// Returns false, and changes nothing, when the object has no caption. The kinds must stay the same
// as in hasCaption and caption.
bool setCaption(QObject* object, const QString& text)
{
    switch (kindOf(object)) {
    case Kind::Form: static_cast<QWidget*>(object)->setWindowTitle(text); return true;
    case Kind::Label: static_cast<Label*>(object)->setCaption(text); return true;
    case Kind::Frame: static_cast<Frame*>(object)->setCaption(text); return true;
    case Kind::CommandButton: static_cast<CommandButton*>(object)->setCaption(text); return true;
    case Kind::CheckBox: static_cast<CheckBox*>(object)->setCaption(text); return true;
    case Kind::OptionButton: static_cast<OptionButton*>(object)->setCaption(text); return true;
    default: return false;
    }
}

// The list must match the cases of text() and setText(). defaultValue and setDefaultValue rely on
// it for the kinds they do not name.
bool hasText(const QObject* object)
{
    switch (kindOf(object)) {
    case Kind::TextBox:
    case Kind::ComboBox:
    case Kind::ListBox:
    case Kind::MaskEdBox:
    case Kind::FlexGrid:
        return true;
    default:
        return false;
    }
}

QString text(const QObject* object)
{
    switch (kindOf(object)) {
    case Kind::TextBox: return static_cast<const TextBox*>(object)->Text();
    case Kind::ComboBox: return static_cast<const ComboBox*>(object)->Text();
    case Kind::ListBox: return static_cast<const ListBox*>(object)->Text();
    case Kind::MaskEdBox: return static_cast<const MaskEdBox*>(object)->Text();
    case Kind::FlexGrid: return static_cast<const FlexGrid*>(object)->Text();
    default: return QString();
    }
}

bool setText(QObject* object, const QString& value)
{
    switch (kindOf(object)) {
    case Kind::TextBox: static_cast<TextBox*>(object)->setText(value); return true;
    case Kind::ComboBox: static_cast<ComboBox*>(object)->setText(value); return true;
    case Kind::ListBox: static_cast<ListBox*>(object)->setText(value); return true;
    case Kind::MaskEdBox: static_cast<MaskEdBox*>(object)->setText(value); return true;
    case Kind::FlexGrid: static_cast<FlexGrid*>(object)->setText(value); return true;
    default: return false;
    }
}

// The value an object stands for when no member is named: the caption, the Value or the text,
// depending on its kind. An invalid QVariant means that it has none.
QVariant defaultValue(const QObject* object)
{
    switch (kindOf(object)) {
    case Kind::Form:
    case Kind::Label:
    case Kind::Frame:
        return caption(object);
    // The same constant that CommandButton::Value() gives; a button holds no pressed state.
    case Kind::CommandButton: return false;
    case Kind::CheckBox: return static_cast<const CheckBox*>(object)->Value();
    case Kind::OptionButton: return static_cast<const OptionButton*>(object)->Value();
    case Kind::ProgressBar: return static_cast<const ProgressBar*>(object)->Value();
    case Kind::UpDown: return static_cast<const UpDown*>(object)->Value();
    case Kind::DTPicker: return static_cast<const DTPicker*>(object)->Value();
    case Kind::MonthView: return static_cast<const MonthView*>(object)->Value();
    default:
        return hasText(object) ? QVariant(text(object)) : QVariant();
    }
}

bool setDefaultValue(QObject* object, const QVariant& value)
{
    switch (kindOf(object)) {
    case Kind::Form:
    case Kind::Label:
    case Kind::Frame:
        return setCaption(object, value.toString());
    case Kind::CommandButton:
        // This is an action more than a store: true presses the button and its Click runs before
        // the call returns.
        static_cast<CommandButton*>(object)->setValue(value.toBool());
        return true;
    // QVariant conversions do not fail loudly: text that is no number arrives as 0. The same goes
    // for the numeric kinds below.
    case Kind::CheckBox: static_cast<CheckBox*>(object)->setValue(value.toInt()); return true;
    case Kind::OptionButton:
        static_cast<OptionButton*>(object)->setValue(value.toBool());
        return true;
    case Kind::ProgressBar:
        static_cast<ProgressBar*>(object)->setValue(value.toDouble());
        return true;
    case Kind::UpDown: static_cast<UpDown*>(object)->setValue(value.toInt()); return true;
    case Kind::DTPicker: static_cast<DTPicker*>(object)->setValue(value); return true;
    case Kind::MonthView:
        static_cast<MonthView*>(object)->setValue(value.toDate());
        return true;
    default:
        // For the remaining kinds, false means that there was nothing to set.
        return hasText(object) && setText(object, value.toString());
    }
}

// setForeColor asks this too, so adding a kind here opens both colours for writing. Reading is not
// limited by it: backColor and foreColor answer for any control.
bool hasBackColor(const QObject* object)
{
    switch (kindOf(object)) {
    case Kind::Form:
    case Kind::TextBox:
    case Kind::Label:
    case Kind::Frame:
    case Kind::CommandButton:
    case Kind::CheckBox:
    case Kind::OptionButton:
    case Kind::ComboBox:
    case Kind::ListBox:
    case Kind::FlexGrid:
    case Kind::MaskEdBox:
    case Kind::PictureBox:
        return true;
    default:
        return false;
    }
}

namespace {

OleColor formColor(const QObject* form, const char* name, OleColor fallback)
{
    // Read from the property and not from the palette, so the caller gets back the colour number
    // that was set and not the QColor made from it. Until one is set, the fallback counts.
    const QVariant stored = form->property(name);
    return stored.isValid() ? OleColor(stored.toInt()) : fallback;
}

void setFormColor(QObject* form, const char* name, OleColor color, QPalette::ColorRole role)
{
    auto* widget = static_cast<QWidget*>(form);
    form->setProperty(name, int(color));
    QPalette palette = widget->palette();
    palette.setColor(role, toQColor(color));
    widget->setPalette(palette);
    // A child widget does not fill its own background unless told to, so the colour would not
    // show. The text colour needs no such step.
    if (role == QPalette::Window)
        widget->setAutoFillBackground(true);
}

} // namespace

OleColor backColor(const QObject* object)
{
    if (kindOf(object) == Kind::Form)
        return formColor(object, "torvekaBackColor", vbButtonFace);
    // Null or an object that is no control gets the default button colour.
    const ControlBase* control = asControl(object);
    return control ? control->BackColor() : vbButtonFace;
}

bool setBackColor(QObject* object, OleColor color)
{
    if (!hasBackColor(object))
        return false;
    if (kindOf(object) == Kind::Form)
        setFormColor(object, "torvekaBackColor", color, QPalette::Window);
    else
        asControl(object)->setBackColor(color);
    return true;
}

OleColor foreColor(const QObject* object)
{
    if (kindOf(object) == Kind::Form)
        return formColor(object, "torvekaForeColor", vbButtonText);
    const ControlBase* control = asControl(object);
    return control ? control->ForeColor() : vbButtonText;
}

bool setForeColor(QObject* object, OleColor color)
{
    if (!hasBackColor(object))
        return false;
    if (kindOf(object) == Kind::Form)
        setFormColor(object, "torvekaForeColor", color, QPalette::WindowText);
    else
        asControl(object)->setForeColor(color);
    return true;
}

bool hasLocked(const QObject* object)
{
    switch (kindOf(object)) {
    case Kind::TextBox:
    case Kind::ComboBox:
    case Kind::MaskEdBox:
        return true;
    default:
        return false;
    }
}

// Kinds without a Locked member answer false, the same as an unlocked control; hasLocked tells the
// two apart.
bool locked(const QObject* object)
{
    switch (kindOf(object)) {
    case Kind::TextBox: return static_cast<const TextBox*>(object)->Locked();
    case Kind::ComboBox: return static_cast<const ComboBox*>(object)->Locked();
    case Kind::MaskEdBox: return static_cast<const MaskEdBox*>(object)->Locked();
    default: return false;
    }
}

bool setLocked(QObject* object, bool value)
{
    switch (kindOf(object)) {
    case Kind::TextBox: static_cast<TextBox*>(object)->setLocked(value); return true;
    case Kind::ComboBox: static_cast<ComboBox*>(object)->setLocked(value); return true;
    case Kind::MaskEdBox: static_cast<MaskEdBox*>(object)->setLocked(value); return true;
    default: return false;
    }
}

bool enabled(const QObject* object)
{
    auto* widget = qobject_cast<const QWidget*>(object);
    return widget && !widget->testAttribute(Qt::WA_ForceDisabled);
}

void setEnabled(QObject* object, bool value)
{
    if (auto* widget = qobject_cast<QWidget*>(object))
        widget->setEnabled(value);
}

bool visible(const QObject* object)
{
    auto* widget = qobject_cast<const QWidget*>(object);
    if (!widget)
        return false;
    // A window counts as visible only once it is shown. For a child the explicit setting counts,
    // as in ControlBase::Visible, so it can be true while the form is still hidden.
    if (widget->isWindow())
        return widget->isVisible();
    return !widget->isHidden() || !widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

void setVisible(QObject* object, bool value)
{
    if (auto* widget = qobject_cast<QWidget*>(object))
        widget->setVisible(value);
}

double fontSize(const QObject* object)
{
    auto* widget = qobject_cast<const QWidget*>(object);
    return widget ? widget->font().pointSizeF() : 0;
}

void setFontSize(QObject* object, double points)
{
    auto* widget = qobject_cast<QWidget*>(object);
    // Sizes of 0 or less are ignored, since Qt takes only positive ones. Writing back the -1 read
    // from a font set in pixels thus changes nothing.
    if (!widget || points <= 0)
        return;
    QFont font = widget->font();
    font.setPointSizeF(points);
    widget->setFont(font);
}

void setFontName(QObject* object, const QString& name)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || name.isEmpty())
        return;
    QFont font = widget->font();
    font.setFamily(name);
    widget->setFont(font);
}

bool autoSize(const QObject* object)
{
    // The kind test comes first because the cast is valid only for a label.
    return kindOf(object) == Kind::Label && static_cast<const Label*>(object)->AutoSize();
}

// ---- geometry in twips ----

TwipsRect geometry(const QWidget* widget)
{
    // Null gives an empty rectangle. Otherwise each side is decided by itself, from the stored
    // twips or from the pixels.
    if (!widget)
        return {};
    const QRect pixels = widget->geometry();
    const QVariant stored = widget->property(kTwipsProperty);
    const QVariant storedPixels = widget->property(kTwipsPixelsProperty);
    const QRectF twips = stored.toRectF();
    const QRect at = storedPixels.toRect();
    // Each side keeps the twips set for it while its pixels are still those they
    // gave; a side moved in pixels since (by a layout, AutoSize ...) is read anew.
    auto side = [](bool same, double kept, int pixelValue) {
        return same ? kept : pixelsToTwips(pixelValue);
    };
    const bool known = stored.isValid() && storedPixels.isValid();
    // With 15 twips to a pixel, a left of 100 lands on pixel 7 (6.67 rounded) and still reads 100.
    // If a layout then moves the widget to pixel 8, it reads 120, while the other sides keep what
    // was set.
    return {side(known && at.x() == pixels.x(), twips.x(), pixels.x()),
            side(known && at.y() == pixels.y(), twips.y(), pixels.y()),
            side(known && at.width() == pixels.width(), twips.width(), pixels.width()),
            side(known && at.height() == pixels.height(), twips.height(), pixels.height())};
}

// Stores the twips exactly: a dynamic property keeps its old value when the new one
// compares equal, and rectangles compare loosely, which would lose small changes.
void storeTwips(QWidget* widget, const QRectF& twips)
{
    // An invalid QVariant removes the property, so the next line adds it afresh and there is no
    // old value to compare with.
    widget->setProperty(kTwipsProperty, QVariant());
    widget->setProperty(kTwipsProperty, twips);
}

// Moves the widget and records what was asked for. The pixels must be applied before the record is
// settled, because only the widget can tell which size it accepted.
void setGeometry(QWidget* widget, const TwipsRect& twips)
{
    if (!widget)
        return;
    // Negative sizes become 0 pixels; negative positions are allowed.
    const QRect pixels(twipsToPixels(twips.left), twipsToPixels(twips.top),
                       std::max(0, twipsToPixels(twips.width)),
                       std::max(0, twipsToPixels(twips.height)));
    widget->setGeometry(pixels);
    // The widget may refuse a size (minimum sizes): keep the twips of what it took.
    const QRect taken = widget->geometry();
    storeTwips(widget, QRectF(twips.left, twips.top, twips.width, twips.height));
    widget->setProperty(kTwipsPixelsProperty, pixels);
    if (taken != pixels) {
        // At this point the record still holds the request, so geometry() keeps the twips of the
        // sides that were accepted and works out the others from pixels. With 15 twips to a pixel,
        // a width of 300 asks for 20 pixels; if the minimum is 50, the width becomes 750 and the
        // left stays as set. Storing the taken pixels before this call would make the refused
        // width look accepted.
        const TwipsRect actual = geometry(widget);
        storeTwips(widget, QRectF(actual.left, actual.top, actual.width, actual.height));
        widget->setProperty(kTwipsPixelsProperty, taken);
    }
}

double left(const QWidget* widget) { return geometry(widget).left; }
double top(const QWidget* widget) { return geometry(widget).top; }
double width(const QWidget* widget) { return geometry(widget).width; }
double height(const QWidget* widget) { return geometry(widget).height; }

void setLeft(QWidget* widget, double twips)
{
    // Reads all four sides, changes one and writes all back. The other three come back as the
    // exact twips once set, so repeated calls do not make them drift.
    TwipsRect g = geometry(widget);
    g.left = twips;
    setGeometry(widget, g);
}

void setTop(QWidget* widget, double twips)
{
    TwipsRect g = geometry(widget);
    g.top = twips;
    setGeometry(widget, g);
}

void setWidth(QWidget* widget, double twips)
{
    TwipsRect g = geometry(widget);
    g.width = twips;
    setGeometry(widget, g);
}

void setHeight(QWidget* widget, double twips)
{
    TwipsRect g = geometry(widget);
    g.height = twips;
    setGeometry(widget, g);
}

bool hasDesignGeometry(const QWidget* widget)
{
    // Tells a widget without a design record from one whose record is all zeros; designGeometry
    // returns zeros for both.
    return widget && widget->property(kDesignProperty).isValid();
}

TwipsRect designGeometry(const QWidget* widget)
{
    if (!widget)
        return {};
    const QRectF design = widget->property(kDesignProperty).toRectF();
    return {design.x(), design.y(), design.width(), design.height()};
}

double designFontSize(const QWidget* widget)
{
    return widget ? widget->property(kDesignFontProperty).toDouble() : 0;
}

// Records the position and font size without applying them; the widget itself does not change.
void setDesignGeometry(QWidget* widget, const TwipsRect& twips, double points)
{
    if (!widget)
        return;
    widget->setProperty(kDesignProperty, QRectF(twips.left, twips.top, twips.width, twips.height));
    widget->setProperty(kDesignFontProperty, points);
}

QSizeF designSize(const QWidget* form)
{
    // With no form or no record this is a default QSizeF, whose isValid() is false.
    return form ? form->property(kDesignSizeProperty).toSizeF() : QSizeF();
}

void setDesignSize(QWidget* form, double width, double height)
{
    if (form)
        form->setProperty(kDesignSizeProperty, QSizeF(width, height));
}

// ---- keys ----

int vbKeyCode(int key, Qt::KeyboardModifiers modifiers)
{
    // Letters, digits and function keys run without gaps in both numberings, so the distance from
    // the first carries over: Key_C is 2 past Key_A and gives vbKeyA + 2.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return vbKeyA + (key - Qt::Key_A);
    // Qt has one set of digit keys and marks the number pad by a modifier, while the codes here
    // differ: 5 on the pad gives vbKeyNumpad0 + 5, on the main row vbKey0 + 5.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (modifiers & Qt::KeypadModifier) ? vbKeyNumpad0 + (key - Qt::Key_0)
                                                : vbKey0 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return vbKeyF1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Clear: return vbKeyClear;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Pause: return vbKeyPause;
    case Qt::Key_CapsLock: return vbKeyCapital;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    // Off the number pad the asterisk has no code. EventBridge then skips KeyDown and KeyUp for
    // it, but KeyPress still brings the character.
    case Qt::Key_Asterisk: return (modifiers & Qt::KeypadModifier) ? vbKeyMultiply : 0;
    case Qt::Key_Plus: return (modifiers & Qt::KeypadModifier) ? vbKeyAdd : 187;
    case Qt::Key_Minus: return (modifiers & Qt::KeypadModifier) ? vbKeySubtract : 189;
    case Qt::Key_Period: return (modifiers & Qt::KeypadModifier) ? vbKeyDecimal : 190;
    case Qt::Key_Slash: return (modifiers & Qt::KeypadModifier) ? vbKeyDivide : 191;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Semicolon: return 186;
    // The same code as Plus on the main keyboard, so a handler that must tell them apart needs the
    // shift state or KeyPress.
    case Qt::Key_Equal: return 187;
    default: return 0;
    }
}

// Goes back from a code to a Qt key, with some loss: number pad digits give the plain digit keys,
// as the pad is a modifier in Qt and not part of the key. Codes not listed give Key_unknown.
int qtKey(int code)
{
    if (code >= vbKeyA && code < vbKeyA + 26)
        return Qt::Key_A + (code - vbKeyA);
    if (code >= vbKey0 && code < vbKey0 + 10)
        return Qt::Key_0 + (code - vbKey0);
    if (code >= vbKeyNumpad0 && code < vbKeyNumpad0 + 10)
        return Qt::Key_0 + (code - vbKeyNumpad0);
    if (code >= vbKeyF1 && code <= vbKeyF12)
        return Qt::Key_F1 + (code - vbKeyF1);
    switch (code) {
    case vbKeyBack: return Qt::Key_Backspace;
    case vbKeyTab: return Qt::Key_Tab;
    case vbKeyReturn: return Qt::Key_Return;
    case vbKeyEscape: return Qt::Key_Escape;
    case vbKeySpace: return Qt::Key_Space;
    case vbKeyPageUp: return Qt::Key_PageUp;
    case vbKeyPageDown: return Qt::Key_PageDown;
    case vbKeyEnd: return Qt::Key_End;
    case vbKeyHome: return Qt::Key_Home;
    case vbKeyLeft: return Qt::Key_Left;
    case vbKeyUp: return Qt::Key_Up;
    case vbKeyRight: return Qt::Key_Right;
    case vbKeyDown: return Qt::Key_Down;
    case vbKeyInsert: return Qt::Key_Insert;
    case vbKeyDelete: return Qt::Key_Delete;
    default: return Qt::Key_unknown;
    }
}

int vbShift(Qt::KeyboardModifiers modifiers)
{
    // The masks add up, so Shift and Alt together set two bits. Other modifiers, such as the
    // number pad mark, are left out.
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= vbShiftMask;
    if (modifiers & Qt::ControlModifier)
        shift |= vbCtrlMask;
    if (modifiers & Qt::AltModifier)
        shift |= vbAltMask;
    return shift;
}

// Moves the focus to the next or previous control without sending a key, so no KeyDown is raised;
// the focus events do run. Starts from the focus widget when none is given, and returns false if
// no other widget can take the focus.
bool sendTab(QWidget* from, bool backwards)
{
    if (!from)
        from = QApplication::focusWidget();
    if (!from)
        return false;
    // A widget with a focus proxy does not hold the focus itself, so the search starts from the
    // one that does.
    while (from->focusProxy())
        from = from->focusProxy();
    // The tab order stays within the form's own window or MDI child, as Tab does.
    QWidget* scope = from;
    while (scope->parentWidget() && !scope->isWindow() && scope->windowType() != Qt::SubWindow)
        scope = scope->parentWidget();
    // Visibility is judged relative to the scope, so the order is the same while the window itself
    // is not on screen. Widgets with a proxy are passed over because the proxy has its own place
    // in the chain. The ancestor test is needed because the chain also runs through other MDI
    // children of the window.
    auto takesTab = [scope](QWidget* w) {
        return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(scope)
               && w->isEnabled() && !w->focusProxy() && scope->isAncestorOf(w);
    };
    if (!backwards) {
        // The focus chain is a ring, so coming back to the start means that all have been tried.
        for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
            if (takesTab(w)) {
                w->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    } else {
        for (QWidget* w = from->previousInFocusChain(); w && w != from;
             w = w->previousInFocusChain()) {
            if (takesTab(w)) {
                w->setFocus(Qt::BacktabFocusReason);
                return true;
            }
        }
    }
    return false;
}

bool openComboList(QWidget* widget)
{
    if (!widget)
        widget = QApplication::focusWidget();
    // controlOf climbs from an inner widget, such as the editor that has the focus, to the combo
    // box. Any other control, or none, turns into null here.
    auto* combo = qobject_cast<ComboBox*>(controlOf(widget));
    if (!combo || combo->Locked() || !combo->isEnabled())
        return false;
    combo->showPopup();
    return true;
}

} // namespace controls
