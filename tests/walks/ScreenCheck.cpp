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

// Pixels of slack before a control counts as past its frame.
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

// ---- what the screen shows ----
// Whether each text fits is for the painters to say (platform/TextCuts.h): they note what
// they cut as they draw, and the check reads their notes. Here only the form of what is
// shown is looked at.

void checkTexts(Findings& found, QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w); label && !w->objectName().startsWith(QLatin1String("qt_"))) {
        if (label->pixmap().isNull())
            checkForm(found, label, plain(label->text()));
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (edit->echoMode() == QLineEdit::Normal)
            checkForm(found, edit, edit->text());
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        checkForm(found, combo, combo->currentText());
    } else if (auto* grid = qobject_cast<controls::FlexGrid*>(w)) {
        const QRect view = grid->viewport()->rect();
        for (int c = 0; c < grid->Cols(); ++c) {
            if (grid->isColumnHidden(c) || grid->columnWidth(c) <= 0)
                continue;
            for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
                if (!grid->isRowHidden(r) && grid->visualRect(grid->model()->index(r, c)).intersects(view))
                    checkForm(found, grid, grid->TextMatrix(r, c));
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

// A control laid past the frame it stands in is cut by the frame's edge: it lies inside
// what holds it.
void checkInsideFrame(Findings& found, QWidget* control)
{
    const QWidget* frame = control->parentWidget();
    if (!frame || control->isWindow() || !isControl(frame))
        return;
    const QRect r = control->geometry();
    if (r.right() > frame->width() - 1 + kSlack || r.bottom() > frame->height() - 1 + kSlack || r.left() < -kSlack
        || r.top() < -kSlack)
        found.add(control, QStringLiteral("past its frame"),
                  QStringLiteral("%1 (%2,%3 %4x%5 in %6x%7)")
                      .arg(Findings::nameOf(frame))
                      .arg(r.x())
                      .arg(r.y())
                      .arg(r.width())
                      .arg(r.height())
                      .arg(frame->width())
                      .arg(frame->height()));
}

// A frame in front of a control it covers whole, or of another frame, is a page laid
// over it (a tab's frame over the list of another tab, the container details over the
// shipment's right-hand columns): the user sees the frame, not what lies under it.
bool hides(const QWidget* front, const QWidget* back)
{
    return controls::kindOf(front) == controls::Kind::Frame
           && (controls::kindOf(back) == controls::Kind::Frame || front->geometry().contains(back->geometry()));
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
                || pagesOver(children[i], children[j]) || pagesOver(children[j], children[i])
                || hides(children[j], children[i]))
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
        checkTexts(found, w);
        if (isControl(w) && w != screen)
            checkInsideFrame(found, w);
        if (auto* command = qobject_cast<controls::CommandButton*>(w);
            command && command->isEnabled() && !command->text().trimmed().isEmpty() && !command->Handled())
            found.add(command, QStringLiteral("does nothing"), captionShown(command->text()));
    }
    return found.lines();
}

} // namespace walks
