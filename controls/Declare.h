#pragma once
// Screens declare their controls as form designers lay them out: kind, name, caption and
// design position in twips, in a table given to declareControls(), which creates them
// as children of the form (or of a frame, picture box or tab strip declared earlier)
// in table order — the order of the form's Controls collection and of Tab.
//
//   controls::declareControls(this, {
//       {Kind::Frame, "fraHeader", "Header", 120, 120, 9000, 2400},
//       {Kind::Label, "lblClient", "Client", 240, 360, 900, 255, "fraHeader"},
//       {Kind::TextBox, "txtClient", "", 1200, 330, 1500, 315, "fraHeader"},
//       {Kind::ComboBox, "cboUOM", "", 3000, 330, 1200, 315, "fraHeader", -1, 0, 2},
//       {Kind::TextBox, "txtCopy", "0", 240, 900, 400, 315, "fraHeader", 3},  // txtCopy(3)
//   });
//   auto* client = controls::ctl<controls::TextBox>(this, "txtClient");

#include "controls/Control.h"

#include <initializer_list>

namespace controls {

enum DeclareFlag : unsigned {
    MultiLine = 1u << 0,       // text box
    AutoSize = 1u << 1,        // label
    WordWrap = 1u << 2,        // label
    Locked = 1u << 3,          // text box, combo box, masked edit
    Disabled = 1u << 4,
    Hidden = 1u << 5,
    Password = 1u << 6,        // text box: PasswordChar "*"
    DefaultButton = 1u << 7,   // command button: Enter presses it
    CancelButton = 1u << 8,    // command button: Escape presses it
    Sorted = 1u << 9,          // list box
    NoTabStop = 1u << 10,
    AlignRight = 1u << 11,     // text box, label
    AlignCenter = 1u << 12,    // text box, label
    NoBorder = 1u << 13,       // frame, label, picture box: border style 0
    CheckBoxStyle = 1u << 14,  // date picker that can hold no date
    Bold = 1u << 15,
    Transparent = 1u << 16,    // label: back style 0
    MultiSelectSimple = 1u << 17,    // list box
    MultiSelectExtended = 1u << 18,  // list box
    ScrollVertical = 1u << 19,       // multi-line text box
    ScrollHorizontal = 1u << 20,     // multi-line text box
    Border = 1u << 21,               // label: fixed single border
};

struct ControlDecl {
    ControlDecl(Kind kind, QString name, QString caption, double left, double top, double width,
                double height, QString parent = QString(), int index = -1, unsigned flags = 0,
                int style = 0, double fontSize = 0)
        : kind(kind), name(std::move(name)), caption(std::move(caption)), left(left), top(top),
          width(width), height(height), parent(std::move(parent)), index(index), flags(flags),
          style(style), fontSize(fontSize)
    {
    }

    Kind kind;
    QString name;
    // Caption (label, frame, button, check, option) or initial text (text box, combo,
    // masked edit); the custom format of a date picker.
    QString caption;
    double left;
    double top;
    double width;
    double height;
    QString parent;            // a container declared earlier; empty: the form
    int index;                 // control arrays: the object name becomes "name(index)"
    unsigned flags;
    // Combo box Style (0, 1, 2); list box Style (1 check boxes); command button Style;
    // date picker Format; tab strip TabWidthStyle; check box Value.
    int style;
    double fontSize;           // 0: the form's font size
};

// Creates the controls of `decls` in order and answers them in that order (nullptr for
// a row of kind None). Each control gets its design geometry and font size recorded.
// A parent that is not (yet) declared places the control on the form itself.
QList<QWidget*> declareControls(QWidget* form, std::initializer_list<ControlDecl> decls);
QList<QWidget*> declareControls(QWidget* form, const QList<ControlDecl>& decls);

// One control of a kind (nullptr for None and Form), as the declaration makes them.
QWidget* createControl(Kind kind, QWidget* parent);

} // namespace controls
