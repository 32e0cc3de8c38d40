#pragma once
// What the shipping screens share: a combo box whose drop-down runs a look-up, and one
// run of a report with its parameters.

#include "controls/ComboBox.h"
#include "framework/LookupDrivers.h"
#include "framework/ReportRunner.h"

#include <QObject>
#include <QStringList>
#include <functional>

namespace shipping {

// The combo box's drop-down runs `lookUp`; its own list closes again afterwards.
inline void lookUpFromList(QObject* owner, controls::ComboBox* combo, std::function<void()> lookUp)
{
    QObject::connect(combo, &controls::ComboBox::DropDown, owner, [combo, lookUp = std::move(lookUp)] {
        lookUp();
        framework::lookup::closeListAfterLookUp(combo);
    });
}

// Runs `report` with `parameters` (numbered from 1): previewed, or printed once.
inline void runReport(const QString& report, const QStringList& parameters, bool preview)
{
    framework::ReportRunner* runner = framework::reportRunner();
    if (!runner)
        return;
    runner->setReportName(report);
    for (int i = 0; i < parameters.size(); ++i)
        runner->Parm_List(i + 1, parameters[i]);
    if (preview) {
        runner->Preview_Report();
    } else {
        long copies = 0;
        runner->Print_Report(copies);
    }
}

} // namespace shipping
