#pragma once
// The frame: a captioned container. Controls placed on it stand at positions relative
// to its top-left corner; option buttons on one frame exclude each other.

#include "controls/Control.h"

#include <QGroupBox>

namespace controls {

class Frame : public QGroupBox, public ControlBase {
    Q_OBJECT
public:
    explicit Frame(QWidget* parent = nullptr);

    QString Caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }
    // 0 none (an invisible container), 1 fixed single.
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);

signals:
    void Click();
    void DblClick();

protected:
    void applyColors() override;
    void paintEvent(QPaintEvent* event) override;
    void onMouseClick() override { emit Click(); }
    void onMouseDblClick() override { emit DblClick(); }

private:
    int borderStyle_ = 1;
};

} // namespace controls
