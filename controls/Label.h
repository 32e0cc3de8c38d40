#pragma once
// The label: a caption, optionally sizing itself to it (AutoSize) and wrapping.

#include "controls/Control.h"

#include <QLabel>

namespace controls {

class Label : public QLabel, public ControlBase {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);

    // "&" marks an access key as on Windows labels ("&&" shows one "&").
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);

    // On: the label takes the width of its caption (with WordWrap: keeps its width and
    // takes the height of the wrapped caption).
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    bool WordWrap() const { return wordWrap(); }
    void setWordWrap(bool on);
    // 0 left, 1 right, 2 centre.
    int Alignment() const { return alignment_; }
    void setAlignment(int alignment);
    // Qt's own alignment flags still reach QLabel.
    void setAlignment(Qt::AlignmentFlag flag) { QLabel::setAlignment(flag); }
    void setAlignment(Qt::Alignment flags) { QLabel::setAlignment(flags); }
    // 0 transparent, 1 opaque.
    int BackStyle() const { return backStyle_; }
    void setBackStyle(int style);
    // 0 none, 1 fixed single.
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);

signals:
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void applyColors() override;
    void changeEvent(QEvent* event) override;
    void onMouseClick() override { emit Click(); }
    void onMouseDblClick() override { emit DblClick(); }

private:
    void fitToCaption();

    QString caption_;
    bool autoSize_ = false;
    int alignment_ = 0;
    int backStyle_ = 1;
    int borderStyle_ = 0;
};

} // namespace controls
