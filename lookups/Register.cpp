// Registers the look-up subsystem's forms with the form registry.

namespace lookups {
void registerPopupHelp();          // the look-up window
void registerLocationAndPopups();  // the location look-up, message window, date pop-up, input
} // namespace lookups

void torveka_register_lookups()
{
    lookups::registerPopupHelp();
    lookups::registerLocationAndPopups();
}
