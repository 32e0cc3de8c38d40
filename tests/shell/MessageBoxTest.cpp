// The program's message boxes as Qt shows them.

#include "platform/UiServices.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A short message under the program's long title: the window manager would cut the title
// ("Warehouse M...ment System") if the box were only as wide as its message.
TEST(MessageBoxTest, IsWideEnoughForItsWholeTitle)
{
    const QString title = QStringLiteral("Warehouse Management System");
    int width = 0;
    int titleWidth = 0;
    QTimer::singleShot(100, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            QFont bold = box->font();
            bold.setBold(true);
            titleWidth = QFontMetrics(bold).horizontalAdvance(title);
            width = box->width();
            box->done(0);
        }
    });
    platform::qtUi().msgBox(QStringLiteral("No order selected for processing"), platform::vbCritical, title);
    ASSERT_GT(titleWidth, 0) << "the box was shown";
    EXPECT_GE(width, titleWidth + 100);
}

} // namespace
