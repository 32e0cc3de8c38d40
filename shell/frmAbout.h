#pragma once
// The About box ("mnuAbout"): the build that runs and a snapshot of the session, the
// station and the server, read once when the box loads, for support calls.

#include "framework/Screen.h"

#include <QList>
#include <QPair>

namespace controls {
class FlexGrid;
class Label;
} // namespace controls

class frmAbout : public framework::Dialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    ~frmAbout() override;

    // The facts the box lists, label and value, in order.
    static QList<QPair<QString, QString>> sessionFacts();

    controls::FlexGrid* Grid() const { return grid_; }
    controls::Label* lblAppsName() const { return lblAppsName_; }

    // The box neither translates itself nor records its opening.
    void Form_Load() override;
    void Form_Unload(bool& Cancel) override;

private:
    controls::FlexGrid* grid_ = nullptr;
    controls::Label* lblAppsName_ = nullptr;
};
