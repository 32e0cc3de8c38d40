/*
 * Both controls keep the picture and border number they were given and pass mouse clicks on as
 * signals. They differ in who draws: the label base of one shows the pixmap, while the other
 * overrides painting. The mouse hooks inherited from ControlBase lead to Click and DblClick.
 */
#pragma once
// Pictures: Image shows a picture (stretched or not); PictureBox shows one at its
// top-left corner and is also a container.

#include "controls/Control.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>

namespace controls {

class Image : public QLabel, public ControlBase {
    Q_OBJECT
public:
    explicit Image(QWidget* parent = nullptr);

    QPixmap Picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
    // Kept in QLabel's own scaling flag, so there is no second copy to hold in step.
    bool Stretch() const { return hasScaledContents(); }
    void setStretch(bool on) { setScaledContents(on); }
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);

signals:
    void Click();
    void DblClick();

protected:
    void onMouseClick() override { emit Click(); }
    void onMouseDblClick() override { emit DblClick(); }

private:
    QPixmap picture_;
    int borderStyle_ = 0;
};

class PictureBox : public QFrame, public ControlBase {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    QPixmap Picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
    // 0 none, 1 fixed single.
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
    QPixmap picture_;
    // Starts at 1, unlike the 0 of Image; the constructor applies the same number to the frame.
    int borderStyle_ = 1;
};

} // namespace controls
