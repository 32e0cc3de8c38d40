#pragma once
// The on-line help: the page of a help key ("frmClient", "MANUAL ZEV") shown in the web
// browser, from the help folder or, when the page is not there, from the configured
// help site.

#include <QString>

// Looks the key's page up ("help_online_get") and opens it in the browser; tells the
// user when the key has no page.
void Show_Online_Help(const QString& helpKey);

namespace framework {

// Where the help pages are when the login object names no help folder.
inline constexpr const char* kDefaultHelpAddress = "http://localhost/help";

} // namespace framework
