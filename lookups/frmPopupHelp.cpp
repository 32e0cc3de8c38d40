namespace lookups {
void registerPopupHelp()
{
}
} // namespace lookups
