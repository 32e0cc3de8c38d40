#pragma once
// The text box: one class for single-line and multi-line boxes, because the routines
// treat both alike. The editing widget inside is a QLineEdit (single line) or a
// QPlainTextEdit (multi-line); the TextBox itself is what forms and routines see.

#include "controls/Control.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace controls {

class TextBox : public QWidget, public ControlBase {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr, bool multiLine = false);
    ~TextBox() override;

    bool MultiLine() const { return plain_ != nullptr; }
    // Rebuilds the editor; the text stays. (Windows text boxes fix it at design time.)
    void setMultiLine(bool multiLine);

    QString Text() const;
    void setText(const QString& text);

    // Read-only but still focusable and selectable.
    bool Locked() const { return locked_; }
    void setLocked(bool locked);

    // 0: no limit. Limits typing only; text set in code is kept whole, so that no
    // value read from the database is cut short.
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int length);

    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void setSelText(const QString& text);

    // Any non-empty text hides the typed characters.
    QString PasswordChar() const { return passwordChar_; }
    void setPasswordChar(const QString& character);

    // 0 left, 1 right, 2 centre.
    int Alignment() const { return alignment_; }
    void setAlignment(int alignment);

    // 0 none, 1 horizontal, 2 vertical, 3 both (multi-line boxes).
    int ScrollBars() const { return scrollBars_; }
    void setScrollBars(int scrollBars);

    QWidget* editor() const;
    QLineEdit* lineEdit() const { return line_; }
    QPlainTextEdit* plainTextEdit() const { return plain_; }

signals:
    void Change();
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int Shift);
    void Validate(bool& Cancel);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void applyColors() override;
    void onKeyDown(int& keyCode, int shift) override { emit KeyDown(keyCode, shift); }
    void onKeyPress(int& keyAscii) override;
    void onKeyUp(int& keyCode, int shift) override { emit KeyUp(keyCode, shift); }
    void onGotFocus() override { emit GotFocus(); }
    void onLostFocus() override { emit LostFocus(); }
    void onValidate(bool& cancel) override { emit Validate(cancel); }
    void onMouseClick() override { emit Click(); }
    void onMouseDblClick() override { emit DblClick(); }

private:
    void buildEditor(bool multiLine, const QString& text);
    void editorTextChanged();
    void applyEditorSettings();

    QLineEdit* line_ = nullptr;
    QPlainTextEdit* plain_ = nullptr;
    QString text_;          // last text announced through Change
    bool locked_ = false;
    int maxLength_ = 0;
    QString passwordChar_;
    int alignment_ = 0;
    int scrollBars_ = 0;
};

} // namespace controls
