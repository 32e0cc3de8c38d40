#pragma once
// What the entry screen's order tools (duplication, copy of lines, set-code explosion)
// share: a modal dialog centred on load and translated, its opening and closing times in
// the screen-access log.

#include "framework/Screen.h"

#include <QDateTime>

namespace sales_orders {

class OrderToolDialog : public framework::Dialog {
    Q_OBJECT
public:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

protected:
    OrderToolDialog(const QString& formName, const QString& caption, double designWidth, double designHeight);

    QDateTime m_dtOpened;
};

} // namespace sales_orders
