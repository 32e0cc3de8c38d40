#include "controls/TextBox.h"

#include "controls/TextFit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QValidator>

namespace controls {

namespace {

// Refuses typing that makes the text longer than the maximum; text set in code is not
// validated, and a longer text from code may still be shortened by the user.
class MaxLengthValidator : public QValidator {
public:
    MaxLengthValidator(int maximum, const QString* current, QObject* parent)
        : QValidator(parent), maximum_(maximum), current_(current)
    {
    }
    State validate(QString& input, int&) const override
    {
        return input.size() > maximum_ && input.size() > current_->size() ? Invalid
                                                                           : Acceptable;
    }

private:
    int maximum_;
    const QString* current_;
};

Qt::Alignment toQtAlignment(int alignment)
{
    switch (alignment) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

TextBox::TextBox(QWidget* parent, bool multiLine)
    : QWidget(parent), ControlBase(this, Kind::TextBox, vbWindowBackground, vbWindowText)
{
    // The box itself takes no focus; its editor does (it is the focus proxy), so that
    // Tab visits the box once.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    buildEditor(multiLine, QString());
    resize(100, 21);
}

TextBox::~TextBox() = default;

QWidget* TextBox::editor() const
{
    return line_ ? static_cast<QWidget*>(line_) : static_cast<QWidget*>(plain_);
}

void TextBox::buildEditor(bool multiLine, const QString& text)
{
    const bool hadFocus = editor() && editor()->hasFocus();
    delete line_;
    delete plain_;
    line_ = nullptr;
    plain_ = nullptr;
    QWidget* edit = nullptr;
    if (multiLine) {
        plain_ = new QPlainTextEdit(this);
        plain_->setTabChangesFocus(true);
        plain_->setPlainText(text);
        connect(plain_, &QPlainTextEdit::textChanged, this, &TextBox::editorTextChanged);
        edit = plain_;
    } else {
        line_ = new QLineEdit(this);
        line_->setText(text);
        watchLineEdit(line_);
        connect(line_, &QLineEdit::textChanged, this, &TextBox::editorTextChanged);
        edit = line_;
    }
    text_ = text;
    edit->setGeometry(rect());
    edit->show();
    setFocusProxy(edit);
    installEvents(edit);
    if (plain_)
        installEvents(plain_->viewport());
    applyEditorSettings();
    applyColors();
    if (hadFocus)
        edit->setFocus();
}

void TextBox::applyEditorSettings()
{
    if (line_) {
        line_->setReadOnly(locked_);
        line_->setEchoMode(passwordChar_.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
        line_->setAlignment(toQtAlignment(alignment_));
        delete line_->validator();
        line_->setValidator(maxLength_ > 0 ? new MaxLengthValidator(maxLength_, &text_, line_) : nullptr);
    } else if (plain_) {
        plain_->setReadOnly(locked_);
        plain_->setTextInteractionFlags(locked_ ? Qt::TextSelectableByMouse
                                                      | Qt::TextSelectableByKeyboard
                                                : Qt::TextEditorInteraction);
        plain_->setHorizontalScrollBarPolicy((scrollBars_ & 1) ? Qt::ScrollBarAsNeeded
                                                                : Qt::ScrollBarAlwaysOff);
        plain_->setVerticalScrollBarPolicy((scrollBars_ & 2) ? Qt::ScrollBarAsNeeded
                                                              : Qt::ScrollBarAlwaysOff);
        // A multi-line box wraps its lines unless it scrolls sideways.
        plain_->setLineWrapMode((scrollBars_ & 1) ? QPlainTextEdit::NoWrap
                                                  : QPlainTextEdit::WidgetWidth);
        QTextOption option = plain_->document()->defaultTextOption();
        option.setAlignment(toQtAlignment(alignment_) & Qt::AlignHorizontal_Mask);
        plain_->document()->setDefaultTextOption(option);
    }
}

void TextBox::applyColors()
{
    if (QWidget* edit = editor())
        paintRoles(edit, QPalette::Base, QPalette::Text, false);
}

void TextBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (QWidget* edit = editor())
        edit->setGeometry(rect());
}

void TextBox::setMultiLine(bool multiLine)
{
    if (multiLine != MultiLine())
        buildEditor(multiLine, Text());
}

QString TextBox::Text() const
{
    if (line_)
        return line_->text();
    if (plain_)
        return plain_->toPlainText();
    return QString();
}

void TextBox::setText(const QString& text)
{
    if (text == Text())
        return;
    if (line_) {
        line_->setText(text);
    } else if (plain_) {
        // Windows multi-line boxes hold CR LF; the editor keeps one line break.
        QString plain = text;
        plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        plain_->setPlainText(plain);
    }
}

void TextBox::editorTextChanged()
{
    const QString now = Text();
    if (now == text_)
        return;
    text_ = now;
    emit Change();
}

void TextBox::onKeyPress(int& keyAscii)
{
    emit KeyPress(keyAscii);
    // The single-line editor refuses characters beyond MaxLength itself.
    if (plain_ && maxLength_ > 0 && keyAscii >= 32) {
        const QTextCursor cursor = plain_->textCursor();
        const int kept = int(plain_->toPlainText().size())
                         - (cursor.selectionEnd() - cursor.selectionStart());
        if (kept >= maxLength_)
            keyAscii = 0;
    }
}

void TextBox::setLocked(bool locked)
{
    locked_ = locked;
    applyEditorSettings();
}

void TextBox::setMaxLength(int length)
{
    maxLength_ = std::max(0, length);
    applyEditorSettings();
}

void TextBox::setPasswordChar(const QString& character)
{
    passwordChar_ = character.left(1);
    applyEditorSettings();
}

void TextBox::setAlignment(int alignment)
{
    alignment_ = alignment;
    applyEditorSettings();
}

void TextBox::setScrollBars(int scrollBars)
{
    scrollBars_ = scrollBars & 3;
    applyEditorSettings();
}

int TextBox::SelStart() const
{
    if (line_)
        return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
    if (plain_)
        return plain_->textCursor().selectionStart();
    return 0;
}

int TextBox::SelLength() const
{
    if (line_)
        return int(line_->selectedText().size());
    if (plain_) {
        const QTextCursor cursor = plain_->textCursor();
        return cursor.selectionEnd() - cursor.selectionStart();
    }
    return 0;
}

QString TextBox::SelText() const
{
    if (line_)
        return line_->selectedText();
    if (plain_)
        return plain_->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
    return QString();
}

void TextBox::setSelStart(int start)
{
    const int length = int(Text().size());
    start = std::clamp(start, 0, length);
    if (line_) {
        line_->deselect();
        line_->setCursorPosition(start);
    } else if (plain_) {
        QTextCursor cursor = plain_->textCursor();
        cursor.setPosition(start);
        plain_->setTextCursor(cursor);
    }
}

void TextBox::setSelLength(int length)
{
    const int start = SelStart();
    length = std::clamp(length, 0, int(Text().size()) - start);
    if (line_) {
        line_->setSelection(start, length);
    } else if (plain_) {
        QTextCursor cursor = plain_->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        plain_->setTextCursor(cursor);
    }
}

void TextBox::setSelText(const QString& text)
{
    if (line_) {
        const int start = SelStart();
        const int length = SelLength();
        QString now = line_->text();
        now.replace(start, length, text);
        line_->setText(now);
        line_->setCursorPosition(start + int(text.size()));
    } else if (plain_) {
        plain_->textCursor().insertText(text);
    }
}

} // namespace controls
