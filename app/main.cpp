// The program's entry: fixes the build identity, then hands over to the main window.

#include "platform/VersionInfo.h"

#include <QApplication>
#include <QMainWindow>

void torveka_register_all();

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    platform::VersionInfo version;
    version.major = TORVEKA_VERSION_MAJOR;
    version.minor = TORVEKA_VERSION_MINOR;
    version.revision = TORVEKA_VERSION_REVISION;
    version.comments = QStringLiteral(TORVEKA_VERSION_COMMENTS);
    version.legalTrademarks = QStringLiteral("TORVEKA Solutions " TORVEKA_MODULE);
    version.productName = QStringLiteral(TORVEKA_PRODUCT_NAME);
    platform::setVersionInfo(version);

    torveka_register_all();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("TORVEKA"));
    window.resize(1024, 720);
    window.show();
    return app.exec();
}
