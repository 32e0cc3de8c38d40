#pragma once
// The controls' part in recording cut text (platform/TextCuts.h): each painter asks
// these, while recording is on, whether what it is about to draw fits, measured in the
// font it draws with, and notes what does not under the form's and the control's name.

#include <QString>

class QAbstractButton;
class QComboBox;
class QFont;
class QLabel;
class QLineEdit;
class QRect;
class QTabBar;
class QWidget;

namespace controls {

// Notes `text` as cut in `widget` (the form it stands on, the control it belongs to).
void recordCut(const QWidget* widget, const QString& text, const QString& what = QStringLiteral("text cut"));

// Notes `text` when it is wider than `room` pixels in `font`: "bold text cut" for a
// bold font, else "text cut". Answers whether it fitted.
bool checkTextFits(const QWidget* widget, const QString& text, const QFont& font, int room);

void checkLabelFits(const QLabel* label);
void checkButtonFits(const QAbstractButton* button);
// Each tab's caption, and tabs the bar can only show through its scroll arrows.
void checkTabsFit(const QTabBar* tabs);
// The shown text of a closed combo box.
void checkComboFits(const QComboBox* combo);
// The items of a combo box's open list.
void checkComboListFits(const QComboBox* combo);

// A one-line box (a text box's, an editable combo's field) showing a text the program
// put there (read from the server, set in code, an item chosen from a list) wider than
// the box: the user sees it scrolled, its start or its end out of sight ("box text cut").
// What the user typed is not measured: while the box has focus, and while it holds
// the text of the user's last editing (in any case: a screen may only capitalise it),
// the box scrolls under the cursor by design.
void checkLineEditFits(const QLineEdit* edit);
// While recording is on when `edit` is made: checks it each time it is drawn, and
// follows the user's editing in it.
void watchLineEdit(QLineEdit* edit);

} // namespace controls
