// A user's program run as that user by the user-files test: makes one file of the user's
// own through the platform layer and says where, or why it was refused.
//
//   user_files_helper <subfolder> <stem> <suffix>      OK <path> | REFUSED <why>
//   user_files_helper --print-out <title>              the print-out path, as above

#include "platform/UserFiles.h"
#include "platform/report/ReportDocument.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString path;
    QString error;
    if (args.size() == 2 && args[0] == u"--print-out") {
        path = platform::report::uniquePrintFile(args[1], &error);
    } else if (args.size() == 3) {
        QFile file;
        path = platform::createUserFile(&file, args[0], args[1], args[2], &error);
        if (!path.isEmpty())
            file.write("written by the user's program\n");
    } else {
        std::fputs("usage: user_files_helper <subfolder> <stem> <suffix> | --print-out <title>\n", stderr);
        return 2;
    }
    const QByteArray line = path.isEmpty() ? "REFUSED " + error.toUtf8() : "OK " + path.toUtf8();
    std::fputs(line.constData(), stdout);
    return path.isEmpty() ? 1 : 0;
}
