// The upload workspace: a text file copied line by line into the server's staging area,
// from where an upload procedure takes it.

#include "interfaces/ProcedureInterface.h"

#include "framework/DatabaseAccess.h"
#include "framework/Files.h"
#include "framework/Getters.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

constexpr int kPausePerLine = 100; // ms
constexpr int kLinesPerUnit = 500;

enum class LineEnds { CrOrCrLf, Lf };

bool loadWorkspace(const QString& owner, const QString& kind, const QString& file, LineEnds ends,
                   const std::function<void(int, int)>& progress = {})
{
    if (vb::Trim(owner).isEmpty() || vb::Trim(file).isEmpty())
        return false;
    const int number = Open_Input_File(vb::Trim(file));
    if (number < 0) {
        Msg_Center_Update(QStringLiteral("UPLOAD"),
                          QStringLiteral("Error opening ") + file + QStringLiteral(". Data Import terminated."),
                          QString());
        return false;
    }
    const QString text = framework::readInputRest(number);
    framework::closeInputFile(number);

    const QString user = g_oLogin->User_ID();
    Execute_Command(framework::callText(QStringLiteral("interface_manual_workspace_delete "), {owner, user}));
    const QStringList lines = interfaces::splitLines(text, ends == LineEnds::Lf);
    // The lines go in units of many calls, each unit one transaction at the server: a
    // transaction per line made a large file take minutes. A unit that fails keeps none
    // of its lines and ends the upload with the failing call's message.
    QStringList unit;
    int done = 0;
    for (const QString& line : lines) {
        ++done;
        if (line.size() >= 2) {
            unit << framework::callText(QStringLiteral("interface_manual_workspace_update "),
                                        {owner, kind, line, file, user});
            if (progress)
                progress(done, int(lines.size()));
            vb::DoEvents();
            platform::pause(kPausePerLine);
        }
        if (unit.size() == kLinesPerUnit || (done == lines.size() && !unit.isEmpty())) {
            if (!Execute_Commands(unit))
                return false;
            unit.clear();
        }
    }
    return true;
}

} // namespace

namespace interfaces {

QStringList splitLines(const QString& text, bool lfEnds)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (lfEnds) {
            if (c == u'\n') {
                lines << text.mid(start, i - start);
                start = i + 1;
            }
        } else if (c == u'\r') {
            lines << text.mid(start, i - start);
            if (i + 1 < size && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < size)
        lines << text.mid(start);
    return lines;
}

} // namespace interfaces

bool Load_Upload_Workspace(const QString& owner, const QString& kind, const QString& file)
{
    return loadWorkspace(owner, kind, file, LineEnds::CrOrCrLf);
}

bool Load_Upload_Workspace(const QString& owner, const QString& kind, const QString& file,
                           const std::function<void(int sent, int lines)>& progress)
{
    return loadWorkspace(owner, kind, file, LineEnds::CrOrCrLf, progress);
}

bool Load_Upload_Workspace_LF(const QString& owner, const QString& kind, const QString& file)
{
    return loadWorkspace(owner, kind, file, LineEnds::Lf);
}
