#include "controls/TextFit.h"

#include "controls/Control.h"
#include "controls/TabStrip.h"
#include "platform/TextCuts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegion>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>

namespace controls {

namespace {

// Anti-aliasing spills over by a pixel; that is no cut.
constexpr int kSlack = 1;

QString nameOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    return widget ? QString::fromLatin1(widget->metaObject()->className()) : QString();
}

QString plain(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// Marks a panel while it slides open or closed, and one that has slid over the screen.
constexpr char kSliding[] = "torvekaSliding";
constexpr char kSlides[] = "torvekaSlides";

// The text of the user's last editing in a one-line box, kept on the box itself.
constexpr char kTypedText[] = "torvekaTypedText";

// Whether a one-line box shows the user's own text: it has focus, or it holds what the
// user last typed there (a screen may have capitalised it or trimmed its blanks).
bool lineEditShowsTyping(const QLineEdit* edit)
{
    if (edit->hasFocus())
        return true;
    const QVariant typed = edit->property(kTypedText);
    return typed.isValid()
           && typed.toString().trimmed().compare(edit->text().trimmed(), Qt::CaseInsensitive) == 0;
}

// Looks at what a one-line box is about to draw; one for every box.
class LineEditWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && platform::recordingTextCuts())
            if (const auto* edit = qobject_cast<const QLineEdit*>(watched))
                checkLineEditFits(edit);
        return false;
    }
    // Only the user's editing sends textEdited; text set in code does not.
    void typed(const QString& text)
    {
        if (QObject* edit = sender())
            edit->setProperty(kTypedText, text);
    }
};

// The caption as it is drawn: "&&" shows one "&", a single "&" marks the access key.
QString captionShown(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

int widest(const QFontMetrics& metrics, const QString& text)
{
    int width = 0;
    for (const QString& line : text.split(u'\n'))
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

} // namespace

void setSliding(QWidget* widget, bool sliding)
{
    if (!widget)
        return;
    widget->setProperty(kSliding, sliding ? QVariant(true) : QVariant());
    markSlidingPanel(widget);
}

void markSlidingPanel(QWidget* widget)
{
    if (widget)
        widget->setProperty(kSlides, true);
}

void recordCut(const QWidget* widget, const QString& text, const QString& what)
{
    if (!platform::recordingTextCuts() || !widget)
        return;
    const QWidget* form = formOf(widget);
    for (const QWidget* w = widget; w && w != form; w = w->parentWidget())
        if (w->property(kSliding).isValid())
            return;
    platform::recordTextCut({form ? form->objectName() : QString(), nameOf(widget), text, what});
}

bool checkTextFits(const QWidget* widget, const QString& text, const QFont& font, int room)
{
    if (widest(QFontMetrics(font), text) <= room + kSlack)
        return true;
    recordCut(widget, text, font.bold() ? QStringLiteral("bold text cut") : QStringLiteral("text cut"));
    return false;
}

QRect shownPart(const QWidget* widget, const QRect& rect)
{
    QRect shown = rect & widget->rect();
    const QWidget* form = formOf(widget);
    QPoint offset;
    for (const QWidget* w = widget; w != form && !w->isWindow(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        if (!parent)
            break;
        offset += w->pos();
        shown &= QRect(-offset, parent->size());
    }
    return shown;
}

namespace {

// Whether `sibling`, standing in front of a control, hides what lies under it: any
// control but a label that lets what is under it show through.
bool covers(const QWidget* sibling)
{
    if (!sibling->isVisible() || sibling->isWindow())
        return false;
    const Kind kind = kindOf(sibling);
    if (kind == Kind::None || kind == Kind::Form || kind == Kind::ImageList || sibling->property(kSlides).isValid())
        return false;
    return !qobject_cast<const QLabel*>(sibling) || sibling->autoFillBackground();
}

// The part of `rect` (in `widget`'s coordinates) a user sees: inside the widget and every
// widget it stands in up to its form, and not under a control standing in front of it
// or of what holds it (a frame laid over part of a button).
QRegion shownRegion(const QWidget* widget, const QRect& rect)
{
    QRegion shown(rect & widget->rect());
    const QWidget* form = formOf(widget);
    QPoint offset; // the position of the widget looked at, in the parent's coordinates, summed
    for (const QWidget* w = widget; w != form && !w->isWindow() && !shown.isEmpty(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        if (!parent)
            break;
        offset += w->pos();
        shown &= QRect(-offset, parent->size());
        // Children later in the list stand in front of the earlier ones.
        bool inFront = false;
        for (const QObject* child : parent->children()) {
            if (child == w) {
                inFront = true;
                continue;
            }
            const auto* sibling = qobject_cast<const QWidget*>(child);
            if (inFront && sibling && covers(sibling))
                shown -= sibling->geometry().translated(-offset);
        }
    }
    return shown;
}

} // namespace

bool shownWhole(const QWidget* widget, const QRect& drawn, bool rows)
{
    // The middle of the line, where the eye reads it, within a pixel of slack across.
    QRect band = drawn.adjusted(kSlack, drawn.height() / 3, -kSlack, -drawn.height() / 3);
    if (rows)
        band &= QRect(band.left(), 0, band.width(), widget->height());
    if (band.isEmpty())
        return true;
    const QRegion shown = shownRegion(widget, band);
    return shown.isEmpty() || (QRegion(band) - shown).isEmpty();
}

QRect textLanding(const QString& text, const QFont& font, const QRect& area, Qt::Alignment alignment)
{
    const int width = widest(QFontMetrics(font), text);
    QRect drawn(area.left(), area.top(), width, area.height());
    if (alignment & Qt::AlignRight)
        drawn.moveRight(area.right());
    else if (alignment & Qt::AlignHCenter)
        drawn.moveLeft(area.left() + (area.width() - width) / 2);
    return drawn;
}

bool checkTextShown(const QWidget* widget, const QString& text, const QFont& font, const QRect& area,
                    Qt::Alignment alignment, bool rows)
{
    if (!checkTextFits(widget, text, font, area.width()))
        return false;
    const QRect drawn = textLanding(text, font, area, alignment);
    if (shownWhole(widget, drawn, rows))
        return true;
    recordCut(widget, text, QStringLiteral("text partly out of sight"));
    return false;
}

void checkLabelFits(const QLabel* label)
{
    const QString text = plain(label->text());
    if (text.trimmed().isEmpty() || !label->pixmap().isNull() || !label->isVisible())
        return;
    const QFontMetrics metrics(label->font());
    const QRect area = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                      -label->margin());
    int indent = label->indent();
    if (indent < 0)
        indent = label->frameWidth() > 0 ? metrics.horizontalAdvance(u'x') / 2 : 0;
    const int width = area.width() - indent;
    bool cut = false;
    if (label->wordWrap()) {
        const QRect needed = metrics.boundingRect(QRect(0, 0, std::max(1, width), 100000),
                                                  int(Qt::TextWordWrap | label->alignment()), text);
        cut = needed.height() > area.height() + kSlack || needed.width() > width + kSlack;
    } else {
        const int lines = int(text.count(u'\n')) + 1;
        cut = lines > 1 && lines * metrics.lineSpacing() > area.height() + kSlack;
    }
    if (cut) {
        recordCut(label, text, label->font().bold() ? QStringLiteral("bold text cut") : QStringLiteral("text cut"));
        return;
    }
    // One line (or the widest line) as the label places it: past its own width, or past
    // the frame, bar or box it stands in.
    if (label->wordWrap())
        return;
    const Qt::Alignment alignment = label->alignment();
    QRect room = area;
    if (alignment & Qt::AlignRight)
        room.adjust(0, 0, -indent, 0);
    else if (!(alignment & Qt::AlignHCenter))
        room.adjust(indent, 0, 0, 0);
    checkTextShown(label, text, label->font(), room, alignment);
}

void checkButtonFits(const QAbstractButton* button)
{
    const QString text = captionShown(button->text());
    if (text.trimmed().isEmpty())
        return;
    const QFontMetrics metrics(button->font());
    int needed = 0;
    if (qobject_cast<const QPushButton*>(button)) {
        // The caption is drawn centred inside the frame; the style's margin is what it
        // keeps when there is room, not what it needs.
        needed = widest(metrics, text) + 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button)
                 + 2;
        if (!button->icon().isNull())
            needed += button->iconSize().width() + 4;
    } else {
        needed = button->sizeHint().width();
    }
    if (needed > button->width() + kSlack) {
        recordCut(button, text);
        return;
    }
    // A button laid past the frame it stands in loses the end of its caption.
    const bool centred = qobject_cast<const QPushButton*>(button) != nullptr;
    const int start = centred ? (button->width() - needed) / 2 : 0;
    if (!shownWhole(button, QRect(start, 0, needed, button->height())))
        recordCut(button, text, QStringLiteral("text partly out of sight"));
}

void checkFrameCaptionFits(const QGroupBox* frame)
{
    const QString text = captionShown(frame->title());
    if (text.trimmed().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = frame->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.features = frame->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
    // The style gives the caption the room it asks for; the frame's own edge, or the
    // edge of what holds the frame, is what cuts it.
    checkTextShown(frame, text, frame->font(), label, Qt::AlignLeft);
}

void checkTabsFit(const QTabBar* tabs)
{
    const QFontMetrics metrics(tabs->font());
    const bool vertical = tabs->shape() == QTabBar::RoundedWest || tabs->shape() == QTabBar::RoundedEast
                          || tabs->shape() == QTabBar::TriangularWest || tabs->shape() == QTabBar::TriangularEast;
    const auto* strip = qobject_cast<const TabStrip*>(tabs);
    const bool across = strip && strip->Placement() == TabStrip::PlacementLeft;
    // What the bar shows of its tabs: up to its scroll arrows, when it has them.
    QRect seen = tabs->rect();
    for (const QToolButton* arrow : tabs->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!arrow->isVisible() || vertical)
            continue;
        if (arrow->x() >= tabs->width() / 2)
            seen.setRight(std::min(seen.right(), arrow->x() - 1));
        else
            seen.setLeft(std::max(seen.left(), arrow->geometry().right() + 1));
    }
    for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabVisible(i))
            continue;
        const QString text = captionShown(tabs->tabText(i));
        const QRect rect = strip ? strip->tabArea(i) : tabs->tabRect(i);
        // A tab beyond the bar's end or behind its arrows is reached only through them.
        if (vertical ? rect.bottom() >= tabs->height() + kSlack || rect.top() < 0
                     : rect.right() > seen.right() + kSlack || rect.left() < seen.left() - kSlack
                           || (strip && strip->MultiRow() && rect.bottom() >= tabs->height() + kSlack)) {
            recordCut(tabs, text, QStringLiteral("tab out of sight"));
            continue;
        }
        if (vertical && !across) {
            // Written down the tab: the tab's length is the room.
            const int space = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
            if (metrics.horizontalAdvance(text) + space > rect.height() + kSlack)
                recordCut(tabs, text, QStringLiteral("tab text cut"));
            continue;
        }
        // Where the caption is written, as the strip or the style writes it.
        QRect area = rect;
        if (strip) {
            area = strip->captionArea(i);
        } else {
            const int space = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
            area.adjust(space / 2, 0, -space / 2, 0);
        }
        const QRect drawn = textLanding(text, tabs->font(), area, across ? Qt::AlignLeft : Qt::AlignHCenter);
        if (drawn.width() > area.width() + kSlack || !shownWhole(tabs, drawn)
            || (drawn.left() < seen.left() - kSlack || drawn.right() > seen.right() + kSlack))
            recordCut(tabs, text, QStringLiteral("tab text cut"));
    }
}

void checkComboFits(const QComboBox* combo)
{
    const QString text = combo->currentText();
    if (text.isEmpty() || combo->isEditable())
        return; // an editable combo's field is a line edit of its own
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    checkTextShown(combo, text, combo->font(), field, Qt::AlignLeft);
}

void checkLineEditFits(const QLineEdit* edit)
{
    const QString text = edit->displayText();
    if (text.isEmpty() || !edit->isVisible() || lineEditShowsTyping(edit))
        return;
    // Where the box draws its text: inside its frame and text margins, two pixels in
    // from either side.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.features = QStyleOptionFrame::None;
    const QRect area = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                           .marginsRemoved(edit->textMargins());
    // An editable combo's field is the combo's for the user.
    const QWidget* owner = qobject_cast<const QComboBox*>(edit->parentWidget()) ? edit->parentWidget() : edit;
    if (QFontMetrics(edit->font()).horizontalAdvance(text) > area.width() - 4 + kSlack) {
        recordCut(owner, text, QStringLiteral("box text cut"));
        return;
    }
    // A box laid past the frame it stands in shows its text only up to the frame's edge.
    if (!shownWhole(edit, textLanding(text, edit->font(), area.adjusted(2, 0, -2, 0), edit->alignment())))
        recordCut(owner, text, QStringLiteral("text partly out of sight"));
}

void watchLineEdit(QLineEdit* edit)
{
    // Recording is switched on before a test builds its screens; the program in use pays
    // for no watcher at all.
    if (!edit || !platform::recordingTextCuts())
        return;
    static LineEditWatch* const watch = new LineEditWatch;
    edit->installEventFilter(watch);
    QObject::connect(edit, &QLineEdit::textEdited, watch, &LineEditWatch::typed, Qt::UniqueConnection);
}

void checkComboListFits(const QComboBox* combo)
{
    const QAbstractItemView* view = combo->view();
    if (!view || !view->isVisible())
        return;
    const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    int room = view->viewport()->width() - margin;
    const QFontMetrics metrics(view->font());
    for (int i = 0; i < combo->count(); ++i) {
        const QString text = combo->itemText(i);
        if (!text.isEmpty() && metrics.horizontalAdvance(text) > room + kSlack)
            recordCut(combo, text, QStringLiteral("list item cut"));
    }
}

} // namespace controls
