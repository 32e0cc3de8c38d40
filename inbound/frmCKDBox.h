#pragma once
// The CKD boxes screen: knocked-down models (set codes) that arrive as cases holding their
// parts, followed per production lot. A side tab strip chooses the view: the model's
// cases and the parts in one case, the parts of a lot and the cases holding one part, and
// robbing lines (a part of one lot taken for another) under a rob reference the server
// gives out when it is left blank.

#include "framework/Screen.h"

#include <QString>

namespace controls {
class ComboBox;
class CommandButton;
class FlexGrid;
class Frame;
class TabStrip;
class TextBox;
} // namespace controls

namespace inbound {

class frmCKDBox : public framework::Screen {
    Q_OBJECT
public:
    frmCKDBox();

    // "CG" on the list tabs, "CDGSPV" on Robbing and Stock Count.
    QString toolBarLetters() const override { return letters_; }

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;

    void tabPage_Click();
    void grdCKDCase_Click();
    void Grid_Click();
    void cboSetCode_LostFocus();
    void Update_Rob_Line();
    void Delete_Rob_Line();
    void Load_Rob_Lines();

    QString page() const { return page_; }
    // The robbing line's save, as the server receives it.
    QString robSaveText() const;

    // Declares "CG" whatever the tab; the first one also sizes the side tabs.
    void Form_Activate() override;

protected:
    void loadScreen() override;

private:
    void declareControls_();
    void connectEvents();
    void Load_CKD_Cases();
    void Load_CKD_Parts();
    void setLetters(const QString& letters);
    QString c(const QString& value) const;

    QString page_;
    QString letters_ = QStringLiteral("CG");
    bool clientTyped_ = false;
    bool setCodeLookup_ = false;
    bool initialised_ = false;
    long caseRow_ = 0;
    long lineRow_ = 0;

    controls::ComboBox* cboClient_ = nullptr;
    controls::ComboBox* cboSetCode_ = nullptr;
    controls::ComboBox* cboLotNo_ = nullptr;
    controls::TabStrip* tabPage_ = nullptr;
    controls::FlexGrid* grdCKDCase_ = nullptr;
    controls::FlexGrid* Grid_ = nullptr;
    controls::Frame* fraRob_ = nullptr;
    controls::Frame* fraCount_ = nullptr;
    controls::ComboBox* cboRobRef_ = nullptr;
    controls::TextBox* txtLineNo_ = nullptr;
    controls::TextBox* txtStatus_ = nullptr;
    controls::ComboBox* cboItemNo_ = nullptr;
    controls::TextBox* txtQty_ = nullptr;
    controls::ComboBox* cboLotTo_ = nullptr;
    controls::TextBox* txtRemark_ = nullptr;
    controls::CommandButton* cmdProcess_ = nullptr;
};

void registerCKDBoxScreen();

} // namespace inbound
