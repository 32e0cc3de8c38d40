#pragma once
// File attachments ("File Attachment") of one document: the files attached to a
// document type, client (or billing company) and document ID, each with a remark. The
// server keeps references only: a file is neither copied nor moved nor deleted, and a
// double-click opens it where its path points. Show_File_Attachment fills txtDocType,
// txtClient and txtDocID and shows it modally; the user leaves it by its close box.

#include "framework/Screen.h"

namespace controls {
class ComboBox;
class FlexGrid;
class TextBox;
} // namespace controls

namespace lookups {

class frmFileAttachment : public framework::Dialog {
    Q_OBJECT
public:
    frmFileAttachment();
    ~frmFileAttachment() override;

    controls::FlexGrid* Grid() const { return grid_; }
    controls::ComboBox* cboAttachmentFile() const { return cboFile_; }
    controls::TextBox* txtRemark() const { return txtRemark_; }

    void cboAttachmentFile_DropDown();
    void cmdUpdate_Click();
    void cmdRemove_Click();
    void cmdClear();
    void Grid_Click();
    void Grid_DblClick();

    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

protected:
    void loadScreen() override;

private:
    void Load_Attachments();
    QString text(const char* name) const;

    controls::FlexGrid* grid_ = nullptr;
    controls::ComboBox* cboFile_ = nullptr;
    controls::TextBox* txtRemark_ = nullptr;
    long boldRow_ = 0;
};

} // namespace lookups
