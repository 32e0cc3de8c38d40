/*
 * Cuts product codes to the length the login allows, with a message, and turns typed numbers into
 * plain text.
 */
#include "products/PartnerCodes.h"

#include "controls/Controls.h"
#include "framework/Globals.h"
#include "framework/LoginClass.h"
#include "framework/SqlText.h"
#include "framework/VbRuntime.h"
#include "platform/UiServices.h"

namespace products {

void limitCodeLength(QWidget* box)
{
    const long length = g_oLogin->Product_Length();
    const QString text = controls::text(box);
    if (vb::Trim(text).size() <= length)
        return;
    platform::ui().msgBox(QStringLiteral("Error! Product / Item Code limited to ") + QString::number(length)
                              + QStringLiteral(" characters max."),
                          platform::vbCritical, g_sAppTitle);
    // With a limit of 5, "ABCDEFG" becomes "ABCDE".
    controls::setText(box, text.left(int(length)));
}

QString plainNumber(const QString& text)
{
    // Fifteen significant digits hide binary rounding: 0.30000000000000004 comes out as "0.3".
    return QString::number(Text_To_Number(text), 'g', 15);
}

} // namespace products
