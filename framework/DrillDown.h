#pragma once
// Drill-downs: a screen fills an instance of another screen and runs its public cmdGet,
// so that the target shows what the user clicked as if Get had been pressed there (the
// real-time monitor into the order query and sales-order entry, the usage map into the
// pallet-location query ...). Targets are found by form name in the form registry; a
// form this program was built without answers with a message, as its menu key does.

#include <QString>

namespace framework {

class Form;

// Unloads the default instance of `formName` when one is loaded (the screen an earlier
// drill-down opened closes); nothing otherwise.
void unloadDefaultInstance(const QString& formName);

// The instance a drill-down fills, loaded and captioned: with `reuseOpen` a loaded
// screen of that name (the one its menu key brings to the front), else the default
// instance (one closed before gives way to a new one). The main window's status-bar
// panel 2 gets `caption` first, so that a load taking its caption from there takes it.
// nullptr, after "This screen is not available in this version.", when the form is not
// registered.
Form* drillDownTarget(const QString& formName, const QString& caption, bool reuseOpen);

// Shows the filled target in front, lets pending events run (its first activation reads
// its Tag) and runs its cmdGet.
void runDrillDown(Form* target);

} // namespace framework
