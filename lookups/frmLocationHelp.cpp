namespace lookups {
void registerLocationAndPopups()
{
}
} // namespace lookups
