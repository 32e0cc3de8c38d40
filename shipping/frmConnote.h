#pragma once
// The consignment note screen: the road consignment note of one truck load of one client
// (its numbered boxes, goods lines and IMO classification). The truck loading screen opens
// a new modeless instance per press, the client in the Tag of txtClientAddress and the
// load reference in the Tag of fraConnoteHeader; several notes may be open at once.
// Tool bar "SPV": Save sends the header with one goods line, Print and Preview the note.

#include "framework/Screen.h"

#include <QString>
#include <QStringList>

namespace controls {
class CheckBox;
class FlexGrid;
class Frame;
class TextBox;
} // namespace controls

namespace shipping {

class frmConnote : public framework::Screen {
    Q_OBJECT
public:
    frmConnote();

    QString toolBarLetters() const override { return QStringLiteral("SPV"); }

    void cmdClear() override;
    void cmdSave() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void Form_Activate() override;
    // The screen passes no key to the tool bar: the function keys do nothing on it.
    void Form_KeyUp(int& KeyCode, int Shift) override;

    // The note's key, as the opener set it.
    QString client() const;
    QString loadReference() const;
    // The save's call text (25 arguments), built from what the boxes show.
    QString saveText() const;

protected:
    void loadScreen() override;

private:
    void declareHeader();
    void declareDetail();
    void Load_Connote();
    void Grid_Click();
    void Print_Connote(bool preview);
    QString readText() const;
    // What the header boxes show, to tell typing since the last load.
    QStringList headerShown() const;
    controls::TextBox* box(const char* name) const;

    QStringList loadedHeader_;
    bool loadedOnce_ = false;

    controls::Frame* fraConnoteHeader_ = nullptr;
    controls::CheckBox* chkCOD_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
};

void registerConnoteScreen();

} // namespace shipping
