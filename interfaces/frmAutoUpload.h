#pragma once
// The automatic order-file upload ("Auto Upload Picklist"): the waiting files of a
// client's upload folder (client parameters FTP_IMPORT, FILENAME_PATTERN) are staged in
// the upload workspace and processed on the server, by one stage ("bi_upload_option") or
// two (the client's ORDER_UPLOAD procedure), on request or by the timer for every
// interface client. After a run the server's messages become three logs in the
// temporary folder (UPLOAD.TXT, SUCCESS.TXT, ERROR.TXT), each processed file is moved to
// UPLOADED\ or ERROR\ under the folder, the tree shows the outcome and the client's
// upload-message address gets a summary.
//
// One run at a time: the busy flag makes a timer tick during a run do nothing, Upload
// Orders stays disabled while a run lasts, and the screen does not close before the run
// ends.

#include "framework/Screen.h"

#include <QString>

class QTimer;

namespace controls {
class ComboBox;
class CommandButton;
class Label;
class ListBox;
class Node;
class StatusBar;
class TreeView;
} // namespace controls

class frmAutoUpload : public framework::Screen {
    Q_OBJECT
public:
    frmAutoUpload();
    ~frmAutoUpload() override;

    QString toolBarLetters() const override { return QStringLiteral("G"); }
    // The folder check again: the folder re-read and its waiting files listed anew.
    void cmdGet() override;
    void cmdHelp() override;

    void Form_Activate() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;

    // The folder check: 0 when the folders are usable (the waiting files listed), 1 when
    // a problem node was added.
    int Init_Folders();
    // A run for the client in cboClient.
    void Upload_All_Files();
    // The server's messages of the run: logs, file moves and result nodes.
    void Load_Upload_Results();
    void Email_Upload_Messages(const QString& client);
    // Moves a processed file; an older file of the destination's name becomes
    // destination + "_bkp" + n first. False when the move failed.
    bool Move_To_Folder(const QString& source, const QString& destination);

    // Timer1's tick (every 65535 ms while enabled): a run for every interface client.
    void Timer1_Timer();
    QTimer* Timer1() const { return timer_; }
    bool busy() const { return busy_; }

    // The folders of the chosen client ("" before the folder check set them).
    QString dataFolder() const { return m_sDataDir; }
    QString uploadedFolder() const { return m_sUploadedDir; }
    QString errorFolder() const { return m_sErrorDir; }
    QString tempFolder() const { return m_sTempDir; }
    // The run logs of the last read-back (UPLOAD-<...>.TXT and so on in the user's own
    // folder); empty before the first.
    QString uploadLog() const { return m_sUploadLog; }
    QString successLog() const { return m_sSuccessLog; }
    QString errorLog() const { return m_sErrorLog; }

    // The events.
    void cboClient_Click();
    void cboClient_Change();
    void cboClient_DropDown();
    void cmdUpload_Click();
    void cmdView_Click();
    void TreeView_NodeClick(controls::Node* node);
    void TreeView_DblClick();

protected:
    void loadScreen() override;

private:
    void Upload_Picklist_File(const QString& path);
    void Run_Upload_Option();
    void Upload_Order_File(const QString& path, const QString& procedure);
    void Load_Interface_Clients();
    void Auto_Upload_Clients();
    void Refresh_File_List();
    // A processed file's move: from the data folder to `folder`, under its name relative
    // to the data folder; only for a name that stays inside the data folder.
    void Move_Processed_File(const QString& relativeName, const QString& folder);
    void addRootNode(const QString& key, const QString& text, int picture, bool expanded = false);
    void setView(const QString& caption, const QString& path);
    QString clientText() const;

    controls::ComboBox* cboClient = nullptr;
    controls::ComboBox* cboInterfaceClient = nullptr;
    controls::Label* lblDataDir = nullptr;
    controls::Label* lblWarning = nullptr;
    controls::Label* lblWarningMsg = nullptr;
    controls::TreeView* TreeView = nullptr;
    controls::CommandButton* cmdUpload = nullptr;
    controls::CommandButton* cmdView = nullptr;
    controls::CommandButton* cmdViewLog = nullptr;
    controls::CommandButton* cmdViewSuccess = nullptr;
    controls::CommandButton* cmdViewError = nullptr;
    controls::ListBox* FileListBox = nullptr;
    controls::StatusBar* StatusBar = nullptr;
    QTimer* timer_ = nullptr;

    QString m_sDataDir;
    QString m_sUploadedDir;
    QString m_sErrorDir;
    QString m_sTempDir;
    QString m_sUploadLog;
    QString m_sSuccessLog;
    QString m_sErrorLog;
    bool busy_ = false;
    bool typed_ = false;
};
