// The program's entry: fixes the build identity, registers the embedded server and
// every library's screens, then hands over to the start-up.

#include "platform/VersionInfo.h"
#include "server/EmbeddedBackend.h"
#include "shell/Startup.h"

#include <QApplication>

void torveka_register_all();

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The plain message boxes of failed commands carry the product's name as their title.
    QApplication::setApplicationName(QStringLiteral(TORVEKA_PRODUCT_NAME));

    platform::VersionInfo version;
    version.major = TORVEKA_VERSION_MAJOR;
    version.minor = TORVEKA_VERSION_MINOR;
    version.revision = TORVEKA_VERSION_REVISION;
    version.comments = QStringLiteral(TORVEKA_VERSION_COMMENTS);
    version.legalTrademarks = QStringLiteral("TORVEKA Solutions " TORVEKA_MODULE);
    version.productName = QStringLiteral(TORVEKA_PRODUCT_NAME);
    platform::setVersionInfo(version);

    server::registerEmbeddedBackend();
    torveka_register_all();

    return shell::runProgram();
}
