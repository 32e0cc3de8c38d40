/*
 * Carries one opening time through a dialog's life: Form_Load stamps it, and both log calls repeat
 * that stamp, so the entries made on activation and on unload share it. The closing time stays
 * empty until unload.
 */
#include "sales_orders/OrderToolDialog.h"

#include "framework/Globals.h"
#include "framework/ScreenLife.h"
#include "framework/Translation.h"
#include "framework/VbRuntime.h"
#include "platform/Clock.h"

namespace sales_orders {

OrderToolDialog::OrderToolDialog(const QString& formName, const QString& caption, double designWidth,
                                 double designHeight)
    : Dialog(formName, designWidth, designHeight)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setCaption(caption);
    activateOnShow_ = true;
}

void OrderToolDialog::Form_Load()
{
    Dialog::Form_Load();
    Translate_Form(this);
    Setup_Screen(this, QStringLiteral("CENTRE"), false);
    m_dtOpened = platform::now();
}

void OrderToolDialog::Form_Activate()
{
    Log_Screen_Access(Caption(), vb::Format(m_dtOpened, g_sDateTimeFormat), QString());
}

// Logs the same opening time with the closing time filled in, then hands the form to Close_Screen.
void OrderToolDialog::Form_Unload(bool&)
{
    Log_Screen_Access(Caption(), vb::Format(m_dtOpened, g_sDateTimeFormat),
                      vb::Format(platform::now(), g_sDateTimeFormat));
    Close_Screen(this);
}

} // namespace sales_orders
