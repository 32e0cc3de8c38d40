// Registers the look-up subsystem's forms with the form registry.

namespace lookups {
void registerPopupHelp();          // the look-up window
void registerLocationAndPopups();  // the location look-up, message window, date pop-up, input
void registerSharedPopups();       // units, attributes, serial numbers, file attachments
} // namespace lookups

void torveka_register_lookups()
{
    lookups::registerPopupHelp();
    lookups::registerLocationAndPopups();
    lookups::registerSharedPopups();
}
