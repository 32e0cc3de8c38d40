/*
 * Runs a status bar whose panels are each a small object paired with a label. The collection keeps
 * its vector in the same order as the labels in the bar, so a panel's number is its place in the
 * vector plus one. Text goes straight to the label, except during a count, when the bar's event
 * filter brings the label up to date just before it paints. The same filter turns mouse releases
 * on a label into PanelClick.
 */
#include "controls/StatusBar.h"
#include "controls/TextFit.h"
#include "platform/TextCuts.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace controls {

int Panel::Index() const
{
    const auto& panels = bar_->panels_.panels_;
    for (size_t i = 0; i < panels.size(); ++i)
        if (panels[i].get() == this)
            return int(i) + 1;
    // 0 means the panel is not in the collection.
    return 0;
}

QString Panel::Text() const { return counting_ ? countText() : label_->text(); }
void Panel::setText(const QString& text)
{
    // Cleared first, or the next paint would put the count back over this text.
    counting_ = false;
    label_->setText(text);
    if (autoSize_ == sbrContents)
        applySize();
    emit bar_->PanelTextSet(this, text);
}

void Panel::startCount(const QString& prefix, qint64 count)
{
    counting_ = true;
    countPrefix_ = prefix;
    count_ = count;
    // One repaint asked for the whole count: the label shows the count reached when it
    // paints (StatusBar::eventFilter).
    label_->update();
}

QString Panel::countText() const
{
    return countPrefix_ + QString::number(count_);
}

void Panel::showCount()
{
    if (!counting_)
        return;
    const QString text = countText();
    // Setting a text asks for another repaint, so an unchanged count must stop here or painting
    // would keep calling for more painting.
    if (label_->text() == text)
        return;
    label_->setText(text);
    if (autoSize_ == sbrContents)
        applySize();
}

double Panel::Width() const
{
    // A fixed panel reports the width it was set to, free of pixel rounding; the others report
    // what the label has now.
    return autoSize_ == sbrNoAutoSize ? width_ : pixelsToTwips(label_->width());
}

void Panel::setWidth(double twips)
{
    // Stored in every mode, but it sizes the label only under sbrNoAutoSize.
    width_ = std::max(0.0, twips);
    applySize();
}

void Panel::setMinWidth(double twips)
{
    minWidth_ = std::max(0.0, twips);
    applySize();
}

void Panel::setAutoSize(int mode)
{
    const int before = autoSize_;
    // Modes out of range go to the nearer end: 5 becomes 2, sbrContents.
    autoSize_ = std::clamp(mode, 0, 2);
    if ((before == sbrSpring) != (autoSize_ == sbrSpring)) {
        // The stretch is fixed when a widget is added: add it again in its place.
        const int position = Index() - 1;
        bar_->removeWidget(label_);
        bar_->insertWidget(position, label_, autoSize_ == sbrSpring ? 1 : 0);
        // removeWidget hides the label, so it has to be shown again.
        label_->show();
    }
    applySize();
}

void Panel::setAlignment(int alignment)
{
    alignment_ = alignment;
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment == 1)
        horizontal = Qt::AlignHCenter;
    else if (alignment == 2)
        horizontal = Qt::AlignRight;
    label_->setAlignment(horizontal | Qt::AlignVCenter);
}

QString Panel::ToolTipText() const { return label_->toolTip(); }
void Panel::setToolTipText(const QString& text) { label_->setToolTip(text); }

// Asks whether the panel itself was hidden, so it is true even while the window is not yet on
// screen.
bool Panel::Visible() const { return !label_->isHidden(); }
void Panel::setVisible(bool visible) { label_->setVisible(visible); }

void Panel::applySize()
{
    const int minimum = twipsToPixels(minWidth_);
    switch (autoSize_) {
    case sbrSpring:
        // Both limits are set, as a fixed width from an earlier mode would otherwise still hold
        // the label.
        label_->setMinimumWidth(minimum);
        label_->setMaximumWidth(QWIDGETSIZE_MAX);
        break;
    case sbrContents: {
        const int wanted = label_->sizeHint().width();
        // The text's width, but at least MinWidth.
        label_->setFixedWidth(std::max(minimum, wanted));
        break;
    }
    default:
        label_->setFixedWidth(twipsToPixels(width_));
        break;
    }
}

Panel* PanelCollection::Add(int index, const QString& key, const QString& text)
{
    if (index == 0)
        index = Count() + 1;
    // With two panels, 0 has become 3 and is accepted, while 4 is refused. An empty key is not
    // checked, so many panels may go without one.
    if (index < 1 || index > Count() + 1 || (!key.isEmpty() && Item(key)))
        return nullptr;
    auto* label = new QLabel(text, bar_);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setTextFormat(Qt::PlainText);
    label->installEventFilter(bar_);
    // Panel's constructor is private, open to this friend class but not to std::make_unique.
    panels_.insert(panels_.begin() + (index - 1),
                   std::unique_ptr<Panel>(new Panel(bar_, key, label)));
    Panel* panel = panels_[size_t(index - 1)].get();
    bar_->insertWidget(index - 1, label, 0);
    panel->setAlignment(0);
    panel->applySize();
    label->show();
    return panel;
}

bool PanelCollection::Remove(int index)
{
    if (index < 1 || index > Count())
        return false;
    // Taken before the erase, which destroys the panel but not its label.
    QLabel* label = panels_[size_t(index - 1)]->label_;
    bar_->removeWidget(label);
    delete label;
    panels_.erase(panels_.begin() + (index - 1));
    return true;
}

void PanelCollection::Clear()
{
    // From the last one back, so no remaining panel changes its number.
    while (Count() > 0)
        Remove(Count());
}

Panel* PanelCollection::Item(int index) const
{
    return index >= 1 && index <= Count() ? panels_[size_t(index - 1)].get() : nullptr;
}

Panel* PanelCollection::Item(const QString& key) const
{
    if (key.isEmpty())
        return nullptr;
    for (const auto& panel : panels_)
        if (panel->key_ == key)
            return panel.get();
    return nullptr;
}

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent), ControlBase(this, Kind::StatusBar, vbButtonFace, vbButtonText),
      panels_(this)
{
    setSizeGripEnabled(false);
    panels_.Add();
}

StatusBar::~StatusBar()
{
    // The labels are the bar's children and outlive the panels, so they are detached from the
    // filter before the panels go.
    for (const auto& panel : panels_.panels_)
        panel->label_->removeEventFilter(this);
    panels_.panels_.clear();
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        for (const auto& panel : panels_.panels_)
            if (panel->label_ == watched)
                panel->showCount();
        if (platform::recordingTextCuts())
            if (auto* label = qobject_cast<QLabel*>(watched))
                checkLabelFits(label);
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        for (const auto& panel : panels_.panels_) {
            if (panel->label_ == watched) {
                // Runs for the release of any mouse button.
                emit PanelClick(panel.get());
                break;
            }
        }
    }
    // The event goes on to the label, which still has to paint itself.
    return QStatusBar::eventFilter(watched, event);
}

} // namespace controls
