#pragma once
// The status bar with panels numbered from 1. A new status bar has one panel, as the
// Windows status bar control has.

#include "controls/Control.h"

#include <QStatusBar>
#include <memory>
#include <vector>

class QLabel;

namespace controls {

class StatusBar;

enum PanelAutoSize : int { sbrNoAutoSize = 0, sbrSpring = 1, sbrContents = 2 };

class Panel {
public:
    int Index() const;                     // from 1
    QString Key() const { return key_; }
    QString Text() const;
    // Also ends a count (startCount).
    void setText(const QString& text);
    // A count that moves with every step of a long task (the rows of a grid as they
    // load): the panel reads `prefix` followed by the count's value, as its text and
    // whenever it paints, while a step only stores the number. No text is set, no repaint
    // asked and no accessibility tool told per step: a load of 100,000 rows is not
    // 100,000 label updates. The count ends at the next setText.
    void startCount(const QString& prefix, qint64 count);
    void setCount(qint64 count) { count_ = count; }
    double Width() const;                  // twips
    void setWidth(double twips);
    double MinWidth() const { return minWidth_; }
    void setMinWidth(double twips);
    int AutoSize() const { return autoSize_; }
    void setAutoSize(int mode);
    // 0 left, 1 centre, 2 right.
    int Alignment() const { return alignment_; }
    void setAlignment(int alignment);
    QString ToolTipText() const;
    void setToolTipText(const QString& text);
    bool Visible() const;
    void setVisible(bool visible);
    QLabel* label() const { return label_; }

private:
    friend class PanelCollection;
    friend class StatusBar;
    Panel(StatusBar* bar, const QString& key, QLabel* label) : bar_(bar), key_(key), label_(label) {}
    void applySize();
    QString countText() const;
    // Brings the label's text to the count before it paints.
    void showCount();
    StatusBar* bar_;
    QString key_;
    QLabel* label_;
    double width_ = 1440;
    double minWidth_ = 150;
    int autoSize_ = sbrNoAutoSize;
    int alignment_ = 0;
    bool counting_ = false;
    QString countPrefix_;
    qint64 count_ = 0;
};

class PanelCollection {
public:
    int Count() const { return int(panels_.size()); }
    // At position `index` (1 to Count + 1; 0 appends); nullptr, and nothing added, for
    // a position out of range or a key another panel has.
    Panel* Add(int index = 0, const QString& key = QString(), const QString& text = QString());
    bool Remove(int index);
    void Clear();
    Panel* Item(int index) const;          // from 1
    Panel* Item(const QString& key) const;
    Panel* operator()(int index) const { return Item(index); }
    Panel* operator()(const QString& key) const { return Item(key); }

private:
    friend class StatusBar;
    friend class Panel;
    explicit PanelCollection(StatusBar* bar) : bar_(bar) {}
    StatusBar* bar_;
    std::vector<std::unique_ptr<Panel>> panels_;
};

class StatusBar : public QStatusBar, public ControlBase {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);
    ~StatusBar() override;

    PanelCollection& Panels() { return panels_; }
    const PanelCollection& Panels() const { return panels_; }

signals:
    void PanelClick(controls::Panel* Panel);
    // A panel's text was set (also to the text it had): what a reader of the status bar
    // is told, every time, before the bar is painted again. A count's steps are not
    // (Panel::startCount): its reader sees the count as the panel paints.
    void PanelTextSet(controls::Panel* Panel, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Panel;
    friend class PanelCollection;
    PanelCollection panels_;
};

} // namespace controls
