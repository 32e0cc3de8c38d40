#include "controls/TextFit.h"

#include "controls/Control.h"
#include "controls/TabStrip.h"
#include "platform/TextCuts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTextDocument>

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

void recordCut(const QWidget* widget, const QString& text, const QString& what)
{
    if (!platform::recordingTextCuts() || !widget)
        return;
    const QWidget* form = formOf(widget);
    platform::recordTextCut({form ? form->objectName() : QString(), nameOf(widget), text, what});
}

bool checkTextFits(const QWidget* widget, const QString& text, const QFont& font, int room)
{
    if (QFontMetrics(font).horizontalAdvance(text) <= room + kSlack)
        return true;
    recordCut(widget, text, font.bold() ? QStringLiteral("bold text cut") : QStringLiteral("text cut"));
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
        cut = widest(metrics, text) > width + kSlack
              || (lines > 1 && lines * metrics.lineSpacing() > area.height() + kSlack);
    }
    if (cut)
        recordCut(label, text, label->font().bold() ? QStringLiteral("bold text cut") : QStringLiteral("text cut"));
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
    if (needed > button->width() + kSlack)
        recordCut(button, text);
}

void checkTabsFit(const QTabBar* tabs)
{
    const QFontMetrics metrics(tabs->font());
    const int space = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
    const bool vertical = tabs->shape() == QTabBar::RoundedWest || tabs->shape() == QTabBar::RoundedEast
                          || tabs->shape() == QTabBar::TriangularWest || tabs->shape() == QTabBar::TriangularEast;
    // A strip whose tabs lie down its side with their captions written across draws
    // each caption inside the tab's width, 10 pixels of margin in all.
    const auto* strip = qobject_cast<const TabStrip*>(tabs);
    const bool across = strip && strip->Placement() == TabStrip::PlacementLeft;
    for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabVisible(i))
            continue;
        const QString text = captionShown(tabs->tabText(i));
        const QRect rect = strip ? strip->tabArea(i) : tabs->tabRect(i);
        const int room = vertical && !across ? rect.height() : rect.width();
        // A strip of ours may close its tabs up around their captions (TabStrip): the
        // caption is whole while it has a few pixels either side.
        if (metrics.horizontalAdvance(text) + (across ? 10 : strip ? 8 : space) > room + kSlack)
            recordCut(tabs, text, QStringLiteral("tab text cut"));
        // A tab beyond the bar's end is reached only through the scroll arrows.
        const int end = vertical ? tabs->height() : tabs->width();
        if ((vertical ? rect.bottom() : rect.right()) >= end + kSlack || (vertical ? rect.top() : rect.left()) < 0
            || (strip && strip->MultiRow() && rect.bottom() >= tabs->height() + kSlack))
            recordCut(tabs, text, QStringLiteral("tab out of sight"));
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
    checkTextFits(combo, text, combo->font(), field.width());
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
    if (QFontMetrics(edit->font()).horizontalAdvance(text) > area.width() - 4 + kSlack)
        recordCut(owner, text, QStringLiteral("box text cut"));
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
