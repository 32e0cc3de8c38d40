#pragma once
// The system configuration screen of a first installation: the configuration entries
// with their descriptions and values, each value editable and saved on its own. The
// sign-on shows it before the main connection exists, so it works over a connection of
// its own (the check account's). The configuration subsystem's full screen takes its
// place once it registers "frmSystemConfig".

#include "framework/Screen.h"

#include <QString>

namespace controls {
class CommandButton;
class FlexGrid;
class TextBox;
} // namespace controls

class frmSystemConfig : public framework::Dialog {
    Q_OBJECT
public:
    // `connectString`: the connection the screen reads and writes through.
    explicit frmSystemConfig(const QString& connectString, QWidget* parent = nullptr);
    ~frmSystemConfig() override;

    controls::FlexGrid* grdConfig() const { return grdConfig_; }
    controls::TextBox* txtValue() const { return txtValue_; }

    // Reads the entries ("exec about_system ") into the grid.
    void Refresh_Config();
    // Saves the value box as the value of the grid's current entry ("upd_config").
    void cmdSave_Click();
    void cmdClose_Click();

protected:
    void loadScreen() override;

private:
    void rowChosen();

    QString connectString_;
    controls::FlexGrid* grdConfig_ = nullptr;
    controls::TextBox* txtValue_ = nullptr;
    controls::CommandButton* cmdSave_ = nullptr;
    controls::CommandButton* cmdClose_ = nullptr;
};
