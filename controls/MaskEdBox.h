#pragma once
// The masked edit box. Mask in the Windows masked edit's notation: # digit, 9 optional digit,
// A letter or digit, a optional letter or digit, ? letter, & any character,
// C optional character, > upper case, < lower case, \ the next character as it is;
// other characters stand as they are. With no mask it is a plain text box.
// Text includes the mask's literals and prompt characters; ClipText only what was
// entered.

#include "controls/Control.h"

#include <QLineEdit>

namespace controls {

class MaskEdBox : public QLineEdit, public ControlBase {
    Q_OBJECT
public:
    explicit MaskEdBox(QWidget* parent = nullptr);

    QString Mask() const { return mask_; }
    void setMask(const QString& mask);
    QString Text() const;
    void setText(const QString& text);
    QString ClipText() const;
    QString PromptChar() const { return QString(prompt_); }
    void setPromptChar(const QString& prompt);
    // The display format the screen gives (kept for the screen's own formatting).
    QString Format() const { return format_; }
    void setFormat(const QString& format) { format_ = format; }
    int MaxLength() const { return maxLength(); }
    void setMaxLength(int length) { QLineEdit::setMaxLength(length > 0 ? length : 32767); }
    bool Locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const { return int(selectedText().size()); }
    void setSelLength(int length);
    QString SelText() const { return selectedText(); }
    void setSelText(const QString& text);

signals:
    void Change();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);
    void Validate(bool& Cancel);

protected:
    void applyColors() override;
    void onKeyDown(int& keyCode, int shift) override { emit KeyDown(keyCode, shift); }
    void onKeyPress(int& keyAscii) override { emit KeyPress(keyAscii); }
    void onKeyUp(int& keyCode, int shift) override { emit KeyUp(keyCode, shift); }
    void onGotFocus() override { emit GotFocus(); }
    void onLostFocus() override { emit LostFocus(); }
    void onValidate(bool& cancel) override { emit Validate(cancel); }

private:
    void textMoved();

    QString mask_;
    QString format_;
    QChar prompt_ = u'_';
    QString text_;
    QList<bool> placeholders_;   // per position of the display: entered, not literal
};

// The Windows masked edit's mask notation to Qt's input mask (without the blank character).
// Also tells which display positions take input.
QString qtInputMask(const QString& mask, QList<bool>* placeholders = nullptr);

} // namespace controls
