#pragma once
// The job detail window of the appointment slot board: one shared, non-modal window
// showing the appointment, product, technician, consumer, address, phones and complaint
// of the job the board's "Selected Client-Job" names. It reloads at every activation.

#include "framework/Screen.h"

namespace controls { class Frame; }

class frmCRMJobQuery : public framework::Screen {
    Q_OBJECT
public:
    frmCRMJobQuery();
    ~frmCRMJobQuery() override;

    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;
    void cmdHelp() override;

    // Loads the job named in the frame caption ("client | job"); stops silently on an
    // empty caption, an empty job number or a job the server does not answer, keeping
    // what the boxes showed.
    void Load_Job_Detail();

protected:
    void loadScreen() override;

private:
    controls::Frame* fraJob = nullptr;
};
