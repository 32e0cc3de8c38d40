#pragma once
// How the program speaks to the user and records what went wrong: the message box with
// its sound or spoken text, the caption dictionary of the user's language, the error
// log in the user's own log folder, the server-side debug trace and the log-out.

#include <QString>
#include <memory>

namespace platform { class SpeechVoice; }
namespace controls { class ListBox; }

// Sounds of the message box: the program folder followed by "\Wav\ok.wav" and
// "\Wav\error.wav", set again by every Show_Message.
extern QString g_sOkSound;
extern QString g_sErrorSound;
// The error log's full path, fixed by the first Log_Error of the run.
extern QString g_sErrorLogFile;
// The voice of the last Speak_Text (kept so that it goes on speaking).
extern std::unique_ptr<platform::SpeechVoice> g_oVoice;

// The message box of the system: `message` translated, `detail` (untranslated) under
// it after a bullet, title `g_sAppTitle`, `icon` the box style (16 error, 64
// information), with a sound or, for errors with speech on, the message spoken.
void Show_Message(const QString& message, const QString& detail, int icon);

namespace framework {
// A command whose screen or dialog this version does not have yet: "<what> is not
// available in this version." with the information icon, so that its button is never
// a button that does nothing. `what` names the function as its button or menu calls it,
// never a form's internal name; the box comes under the normal pointer.
void showNotAvailable(const QString& what);
} // namespace framework

// Speaks `text` with the station's second voice, asynchronously. A false `force` is
// set to `g_bTextToSpeech` first. A station without speech switches it off for the
// rest of the run and says so.
void Speak_Text(const QString& text, bool& force);
void Speak_Text(const QString& text, bool&& force = false);

// Tells the signed-on user that the message centre holds messages for him; true when
// it did.
bool Check_Message_Center();

// `text` in the signed-on user's language, or `text` itself when the dictionary has no
// entry (the missing text is then reported to the server).
QString Translate(const QString& text);

// The index of the first item of `list` that begins with `text`, ignoring letter
// case; -1 when none does (or there is no list).
int List_Find_Prefix(const controls::ListBox* list, const QString& text);

// Appends the ten-line block to the error log and asks whether to end the program;
// Yes logs out and ends it. 0 when the block was written, 1 when it could not be.
int Log_Error(const QString& label, const QString& command, long number,
              const QString& description, const QString& source = QString(),
              const QString& dllError = QString());

// Appends what unattended work (framework/Unattended.h) would have shown in a box to
// the error log: the time, the duty and the message; nothing is asked.
void Log_Unattended(const QString& duty, const QString& message);

// The server-side trace ("ins_application_log").
void Write_Debug_Log(const QString& first, const QString& second);

// Logs the user out on the server, closes the main window and ends the program. (The
// tests' UI records the exit and returns.)
void System_Logout();

namespace framework {

// Puts the globals above back to their start-up values (tests); called by
// resetGlobals().
void resetMessagesGlobals();

// The error log's file name, in the user's own log folder (platform/LogFolder.h).
inline constexpr const char* kErrorLogName = "ZEV_ERROR_LOG.TXT";

} // namespace framework
