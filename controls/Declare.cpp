/*
 * Turns table rows into live controls. For each row, declareControls() finds the container, has
 * createControl() build the widget, then sets its name, font and place before applyDeclaration()
 * sets what is particular to its kind. The design geometry is recorded last, because a label may
 * have resized itself by then. Rows are handled strictly in table order, so a container's row has
 * to come before the rows that name it as parent.
 */
#include "controls/Declare.h"

#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/DTPicker.h"
#include "controls/FlexGrid.h"
#include "controls/Frame.h"
#include "controls/ImageList.h"
#include "controls/Label.h"
#include "controls/ListBox.h"
#include "controls/MaskEdBox.h"
#include "controls/MonthView.h"
#include "controls/OptionButton.h"
#include "controls/MSChart.h"
#include "controls/PictureBox.h"
#include "controls/ProgressBar.h"
#include "controls/StatusBar.h"
#include "controls/TabStrip.h"
#include "controls/TextBox.h"
#include "controls/TreeView.h"
#include "controls/UpDown.h"

namespace controls {

// The kinds None and Form build nothing, so the caller has to check for nullptr. The switch has no
// default, which lets a compiler that warns about switches report a kind without a case.
QWidget* createControl(Kind kind, QWidget* parent)
{
    switch (kind) {
    case Kind::TextBox: return new TextBox(parent);
    case Kind::Label: return new Label(parent);
    case Kind::Frame: return new Frame(parent);
    case Kind::CommandButton: return new CommandButton(parent);
    case Kind::CheckBox: return new CheckBox(parent);
    case Kind::OptionButton: return new OptionButton(parent);
    case Kind::ComboBox: return new ComboBox(parent);
    case Kind::ListBox: return new ListBox(parent);
    case Kind::FlexGrid: {
        // A screen's grid shows its texts whole: its columns grow to them.
        auto* grid = new FlexGrid(parent);
        // The growing happens after a paint: FlexGrid's cell painter finds a text wider than its
        // cell and queues the wider column. Columns of width 0 stay hidden. A grid constructed
        // without this function does not pass through this line.
        grid->setFitsColumnsToText(true);
        return grid;
    }
    case Kind::TabStrip: return new TabStrip(parent);
    case Kind::TreeView: return new TreeView(parent);
    case Kind::ImageList: return new ImageList(parent);
    case Kind::StatusBar: return new StatusBar(parent);
    case Kind::ProgressBar: return new ProgressBar(parent);
    case Kind::DTPicker: return new DTPicker(parent);
    case Kind::MonthView: return new MonthView(parent);
    case Kind::UpDown: return new UpDown(parent);
    case Kind::MaskEdBox: return new MaskEdBox(parent);
    case Kind::PictureBox: return new PictureBox(parent);
    case Kind::Image: return new Image(parent);
    case Kind::MSChart: return new MSChart(parent);
    case Kind::None:
    case Kind::Form:
        return nullptr;
    }
    return nullptr;
}

namespace {

// Right is tested first, so a row with both flags gets 1, not 2.
int alignmentOf(unsigned flags)
{
    if (flags & AlignRight)
        return 1;
    if (flags & AlignCenter)
        return 2;
    return 0;
}

// The members a declaration row sets beyond name, place and font.
void applyDeclaration(QWidget* widget, const ControlDecl& d)
{
    const unsigned f = d.flags;
    // The casts below are unchecked. They hold because declareControls() passes the non-null
    // widget that createControl() built for this same kind.
    switch (d.kind) {
    case Kind::TextBox: {
        auto* box = static_cast<TextBox*>(widget);
        box->setMultiLine(f & MultiLine);
        // The two flags combine as bits: horizontal alone gives 1, vertical alone 2, both 1 | 2 =
        // 3.
        box->setScrollBars(((f & ScrollHorizontal) ? 1 : 0) | ((f & ScrollVertical) ? 2 : 0));
        box->setAlignment(alignmentOf(f));
        if (f & Password)
            box->setPasswordChar(QStringLiteral("*"));
        box->setLocked(f & Locked);
        box->setText(d.caption);
        break;
    }
    case Kind::Label: {
        auto* label = static_cast<Label*>(widget);
        label->setAlignment(alignmentOf(f));
        label->setWordWrap(f & WordWrap);
        if (f & Transparent)
            label->setBackStyle(0);
        if (f & Border)
            label->setBorderStyle(1);
        label->setCaption(d.caption);
        // Comes after the font, width, wrapping and caption are set, since the label's own size
        // depends on them.
        label->setAutoSize(f & AutoSize);
        break;
    }
    case Kind::Frame: {
        auto* frame = static_cast<Frame*>(widget);
        frame->setCaption(d.caption);
        if (f & NoBorder)
            frame->setBorderStyle(0);
        break;
    }
    case Kind::CommandButton: {
        auto* button = static_cast<CommandButton*>(widget);
        button->setCaption(d.caption);
        button->setStyle(d.style);
        button->setDefault(f & DefaultButton);
        button->setCancel(f & CancelButton);
        break;
    }
    case Kind::CheckBox: {
        auto* check = static_cast<CheckBox*>(widget);
        check->setCaption(d.caption);
        check->setValue(d.style);
        break;
    }
    case Kind::OptionButton:
        static_cast<OptionButton*>(widget)->setCaption(d.caption);
        break;
    case Kind::ComboBox: {
        auto* combo = static_cast<ComboBox*>(widget);
        combo->setStyle(d.style);
        combo->setLocked(f & Locked);
        // With style 2 the row's caption is ignored.
        if (d.style != 2)
            combo->setText(d.caption);
        break;
    }
    case Kind::ListBox: {
        auto* list = static_cast<ListBox*>(widget);
        list->setSorted(f & Sorted);
        // If both flags are set, simple wins and the value is 1.
        list->setMultiSelect((f & MultiSelectSimple) ? 1 : (f & MultiSelectExtended) ? 2 : 0);
        list->setStyle(d.style);
        break;
    }
    case Kind::TabStrip:
        static_cast<TabStrip*>(widget)->setTabWidthStyle(d.style);
        break;
    case Kind::DTPicker: {
        auto* picker = static_cast<DTPicker*>(widget);
        picker->setCheckBox(f & CheckBoxStyle);
        picker->setCustomFormat(d.caption);
        // Style 0 is also what a row gets by leaving the style out. With no caption it becomes the
        // short date; with a caption, 0 is passed on beside the custom format. Any other style is
        // passed as it stands.
        picker->setFormat(d.style == 0 && d.caption.isEmpty() ? dtpShortDate : d.style);
        break;
    }
    case Kind::MaskEdBox: {
        auto* mask = static_cast<MaskEdBox*>(widget);
        mask->setLocked(f & Locked);
        mask->setText(d.caption);
        break;
    }
    case Kind::PictureBox:
        if (f & NoBorder)
            static_cast<PictureBox*>(widget)->setBorderStyle(0);
        break;
    // The remaining kinds, such as grids and tree views, take only the common settings; their
    // caption and style are not used.
    default:
        break;
    }
    if (f & Disabled)
        widget->setEnabled(false);
    // An explicit hide outlasts the showing of the form, whereas a child left alone appears along
    // with its parent.
    if (f & Hidden)
        widget->setVisible(false);
}

} // namespace

QList<QWidget*> declareControls(QWidget* form, const QList<ControlDecl>& decls)
{
    QList<QWidget*> created;
    // The list is empty here, not one nullptr per row, so it can't be indexed by row.
    if (!form)
        return created;
    if (!isForm(form) && !asControl(form))
        markForm(form);
    for (const ControlDecl& d : decls) {
        QWidget* container = form;
        if (!d.parent.isEmpty()) {
            if (QWidget* named = findControl(form, d.parent))
                container = named;
        }
        QWidget* widget = createControl(d.kind, container);
        // Added before the null check to keep results and rows in step: Label, None, TextBox gives
        // three entries with nullptr at index 1.
        created << widget;
        if (!widget)
            continue;
        widget->setObjectName(arrayName(d.name, d.index));
        // A row that asks for neither keeps following the form's font. One that gives only a size
        // also fixes the weight to not bold, even on a bold form.
        if (d.fontSize > 0 || (d.flags & Bold)) {
            QFont font = widget->font();
            if (d.fontSize > 0)
                font.setPointSizeF(d.fontSize);
            font.setBold(d.flags & Bold);
            widget->setFont(font);
        }
        // Has to precede applyDeclaration(): placing the control afterwards would overwrite the
        // size an AutoSize label gave itself.
        setGeometry(widget, {d.left, d.top, d.width, d.height});
        applyDeclaration(widget, d);
        if (d.flags & NoTabStop) {
            // Out of the Tab order, still focusable by a click. Inner editors (text
            // boxes, date pickers) hold the focus policy.
            QWidget* target = widget->focusProxy() ? widget->focusProxy() : widget;
            // A widget that takes no focus is left so, as ClickFocus would make it focusable.
            if (target->focusPolicy() != Qt::NoFocus)
                target->setFocusPolicy(Qt::ClickFocus);
        }
        // What form scaling reads: the design place (a self-sizing label's as it sized
        // itself), and the font size it was drawn in.
        setDesignGeometry(widget,
                          autoSize(widget) ? geometry(widget)
                                           : TwipsRect{d.left, d.top, d.width, d.height},
                          widget->font().pointSizeF());
        // Qt keeps a child added to an already visible parent hidden until it is shown. If the
        // container is not visible yet, the child appears with it.
        if (!(d.flags & Hidden) && d.kind != Kind::ImageList && container->isVisible())
            widget->show();
    }
    return created;
}

QList<QWidget*> declareControls(QWidget* form, std::initializer_list<ControlDecl> decls)
{
    // The explicit QList picks the other overload; passing `decls` itself would call this function
    // again without end.
    return declareControls(form, QList<ControlDecl>(decls));
}

} // namespace controls
