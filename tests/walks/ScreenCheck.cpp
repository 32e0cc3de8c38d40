#include "tests/walks/ScreenCheck.h"

#include "controls/CheckBox.h"
#include "controls/ComboBox.h"
#include "controls/CommandButton.h"
#include "controls/Control.h"
#include "controls/FlexGrid.h"
#include "controls/OptionButton.h"
#include "controls/TabStrip.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTextDocument>
#include <QWidget>

namespace walks {

namespace {

// Pixels of slack before text counts as cut: anti-aliasing spills over by one.
constexpr int kSlack = 1;

class Findings {
public:
    explicit Findings(QWidget* screen) : screen_(screen) {}

    void add(const QWidget* control, const QString& what, const QString& detail)
    {
        lines_ << QStringLiteral("%1|%2|%3|%4").arg(screen_->objectName(), nameOf(control), what, detail);
    }
    QStringList lines() const { return lines_; }

    static QString nameOf(const QWidget* control)
    {
        for (const QWidget* w = control; w; w = w->parentWidget())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
                return w->objectName();
        return QString::fromLatin1(control->metaObject()->className());
    }

private:
    QWidget* screen_;
    QStringList lines_;
};

bool shown(const QWidget* w)
{
    return w->isVisible() && w->width() > 0 && w->height() > 0;
}

QString plain(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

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

// ---- dates and numbers ----

void checkForm(Findings& found, const QWidget* control, const QString& text)
{
    static const QRegularExpression rawDate(QStringLiteral("\\b\\d{4}-\\d{2}-\\d{2}(?:[T ]\\d{2}:\\d{2})?"));
    static const QRegularExpression noise(QStringLiteral("\\d\\.\\d*(?:0{6,}[1-9]|9{6,})"));
    static const QRegularExpression trailingPoint(QStringLiteral("^\\s*-?[\\d,]*\\d\\.\\s*$"));
    static const QRegularExpression plural(
        QStringLiteral("(?<![\\d.,])\\b1 (lines|items|orders|pallets|cartons|records|rows|tasks|files|documents|"
                       "copies|units|days|boxes|receipts|trips)\\b"));
    if (text.contains(rawDate))
        found.add(control, QStringLiteral("date shown raw"), text.left(60));
    if (text.contains(noise))
        found.add(control, QStringLiteral("number with float noise"), text.left(60));
    if (text.contains(trailingPoint))
        found.add(control, QStringLiteral("number ends with a point"), text.left(60));
    if (text.contains(plural))
        found.add(control, QStringLiteral("plural after 1"), text.left(60));
}

// ---- text that fits ----

void checkLabel(Findings& found, QLabel* label)
{
    const QString text = plain(label->text());
    if (text.trimmed().isEmpty() || !label->pixmap().isNull())
        return;
    checkForm(found, label, text);
    const QFontMetrics metrics(label->font());
    const QRect area = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                      -label->margin());
    int indent = label->indent();
    if (indent < 0)
        indent = label->frameWidth() > 0 ? metrics.horizontalAdvance(u'x') / 2 : 0;
    const int width = area.width() - indent;
    if (label->wordWrap()) {
        const QRect needed = metrics.boundingRect(QRect(0, 0, std::max(1, width), 100000),
                                                  int(Qt::TextWordWrap | label->alignment()), text);
        if (needed.height() > area.height() + kSlack || needed.width() > width + kSlack)
            found.add(label, QStringLiteral("text cut"), text.left(60));
        return;
    }
    const int lines = int(text.count(u'\n')) + 1;
    if (widest(metrics, text) > width + kSlack || (lines > 1 && lines * metrics.lineSpacing() > area.height() + kSlack))
        found.add(label, QStringLiteral("text cut"), text.left(60));
}

void checkButton(Findings& found, QAbstractButton* button)
{
    const QString text = captionShown(button->text());
    if (text.trimmed().isEmpty())
        return;
    const QFontMetrics metrics(button->font());
    int needed = 0;
    if (qobject_cast<QPushButton*>(button)) {
        QStyle* style = button->style();
        // The label is drawn centred inside the frame; the style's margin is what it
        // keeps when there is room, not what it needs.
        needed = widest(metrics, text) + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button) + 2;
        if (!button->icon().isNull())
            needed += button->iconSize().width() + 4;
    } else {
        needed = button->sizeHint().width();
    }
    if (needed > button->width() + kSlack)
        found.add(button, QStringLiteral("text cut"), text.left(60));
}

void checkTabs(Findings& found, QTabBar* tabs)
{
    const QFontMetrics metrics(tabs->font());
    const int space = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
    for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabVisible(i))
            continue;
        const QString text = captionShown(tabs->tabText(i));
        const auto* strip = qobject_cast<const controls::TabStrip*>(tabs);
        const QRect rect = strip ? strip->tabArea(i) : tabs->tabRect(i);
        const bool vertical = tabs->shape() == QTabBar::RoundedWest || tabs->shape() == QTabBar::RoundedEast
                              || tabs->shape() == QTabBar::TriangularWest || tabs->shape() == QTabBar::TriangularEast;
        // A strip whose tabs lie down its side with their captions written across
        // (TabStrip::PlacementLeft) draws each caption inside the tab's width, 10 pixels
        // of margin in all.
        const bool across = strip && strip->Placement() == controls::TabStrip::PlacementLeft;
        const int room = vertical && !across ? rect.height() : rect.width();
        // A strip of ours may close its tabs up around their captions: the caption is
        // whole while it has a few pixels either side.
        if (metrics.horizontalAdvance(text) + (across ? 10 : strip ? 8 : space) > room + kSlack)
            found.add(tabs, QStringLiteral("tab text cut"), text.left(60));
    }
}

void checkLineEdit(Findings& found, QLineEdit* edit)
{
    const QString text = edit->text();
    if (text.isEmpty() || edit->echoMode() != QLineEdit::Normal)
        return;
    checkForm(found, edit, text);
    if (edit->hasFocus())
        return;
    const QFontMetrics metrics(edit->font());
    const QMargins margins = edit->textMargins();
    // The box keeps two pixels and its frame on either side of the text.
    const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
    const int room = edit->width() - 2 * frame - margins.left() - margins.right() - 4;
    if (metrics.horizontalAdvance(text) > room + kSlack)
        found.add(edit, QStringLiteral("text cut"), text.left(60));
}

void checkCombo(Findings& found, QComboBox* combo)
{
    const QString text = combo->currentText();
    if (text.isEmpty())
        return;
    checkForm(found, combo, text);
    if (combo->isEditable())
        return; // its edit field is a line edit of its own
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    if (QFontMetrics(combo->font()).horizontalAdvance(text) > field.width() + kSlack)
        found.add(combo, QStringLiteral("text cut"), text.left(60));
}

void checkGrid(Findings& found, controls::FlexGrid* grid)
{
    // The cell keeps the style's text margin either side of its text.
    const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    const QRect view = grid->viewport()->rect();
    for (int c = 0; c < grid->Cols(); ++c) {
        const int width = grid->columnWidth(c);
        if (grid->isColumnHidden(c) || width <= 0)
            continue;
        for (int r = 0; r < grid->Rows(); ++r) {
            const bool fixed = r < grid->FixedRows();
            if (!fixed) {
                const QRect cell = grid->visualRect(grid->model()->index(r, c));
                if (grid->isRowHidden(r) || !cell.intersects(view))
                    continue;
            }
            const QString text = grid->TextMatrix(r, c);
            if (text.trimmed().isEmpty())
                continue;
            if (!fixed)
                checkForm(found, grid, text);
            const QVariant font = grid->model()->data(grid->model()->index(r, c), Qt::FontRole);
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : grid->font());
            const int needed = metrics.horizontalAdvance(text.trimmed()) + margin;
            if (needed > width + kSlack)
                found.add(grid, fixed ? QStringLiteral("column title cut") : QStringLiteral("cell text cut"),
                          QStringLiteral("col %1: %2").arg(c).arg(text.left(40)));
        }
    }
}

// ---- overlaps ----

bool isControl(const QWidget* w)
{
    const controls::Kind kind = controls::kindOf(w);
    return kind != controls::Kind::None && kind != controls::Kind::Form && kind != controls::Kind::ImageList;
}

// Controls that carry others on them by design: a tab strip its pages' frames, a
// picture the transparent labels drawn over it (the monitor's clock face).
bool carries(const QWidget* w)
{
    const controls::Kind kind = controls::kindOf(w);
    return kind == controls::Kind::TabStrip || kind == controls::Kind::Image;
}

// A tab strip's pages are frames laid over its body, drawn above it: over the strip
// itself or over the borderless frame that holds it.
bool pagesOver(const QWidget* strip, const QWidget* page)
{
    if (controls::kindOf(page) != controls::Kind::Frame)
        return false;
    if (controls::kindOf(strip) == controls::Kind::TabStrip)
        return true;
    if (controls::kindOf(strip) != controls::Kind::Frame)
        return false;
    for (const QObject* child : strip->children())
        if (auto* w = qobject_cast<const QWidget*>(child); w && controls::kindOf(w) == controls::Kind::TabStrip)
            return true;
    return false;
}

void checkOverlaps(Findings& found, QWidget* container)
{
    QList<QWidget*> children;
    for (QObject* child : container->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow() && isControl(w) && shown(w))
            children << w;
    for (int i = 0; i < children.size(); ++i)
        for (int j = i + 1; j < children.size(); ++j) {
            const QRect a = children[i]->geometry();
            const QRect b = children[j]->geometry();
            if ((carries(children[i]) && a.contains(b)) || (carries(children[j]) && b.contains(a))
                || pagesOver(children[i], children[j]) || pagesOver(children[j], children[i]))
                continue;
            const QRect both = a.intersected(b);
            if (both.width() > 2 && both.height() > 2)
                found.add(children[i], QStringLiteral("overlaps"), Findings::nameOf(children[j]));
        }
}

} // namespace

QStringList checkScreen(QWidget* screen)
{
    Findings found(screen);
    QList<QWidget*> all = screen->findChildren<QWidget*>();
    all.prepend(screen);
    for (QWidget* w : std::as_const(all)) {
        if (!shown(w) || (w->isWindow() && w != screen))
            continue;
        if (isControl(w) || w == screen)
            checkOverlaps(found, w);
        if (auto* label = qobject_cast<QLabel*>(w); label && !w->objectName().startsWith(QLatin1String("qt_")))
            checkLabel(found, label);
        else if (auto* button = qobject_cast<QAbstractButton*>(w); button && isControl(button))
            checkButton(found, button);
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            checkTabs(found, tabs);
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            checkLineEdit(found, edit);
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            checkCombo(found, combo);
        else if (auto* grid = qobject_cast<controls::FlexGrid*>(w))
            checkGrid(found, grid);
        if (auto* command = qobject_cast<controls::CommandButton*>(w);
            command && command->isEnabled() && !command->text().trimmed().isEmpty() && !command->Handled())
            found.add(command, QStringLiteral("does nothing"), captionShown(command->text()));
    }
    return found.lines();
}

} // namespace walks
