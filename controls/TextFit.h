#pragma once
// The controls' part in recording cut text (platform/TextCuts.h): each painter asks
// these, while recording is on, whether what it is about to draw fits, measured in the
// font it draws with, and notes what does not under the form's and the control's name.

#include <QString>

#include <Qt>

class QAbstractButton;
class QComboBox;
class QFont;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRect;
class QTabBar;
class QWidget;

namespace controls {

// A panel sliding open or closed (Slide_Panel) shows its texts in part on its way: what
// it draws meanwhile is not noted. Open, it lies over the screen as a page, for the user
// to close again: what it covers is hidden, not cut.
void setSliding(QWidget* widget, bool sliding);
// Marks `widget` as such a panel before it first slides (one shown open at load).
void markSlidingPanel(QWidget* widget);

// Notes `text` as cut in `widget` (the form it stands on, the control it belongs to).
void recordCut(const QWidget* widget, const QString& text, const QString& what = QStringLiteral("text cut"));

// Notes `text` when it is wider than `room` pixels in `font`: "bold text cut" for a
// bold font, else "text cut". Answers whether it fitted.
bool checkTextFits(const QWidget* widget, const QString& text, const QFont& font, int room);

// The part of `rect` (in `widget`'s coordinates) a user sees: what lies inside the
// widget and inside every widget it stands in, up to its form. A control laid past its
// frame, a grid's column past the grid's edge, a status panel past the bar's end lose
// what lies beyond.
QRect shownPart(const QWidget* widget, const QRect& rect);
// Whether what is drawn at `drawn` in `widget` is seen whole across, or not at all (a
// column scrolled away is not read, so not cut). In a list that scrolls down (`rows`:
// a grid's or a tree's viewport) a row the viewport's foot cuts is scrolled, not cut.
bool shownWhole(const QWidget* widget, const QRect& drawn, bool rows = false);
// Where `text` lands when it is drawn in `font` within `area` at `alignment` (only the
// horizontal alignment counts).
QRect textLanding(const QString& text, const QFont& font, const QRect& area, Qt::Alignment alignment);
// Notes `text`, drawn in `font` within `area` of `widget` at `alignment`, when it is
// wider than `area` (as checkTextFits) or when part of it lies where the user does not
// see it ("text partly out of sight"). Text wholly out of sight (a column scrolled away) is
// not read, so not cut. Answers whether the user sees it whole.
bool checkTextShown(const QWidget* widget, const QString& text, const QFont& font, const QRect& area,
                    Qt::Alignment alignment, bool rows = false);

void checkLabelFits(const QLabel* label);
void checkButtonFits(const QAbstractButton* button);
// A frame's caption, as the style places it over the frame's top edge.
void checkFrameCaptionFits(const QGroupBox* frame);
// Each tab's caption where the strip writes it, and tabs the bar can only show through
// its scroll arrows.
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
