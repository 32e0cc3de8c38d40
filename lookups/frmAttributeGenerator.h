#pragma once
// The attribute generator ("Attribute Series Generator"): a numbered series of attribute
// values (serial numbers, lots ...) for one receipt or sales-order line, generated on
// the server ("attribute_series_generate"). The line comes from the opener (frmCaller)'s
// button cmdAttribute: the list the button offers (framework::setCallerList), else its
// Tag, the line's texts each followed by ";". The opener reloads its lines afterwards.

#include "framework/Caller.h"
#include "framework/Screen.h"

#include <QStringList>

namespace controls {
class CommandButton;
class FlexGrid;
class TextBox;
} // namespace controls

namespace lookups {

class frmAttributeGenerator : public framework::Dialog {
    Q_OBJECT
public:
    frmAttributeGenerator();
    ~frmAttributeGenerator() override;

    framework::Caller frmCaller;

    controls::FlexGrid* grdAttribute() const { return grdAttribute_; }
    controls::TextBox* txtReqdAttributeType() const { return txtType_; }
    controls::TextBox* txtPrefix() const { return txtPrefix_; }
    controls::TextBox* txtStart() const { return txtStart_; }
    controls::TextBox* txtEnd() const { return txtEnd_; }
    controls::TextBox* txtQty() const { return txtQty_; }
    // The line as read from the opener, upper-cased (element 0 the document kind).
    const QStringList& lineRequest() const { return line_; }
    // The call Generate sends.
    QString generateCall() const;

    void grdAttribute_Click();
    void cmdProcess_Click();
    void cmdAbort_Click();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;

private:
    controls::FlexGrid* grdAttribute_ = nullptr;
    controls::TextBox* txtType_ = nullptr;
    controls::TextBox* txtPrefix_ = nullptr;
    controls::TextBox* txtStart_ = nullptr;
    controls::TextBox* txtEnd_ = nullptr;
    controls::TextBox* txtQty_ = nullptr;
    QStringList line_;
    long boldRow_ = 0;
};

} // namespace lookups
