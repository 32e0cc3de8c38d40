/*
 * A masked line edit that translates its own mask syntax into a Qt input mask and lets QLineEdit
 * enforce it. The translation also records, per displayed position, whether the user fills it, and
 * ClipText later reads that list against the displayed text. Edits and mask changes both end in
 * textMoved, which compares with the last text seen and emits Change only on a difference.
 */
#include "controls/MaskEdBox.h"
#include "controls/TextFit.h"

namespace controls {

// With "##/##" the result is "99/99" and the flags are true, true, false, true, true.
QString qtInputMask(const QString& mask, QList<bool>* placeholders)
{
    static const QString qtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><!;[]{}\\");
    QString result;
    QList<bool> takes;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        QChar placeholder;
        switch (c.unicode()) {
        case u'#': placeholder = u'9'; break;
        case u'9': placeholder = u'0'; break;
        case u'A': placeholder = u'N'; break;
        case u'a': placeholder = u'n'; break;
        case u'?': placeholder = u'A'; break;
        case u'&': placeholder = u'X'; break;
        case u'C': placeholder = u'x'; break;
        // Case switches take up no position on display, so they add no flag; one here would shift
        // ClipText's pairing of flags and characters.
        case u'>': result += u'>'; continue;
        case u'<': result += u'<'; continue;
        default: break;
        }
        if (!placeholder.isNull()) {
            result += placeholder;
            takes << true;
            continue;
        }
        QChar literal = c;
        if (c == u'\\') {
            if (i + 1 >= mask.size())
                break;
            literal = mask.at(++i);
        }
        // A literal that Qt would read as mask syntax is escaped: a plain D becomes "\D".
        if (qtSpecial.contains(literal))
            result += u'\\';
        result += literal;
        takes << false;
    }
    if (placeholders)
        *placeholders = takes;
    return result;
}

MaskEdBox::MaskEdBox(QWidget* parent)
    : QLineEdit(parent), ControlBase(this, Kind::MaskEdBox, vbWindowBackground, vbWindowText)
{
    connect(this, &QLineEdit::textChanged, this, &MaskEdBox::textMoved);
    installEvents(this);
    applyColors();
    watchLineEdit(this);
}

void MaskEdBox::applyColors()
{
    paintRoles(this, QPalette::Base, QPalette::Text, false);
}

void MaskEdBox::setMask(const QString& mask)
{
    mask_ = mask;
    const QString qt = qtInputMask(mask, &placeholders_);
    setInputMask(qt.isEmpty() ? QString() : qt + u';' + prompt_);
    textMoved();
}

void MaskEdBox::setPromptChar(const QString& prompt)
{
    prompt_ = prompt.isEmpty() ? QChar(u' ') : prompt.at(0);
    // The prompt is part of Qt's mask string, so the mask has to be built again.
    setMask(mask_);
}

QString MaskEdBox::Text() const
{
    return mask_.isEmpty() ? QLineEdit::text() : displayText();
}

void MaskEdBox::setText(const QString& text)
{
    if (text == Text())
        return;
    QLineEdit::setText(text);
}

QString MaskEdBox::ClipText() const
{
    if (mask_.isEmpty())
        return QLineEdit::text();
    const QString shown = displayText();
    QString entered;
    // With prompt "_", a display of "12/3_" under "##/##" gives "123".
    for (qsizetype i = 0; i < shown.size() && i < placeholders_.size(); ++i)
        if (placeholders_[i] && shown.at(i) != prompt_)
            entered += shown.at(i);
    return entered;
}

void MaskEdBox::textMoved()
{
    const QString now = Text();
    if (now == text_)
        return;
    // Stored before the signal, so a handler that sets the text again is compared with the new
    // value.
    text_ = now;
    emit Change();
}

int MaskEdBox::SelStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void MaskEdBox::setSelStart(int start)
{
    deselect();
    setCursorPosition(std::clamp(start, 0, int(displayText().size())));
}

void MaskEdBox::setSelLength(int length)
{
    const int start = SelStart();
    setSelection(start, std::clamp(length, 0, int(displayText().size()) - start));
}

void MaskEdBox::setSelText(const QString& text)
{
    // QLineEdit's insert replaces the selection, or inserts at the cursor when there is none.
    insert(text);
}

} // namespace controls
