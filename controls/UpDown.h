#pragma once
// The up-down buttons: Value between Min and Max, moved by Increment per click (Wrap
// goes round). With a buddy control, a click starts from the buddy's text when it is a
// whole number, and every change of Value is written into the buddy's text (which
// runs the buddy's Change).

#include "controls/Control.h"

#include <QPointer>
#include <QWidget>

class QToolButton;

namespace controls {

class UpDown : public QWidget, public ControlBase {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    int Value() const { return value_; }
    void setValue(int value);
    int Min() const { return min_; }
    void setMin(int value);
    int Max() const { return max_; }
    void setMax(int value);
    int Increment() const { return increment_; }
    void setIncrement(int step) { increment_ = std::max(1, step); }
    bool Wrap() const { return wrap_; }
    void setWrap(bool on) { wrap_ = on; }
    QWidget* BuddyControl() const { return buddy_; }
    void setBuddyControl(QWidget* buddy) { buddy_ = buddy; }
    bool SyncBuddy() const { return syncBuddy_; }
    void setSyncBuddy(bool on) { syncBuddy_ = on; }

    // What the buttons do (also for tests and keys).
    void stepUp();
    void stepDown();

signals:
    void Change();
    void UpClick();
    void DownClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void step(int direction);
    void layoutButtons();

    QToolButton* up_;
    QToolButton* down_;
    QPointer<QWidget> buddy_;
    int value_ = 0;
    int min_ = 0;
    int max_ = 10;
    int increment_ = 1;
    bool wrap_ = false;
    bool syncBuddy_ = true;
};

} // namespace controls
