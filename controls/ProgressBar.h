#pragma once
// The progress bar: Value between Min and Max (a value outside is held at the nearer
// end).

#include "controls/Control.h"

#include <QProgressBar>

namespace controls {

class ProgressBar : public QProgressBar, public ControlBase {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);

    double Min() const { return min_; }
    void setMin(double value);
    double Max() const { return max_; }
    void setMax(double value);
    double Value() const { return value_; }
    void setValue(double value);

private:
    void showValue();
    double min_ = 0;
    double max_ = 100;
    double value_ = 0;
};

} // namespace controls
