#pragma once
// The generic look-up drivers: each turns a screen's field into a look-up field. It
// builds the request from the caller's values, runs Popup_Help, writes the chosen code
// back into the field (and the name into a second control where one is given) and
// moves the focus on as a Tab keystroke would; what Cancel does differs by driver.
//
// Target controls are combo boxes, flex grids, text boxes, labels and the like, passed
// as the widget; the drivers tell the kinds apart themselves.

#include <QString>
#include <QStringList>

class QWidget;
namespace controls { class ComboBox; }

// Look-up of `kind` with up to fifteen search values (values[0] is search value 1). A
// choice is written into the target; Cancel gives the target the focus unless it is a
// label or disabled. The text result is always empty.
QString Popup_Help_Ex(const QString& kind, QWidget* target, const QStringList& values = {});

// Look-up of `kind` with search value 1, the pattern of `typed` ("%" appended unless it
// holds one), search value 3 and search values 4 to 6. A choice is written into the
// target and its name into `nameControl`; Cancel empties a text box or clears a combo
// box and focuses it.
void Popup_Help_List(const QString& kind, QWidget* target, const QString& value1,
                     const QString& typed, const QString& value3, QWidget* nameControl = nullptr,
                     const QString& value4 = QString(), const QString& value5 = QString(),
                     const QString& value6 = QString());

// Look-up with the caller's own variables: `value` goes as typed and receives the
// chosen code; `client` is echoed back unchanged. A combo box that already lists the
// code just selects it.
void Popup_Help_Array(QWidget* target, const QString& kind, QString& client, QString& value,
                      const QString& value3 = QString(), const QString& value4 = QString(),
                      const QString& value5 = QString(), const QString& value6 = QString());

// Spreads one chosen row over five controls (see LookupDrivers.cpp); true when a row was
// chosen, and on Cancel nothing changes.
bool Popup_Help_Fill(const QString& kind, QWidget* codeControl, QWidget* textControl,
                     QWidget* tagControl, controls::ComboBox* combo, QWidget* remarkControl,
                     const QString& value1, const QString& value2, const QString& value3);

// Look-up of the parameter codes of `group`; the name control then describes whatever
// code the field holds, chosen or not.
void Parameter_Help(const QString& group, QWidget* target, QWidget* nameControl = nullptr,
                    const QString& filter = QString());

namespace framework::lookup {

// The write-back of a chosen code: a combo box holds the code alone, selected; a grid
// gets it as a new last row unless a data row lists it already; any other control takes
// it as its default value.
void writeBackCode(QWidget* target, const QString& code);
// Moves the focus on from the field once pending events have run, as the Tab keystroke
// queued for the active window does.
void sendTabLater(QWidget* field);
// A name or description into a second control: its Text, or a label's Caption.
void setNameText(QWidget* control, const QString& text);
// True for a label (the kinds that cannot take the focus).
bool isLabel(const QWidget* control);
// For a combo box whose drop-down runs a look-up: its own list, which opens after the
// look-up's answer is in, is closed again, so that the answer shows.
void closeListAfterLookUp(QWidget* combo);

} // namespace framework::lookup
