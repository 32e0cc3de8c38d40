#pragma once
// The focus across a page switch of a screen with pages (FieldAccess.cpp, beside
// Set_Focus).

class QObject;
class QWidget;

// After a page switch of `screen`: when the focus no longer stands on a visible, enabled
// control of the screen (its control was hidden or disabled with the page it belonged
// to), `first` takes it, so that the keys reach the page shown.
void Keep_Focus_On_Page(QWidget* screen, QObject* first);
