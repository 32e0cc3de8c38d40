#include "controls/TabStrip.h"
#include "controls/TextFit.h"
#include "platform/TextCuts.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QToolButton>

namespace controls {

namespace {

struct Quiet {
    explicit Quiet(int& counter) : counter_(counter) { ++counter_; }
    ~Quiet() { --counter_; }
    int& counter_;
};

} // namespace

// ---- one tab ----

int Tab::Index() const
{
    return strip_->tabs_.positionOf(this) + 1;
}

QString Tab::Caption() const
{
    return strip_->tabText(Index() - 1);
}

void Tab::setCaption(const QString& caption)
{
    strip_->setTabText(Index() - 1, caption);
}

QString Tab::ToolTipText() const
{
    return strip_->tabToolTip(Index() - 1);
}

void Tab::setToolTipText(const QString& text)
{
    strip_->setTabToolTip(Index() - 1, text);
}

bool Tab::Selected() const
{
    return strip_->currentIndex() == Index() - 1;
}

void Tab::setSelected(bool selected)
{
    if (selected)
        strip_->setCurrentIndex(Index() - 1);
}

// ---- the collection ----

int TabCollection::positionOf(const Tab* tab) const
{
    for (size_t i = 0; i < tabs_.size(); ++i)
        if (tabs_[i].get() == tab)
            return int(i);
    return -1;
}

Tab* TabCollection::Add(int index, const QString& key, const QString& caption)
{
    if (index == 0)
        index = Count() + 1;
    if (index < 1 || index > Count() + 1)
        return nullptr;
    if (!key.isEmpty() && Item(key))
        return nullptr;
    const Quiet quiet(strip_->quiet_);
    tabs_.insert(tabs_.begin() + (index - 1), std::unique_ptr<Tab>(new Tab(strip_, key)));
    strip_->insertTab(index - 1, caption);
    strip_->relayoutTabs();
    return tabs_[size_t(index - 1)].get();
}

bool TabCollection::Remove(int index)
{
    if (index < 1 || index > Count())
        return false;
    const Quiet quiet(strip_->quiet_);
    strip_->removeTab(index - 1);
    tabs_.erase(tabs_.begin() + (index - 1));
    strip_->relayoutTabs();
    return true;
}

bool TabCollection::Remove(const QString& key)
{
    const Tab* tab = Item(key);
    return tab && Remove(tab->Index());
}

void TabCollection::Clear()
{
    const Quiet quiet(strip_->quiet_);
    while (strip_->count() > 0)
        strip_->removeTab(strip_->count() - 1);
    tabs_.clear();
}

Tab* TabCollection::Item(int index) const
{
    return index >= 1 && index <= Count() ? tabs_[size_t(index - 1)].get() : nullptr;
}

Tab* TabCollection::Item(const QString& key) const
{
    if (key.isEmpty())
        return nullptr;
    for (const auto& tab : tabs_)
        if (tab->key_ == key)
            return tab.get();
    return nullptr;
}

// ---- the strip ----

TabStrip::TabStrip(QWidget* parent)
    : QTabBar(parent), ControlBase(this, Kind::TabStrip, vbButtonFace, vbButtonText),
      tabs_(this)
{
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(true);
    // A caption is written whole or not at all, never shortened with dots.
    setElideMode(Qt::ElideNone);
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
        if (quiet_ == 0 && index >= 0)
            emit Click();
    });
    installEvents(this);
    applyColors();
}

TabStrip::~TabStrip()
{
    // The tabs go before the bar, so nothing reaches a half-destroyed strip.
    const Quiet quiet(quiet_);
    tabs_.tabs_.clear();
}

Tab* TabStrip::SelectedItem() const
{
    return tabs_.Item(currentIndex() + 1);
}

void TabStrip::setSelectedItem(Tab* tab)
{
    if (tab)
        tab->setSelected(true);
}

void TabStrip::setTabMinWidth(double twips)
{
    tabMinWidth_ = std::max(0.0, twips);
    relayoutTabs();
}

void TabStrip::setTabFixedWidth(double twips)
{
    tabFixedWidth_ = std::max(0.0, twips);
    relayoutTabs();
}

void TabStrip::setTabFixedHeight(double twips)
{
    tabFixedHeight_ = std::max(0.0, twips);
    relayoutTabs();
}

void TabStrip::setTabWidthStyle(int style)
{
    tabWidthStyle_ = std::clamp(style, 0, 2);
    relayoutTabs();
}

void TabStrip::setPlacement(int placement)
{
    placement_ = placement == PlacementLeft ? PlacementLeft : PlacementTop;
    setShape(placement_ == PlacementLeft ? QTabBar::RoundedWest : QTabBar::RoundedNorth);
    setUsesScrollButtons(placement_ != PlacementLeft);
    relayoutTabs();
}

void TabStrip::setMultiRow(bool multiRow)
{
    multiRow_ = multiRow;
    setUsesScrollButtons(!multiRow && placement_ != PlacementLeft);
    setElideMode(Qt::ElideNone);
    relayoutTabs();
}

int TabStrip::rowHeight() const
{
    return tabFixedHeight_ > 0 ? twipsToPixels(tabFixedHeight_) : fontMetrics().height() + 8;
}

QRect TabStrip::tabArea(int index) const
{
    if (!multiRow_ || placement_ == PlacementLeft)
        return tabRect(index);
    if (index < 0 || index >= count() || !isTabVisible(index))
        return QRect();
    // Each tab as wide as its caption with a margin, rows filled from the left in the
    // tabs' order.
    const int height = rowHeight();
    int x = 0;
    int y = 0;
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        const int width = fontMetrics().horizontalAdvance(shownTabText(i)) + kTightTabMargin;
        if (x > 0 && x + width > this->width()) {
            x = 0;
            y += height;
        }
        if (i == index)
            return QRect(x, y, width, height);
        x += width;
    }
    return QRect();
}

QRect TabStrip::styleCaptionArea(int index) const
{
    QStyleOptionTab option;
    initStyleOption(&option, index);
    return style()->subElementRect(QStyle::SE_TabBarTabText, &option, this);
}

bool TabStrip::writesCaptions() const
{
    if (placement_ == PlacementLeft || multiRow_)
        return true;
    if (shape() != QTabBar::RoundedNorth)
        return false;
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i) && fontMetrics().horizontalAdvance(shownTabText(i)) > styleCaptionArea(i).width())
            return true;
    return false;
}

QRect TabStrip::captionArea(int index) const
{
    if (index < 0 || index >= count())
        return QRect();
    if (placement_ == PlacementLeft)
        return tabRect(index).adjusted(6, 0, -4, 0);
    if (!writesCaptions())
        return styleCaptionArea(index);
    // A few pixels inside the tab's sides; a tab behind the current one sits lower by
    // the style's shift, and its caption with it.
    QRect area = tabArea(index).adjusted(kTightTabMargin / 4, 0, -kTightTabMargin / 4, 0);
    if (index != currentIndex()) {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        area.setTop(area.top() + style()->pixelMetric(QStyle::PM_TabBarTabShiftVertical, &option, this));
    }
    return area;
}

void TabStrip::writeTabs(QStylePainter& painter)
{
    const auto write = [&](int i) {
        if (!isTabVisible(i))
            return;
        QStyleOptionTab option;
        initStyleOption(&option, i);
        option.rect = tabArea(i);
        // The bar follows the mouse over its one-row layout, not over the rows drawn.
        if (multiRow_)
            option.state &= ~QStyle::State_MouseOver;
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        painter.drawItemText(captionArea(i), Qt::AlignCenter | Qt::TextShowMnemonic, option.palette, isTabEnabled(i),
                             tabText(i), QPalette::WindowText);
    };
    for (int i = 0; i < count(); ++i)
        if (i != currentIndex())
            write(i);
    if (currentIndex() >= 0)
        write(currentIndex());
}

int TabStrip::tabAreaAt(const QPoint& at) const
{
    for (int i = 0; i < count(); ++i)
        if (tabArea(i).contains(at))
            return i;
    return -1;
}

void TabStrip::mousePressEvent(QMouseEvent* event)
{
    if (!multiRow_ || placement_ == PlacementLeft) {
        QTabBar::mousePressEvent(event);
        return;
    }
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const int index = tabAreaAt(event->position().toPoint());
    if (index >= 0 && isTabEnabled(index))
        setCurrentIndex(index);
}

bool TabStrip::event(QEvent* event)
{
    // The bar's own tool tips and hovering follow its one-row layout, not the rows drawn.
    if (multiRow_ && placement_ != PlacementLeft) {
        if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            const int index = tabAreaAt(help->pos());
            if (index >= 0 && !tabToolTip(index).isEmpty())
                QToolTip::showText(help->globalPos(), tabToolTip(index), this);
            else
                QToolTip::hideText();
            return true;
        }
        if (event->type() == QEvent::HoverMove || event->type() == QEvent::HoverEnter)
            return true;
    }
    return QTabBar::event(event);
}

void TabStrip::relayoutTabs()
{
    // Qt lays the tabs out again when their size hints may have changed.
    setIconSize(iconSize());
    updateGeometry();
    update();
}

QSize TabStrip::tabSizeHint(int index) const
{
    QSize size = QTabBar::tabSizeHint(index);
    if (placement_ == PlacementLeft) {
        const int line = fontMetrics().height() + 8;
        return QSize(width() > 0 ? width() : size.height(),
                     tabFixedHeight_ > 0 ? std::max(line / 2, twipsToPixels(tabFixedHeight_)) : line);
    }
    // A strip at the side: the fixed width is each tab's length down the strip.
    if (shape() == QTabBar::RoundedWest || shape() == QTabBar::RoundedEast) {
        if (tabWidthStyle_ == 2 && tabFixedWidth_ > 0)
            size.setHeight(twipsToPixels(tabFixedWidth_));
        return size;
    }
    if (tabWidthStyle_ == 2 && tabFixedWidth_ > 0) {
        size.setWidth(twipsToPixels(tabFixedWidth_));
    } else if (tabsTooWide()) {
        // Tabs the strip could only show through its scroll arrows close up around
        // their captions, so that every one is in sight.
        size.setWidth(fontMetrics().horizontalAdvance(shownTabText(index)) + kTightTabMargin);
    } else if (tabMinWidth_ > 0) {
        int minimum = twipsToPixels(tabMinWidth_);
        if (count() > 0 && width() > 0)
            minimum = std::min(minimum, width() / count());
        size.setWidth(std::max(size.width(), minimum));
    }
    if (tabFixedHeight_ > 0)
        size.setHeight(twipsToPixels(tabFixedHeight_));
    return size;
}

QString TabStrip::shownTabText(int index) const
{
    QString text = tabText(index);
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

bool TabStrip::tabsTooWide() const
{
    if (width() <= 0 || count() == 0)
        return false;
    int total = 0;
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i))
            total += QTabBar::tabSizeHint(i).width();
    return total > width();
}

QSize TabStrip::minimumTabSizeHint(int index) const
{
    return tabSizeHint(index);
}

void TabStrip::tabLayoutChange()
{
    QTabBar::tabLayoutChange();
    // Qt gives the scroll buttons of a strip whose tabs do not fit its whole height; a
    // strip that draws a pane under its tabs keeps them in the row of the tabs, where
    // the frames laid over the pane leave them in sight.
    if (count() == 0)
        return;
    const int rowHeight = tabRect(0).height();
    for (QToolButton* button : findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        QRect r = button->geometry();
        if (r.height() > rowHeight) {
            r.setTop(0);
            r.setHeight(rowHeight);
            button->setGeometry(r);
        }
    }
}

void TabStrip::paintEvent(QPaintEvent* event)
{
    if (platform::recordingTextCuts())
        checkTabsFit(this);
    // Tabs down the left side keep their captions across, as the strip's narrow tabs
    // are read.
    if (placement_ == PlacementLeft) {
        QStylePainter painter(this);
        for (int i = 0; i < count(); ++i) {
            QStyleOptionTab option;
            initStyleOption(&option, i);
            painter.drawControl(QStyle::CE_TabBarTabShape, option);
            painter.drawItemText(captionArea(i), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic,
                                 option.palette, isTabEnabled(i), tabText(i), QPalette::WindowText);
        }
        return;
    }
    // The pane under the tabs, as the Windows tab strip draws it (none beside a strip at
    // the side), below the last row of a strip that wraps its tabs.
    const bool side = shape() == QTabBar::RoundedWest || shape() == QTabBar::RoundedEast;
    int tabsBottom = 0;
    if (multiRow_) {
        for (int i = 0; i < count(); ++i)
            tabsBottom = std::max(tabsBottom, tabArea(i).bottom() + 1);
    } else if (count() > 0) {
        tabsBottom = tabRect(0).height();
    }
    QStylePainter painter(this);
    if (count() > 0 && !side && height() > tabsBottom + 2) {
        QStyleOptionTabWidgetFrame frame;
        frame.initFrom(this);
        frame.rect = QRect(0, tabsBottom - 1, width(), height() - tabsBottom + 1);
        frame.shape = shape();
        frame.tabBarSize = QSize(width(), tabsBottom);
        painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
    }
    if (writesCaptions()) {
        writeTabs(painter);
        return;
    }
    painter.end();
    QTabBar::paintEvent(event);
}

} // namespace controls
