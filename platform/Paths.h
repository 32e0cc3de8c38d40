#pragma once
// The path layer: folders and file names as the program writes them on Windows
// ("D:\Data", "\\server\share\Reports", ".\Image", DataPath & "\EXPORT\" & name) turned
// into local paths, with case-insensitive look-up, and the cleaning of file names built
// from typed or stored text. docs/paths.md gives the mapping rules.

#include <QString>

namespace platform {

// The program's own folder (App.Path to a Windows program), without a final separator.
QString programFolder();
// The temporary folder: TEMP, else TMPDIR, else the system's (/tmp); without a final
// separator. The program writes nothing of its user's there itself: see UserFiles.h.
QString tempFolder();
// Tests and start-up: put another folder in their place (empty returns to the default).
void setProgramFolder(const QString& folder);
void setTempFolder(const QString& folder);

// Maps a drive ("X:") or a UNC share ("\\server\share") to a local folder. Mappings set
// here come before those of the registry file's group "Path Mappings"; an empty folder
// removes the mapping.
void setPathMapping(const QString& windowsRoot, const QString& localFolder);
void clearPathMappings();
// Where drives and shares without a mapping live: <root>/drives/<letter>/... and
// <root>/unc/<server>/<share>/...
QString unmappedRoot();
void setUnmappedRoot(const QString& folder);

// A Windows or local path as a local path: backslashes become slashes, repeated
// separators collapse, a relative path is taken under the program's folder, a drive or
// a UNC share goes through its mapping, and none of them can climb above its folder
// with "..". A web address ("http://...") comes back unchanged. A final separator is
// kept. The case of the existing part of the path is looked up without regard to case,
// so "home.GIF" answers for "Home.gif". A path that names no folder of ours (separators
// alone, a share named "." or "..", a zero character) is refused: the answer is empty.
QString localPath(const QString& path);

// True for a web address rather than a folder.
bool isWebAddress(const QString& path);

// The existing local file or folder that `path` names, matched without regard to case;
// empty when there is none.
QString findExisting(const QString& path);

bool fileExists(const QString& path);   // an existing file (not a folder)
bool folderExists(const QString& path); // an existing folder

// The folder and the name joined by one separator, whether the folder ends in one or
// not and whether the name begins with one; the result keeps the folder's style.
QString joinPath(const QString& folder, const QString& name);

// Text made into one safe path component: separators, control characters and the
// characters Windows forbids in names (<>:"|?*) become "_", blanks and dots are cut
// from both ends, and what is left empty becomes "_". So "..\..\etc" gives "_.._etc".
QString safeFileName(const QString& text);
// localPath(folder) joined with safeFileName(name): always a file directly under folder;
// empty when the folder is refused.
QString safePathUnder(const QString& folder, const QString& name);

} // namespace platform
