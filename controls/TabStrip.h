#pragma once
// The tab strip: a 1-based Tabs collection of keyed tabs over a QTabBar, drawn with a
// pane below the tabs as the Windows tab strip is (screens lay frames over it).
// Click runs whenever the selected tab changes, by the user or in code (Selected,
// SelectedItem); the selection that adding the first tab or removing the selected one
// makes by itself runs nothing.

#include "controls/Control.h"

#include <QTabBar>
#include <memory>

class QStylePainter;
#include <vector>

namespace controls {

class TabStrip;

class Tab {
public:
    int Index() const;                      // from 1
    QString Key() const { return key_; }
    QString Caption() const;
    void setCaption(const QString& caption);
    QString ToolTipText() const;
    void setToolTipText(const QString& text);
    QString Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }
    bool Selected() const;
    // True selects this tab; false does nothing (a strip always has one selected).
    void setSelected(bool selected);

private:
    friend class TabCollection;
    Tab(TabStrip* strip, const QString& key) : strip_(strip), key_(key) {}
    TabStrip* strip_;
    QString key_;
    QString tag_;
};

class TabCollection {
public:
    int Count() const { return int(tabs_.size()); }
    // At position `index` (1 to Count + 1; 0 appends). nullptr, and nothing added, for
    // a position out of range or a key another tab has (an empty key is no key).
    Tab* Add(int index = 0, const QString& key = QString(), const QString& caption = QString());
    bool Remove(int index);
    bool Remove(const QString& key);
    void Clear();
    Tab* Item(int index) const;             // from 1; nullptr when out of range
    Tab* Item(const QString& key) const;    // nullptr when no tab has that key
    Tab* operator()(int index) const { return Item(index); }
    Tab* operator()(const QString& key) const { return Item(key); }

private:
    friend class TabStrip;
    friend class Tab;
    explicit TabCollection(TabStrip* strip) : strip_(strip) {}
    int positionOf(const Tab* tab) const;
    TabStrip* strip_;
    std::vector<std::unique_ptr<Tab>> tabs_;
};

class TabStrip : public QTabBar, public ControlBase {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);
    ~TabStrip() override;

    TabCollection& Tabs() { return tabs_; }
    const TabCollection& Tabs() const { return tabs_; }
    Tab* SelectedItem() const;
    void setSelectedItem(Tab* tab);

    // Twips. A tab is at least TabMinWidth wide (but never so wide that the tabs
    // together pass the strip's width); TabFixedWidth applies with TabWidthStyle 2
    // (fixed); TabFixedHeight, when above 0, is every tab's height.
    double TabMinWidth() const { return tabMinWidth_; }
    void setTabMinWidth(double twips);
    double TabFixedWidth() const { return tabFixedWidth_; }
    void setTabFixedWidth(double twips);
    double TabFixedHeight() const { return tabFixedHeight_; }
    void setTabFixedHeight(double twips);
    // 0 justified, 1 non-justified, 2 fixed.
    int TabWidthStyle() const { return tabWidthStyle_; }
    void setTabWidthStyle(int style);

    // Where the tabs lie: along the top (the default), or one under the other down the
    // strip's left side (PlacementLeft), each as wide as the strip and TabFixedHeight
    // high (a text line when 0), captions written across.
    static constexpr int PlacementTop = 0;
    static constexpr int PlacementLeft = 2;
    int Placement() const { return placement_; }
    void setPlacement(int placement);

    // Tabs that do not fit the strip's width side by side wrap into further rows, every
    // one in sight (the strip's height holding the rows), instead of scroll arrows.
    bool MultiRow() const { return multiRow_; }
    void setMultiRow(bool multiRow);
    // Where tab `index` (from 0) is drawn and answers the mouse: its row's place when the
    // strip wraps its tabs, else the bar's own tab rectangle.
    QRect tabArea(int index) const;
    // Where the caption of tab `index` is written: centred in it, but from its left down
    // the side of a strip with PlacementLeft.
    QRect captionArea(int index) const;

signals:
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);

protected:
    // Pixels a closed-up tab keeps around its caption, both sides together.
    static constexpr int kTightTabMargin = 12;
    QString shownTabText(int index) const;
    bool tabsTooWide() const;
    // Whether the strip writes the captions itself: the style keeps margins around a
    // caption that a closed-up or narrow tab has no room for, and would cut it at both
    // ends.
    bool writesCaptions() const;
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void tabLayoutChange() override;
    void onKeyDown(int& keyCode, int shift) override { emit KeyDown(keyCode, shift); }
    void onKeyPress(int& keyAscii) override { emit KeyPress(keyAscii); }
    void onKeyUp(int& keyCode, int shift) override { emit KeyUp(keyCode, shift); }
    void onGotFocus() override { emit GotFocus(); }
    void onLostFocus() override { emit LostFocus(); }

private:
    friend class Tab;
    friend class TabCollection;
    void relayoutTabs();
    int tabAreaAt(const QPoint& at) const;
    // The caption's place as the style lays a tab out.
    QRect styleCaptionArea(int index) const;
    // Each shown tab's shape as the style draws it, at its place, and its caption
    // written whole in the middle; the current tab last, over its neighbours.
    void writeTabs(QStylePainter& painter);
    int rowHeight() const;

    TabCollection tabs_;
    double tabMinWidth_ = 0;
    double tabFixedWidth_ = 0;
    double tabFixedHeight_ = 0;
    int tabWidthStyle_ = 0;
    int placement_ = PlacementTop;
    bool multiRow_ = false;
    int quiet_ = 0;     // > 0 while tabs are added or removed
};

} // namespace controls
